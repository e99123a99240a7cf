/*
 * Builds a dimmed layer holding a framed, scrolling list of rows and turns a tap on a row into one
 * network request. A row becomes pressed in onTouchBegan, is let go by onTouchMoved when the
 * finger travels too far, and fires its callback from onTouchEnded only if it is still pressed.
 * That callback leads to SendPhrase, which sends the request and removes the dialog, rows
 * included. Scroll view and rows take the dialog's touch priority, so a change has to reach them
 * all.
 */
#include "component/tablechat/PhraseChatDlg.h"

#include <cmath>

#include "GameEngine/Catalogue.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "component/panelkit/CentredPanel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace {

const engine::Size kItemSize(550, 60);
const engine::Size kViewSize(550, 350);
constexpr float kDragPixels = 30;  // more than this up or down is a scroll, not a tap

}  // namespace

CPhraseItem* CPhraseItem::create(const Phrase& phrase) {
  using Init = bool (CPhraseItem::*)(const Phrase&);
  // The cast picks the init overload that takes a phrase; the class also has the inherited ones,
  // so the bare address would be ambiguous.
  return engine::createWith<CPhraseItem>(static_cast<Init>(&CPhraseItem::init), phrase);
}

bool CPhraseItem::init(const Phrase& phrase) {
  engine::Resources::ScopedCaller caller("CPhraseItem::init");
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0), kItemSize.width, kItemSize.height))
    return false;
  m_phrase = phrase;
  setTouchEnabled(true);
  engine::LabelTTF* text = engine::LabelTTF::create(phrase.text, "arial", 26);
  text->setColor(engine::Color3B(125, 75, 55));
  text->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  text->setAnchorPoint(engine::Point(0, 0.5f));
  // With the anchor at the middle of the left edge, y = 30 centres the text in the 60 high row.
  text->setPosition(engine::Point(0, 30));
  addChild(text);
  // The separator is optional: without its picture the row still works. Its x of 275 is half the
  // row width.
  if (engine::Sprite* line = engine::Sprite::create("game/common/TableChat/spaceline.png")) {
    line->setAnchorPoint(engine::Point(0.5f, 0));
    line->setPosition(engine::Point(275, 0));
    addChild(line);
  }
  return true;
}

void CPhraseItem::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

// The item's own black fill is the highlight: opacity 10 of 255 gives a faint tint, 0 hides it.
void CPhraseItem::setHighlighted(bool on) { setOpacity(on ? 10 : 0); }

bool CPhraseItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Point p = convertTouchToNodeSpace(touch);
  if (!engine::Rect(0, 0, kItemSize.width, kItemSize.height).containsPoint(p)) return false;
  // Scrolled out of the view the item is hidden, not gone.
  if (m_pClipView && !m_pClipView->isPointInViewRect(touch->getLocation())) return false;
  setHighlighted(true);
  m_bPressed = true;
  return true;
}

void CPhraseItem::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!m_bPressed) return;
  // Only the vertical distance from the start of the touch counts, in either direction. From 200
  // to 230 the press holds; at 231 it is dropped, and moving back does not restore it for this
  // touch.
  const float moved = touch->getLocationInView().y - touch->getStartLocationInView().y;
  if (std::fabs(moved) > kDragPixels) {
    setHighlighted(false);
    m_bPressed = false;
  }
}

void CPhraseItem::onTouchEnded(engine::Touch*, engine::Event*) {
  if (!m_bPressed) return;
  // Cleared before the callback runs, so the item is already back at rest when the dialog goes
  // away.
  m_bPressed = false;
  setHighlighted(false);
  if (m_callback) {
    // Both m_callback and the m_phrase passed by reference live in this item, so it must survive
    // until the call returns.
    retain();  // the callback closes the dialog that holds the item
    m_callback(m_phrase);
    release();
  }
}

const std::vector<Phrase>& CPhraseChatDlg::BuiltInPhrases() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<Phrase> phrases = {
      {1, "大家好，很高兴认识大家！"}, {2, "快！快！快！快点！"},   {3, "不要走！决战到天亮！"},
      {4, "墨迹什么？天都快亮了！"},   {5, "坑啊，坑啊，都是坑！"}, {6, "我是出来打酱油的！"},
      {7, "新人上位三把火。"},         {8, "你是哥哥，还是妹妹?"},
  };
  return phrases;
}

CPhraseChatDlg* CPhraseChatDlg::create() { return create(BuiltInPhrases()); }

CPhraseChatDlg* CPhraseChatDlg::create(const std::vector<Phrase>& phrases) {
  using Init = bool (CPhraseChatDlg::*)(const std::vector<Phrase>&);
  return engine::createWith<CPhraseChatDlg>(static_cast<Init>(&CPhraseChatDlg::init), phrases);
}

bool CPhraseChatDlg::init(const std::vector<Phrase>& phrases) {
  engine::Resources::ScopedCaller caller("CPhraseChatDlg::init");
  if (!CBaseLayer::init()) return false;
  setColor(engine::Color3B(0, 0, 0));
  setOpacity(127);
  m_phrases = phrases;
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();

  CSprite9* frame = panelkit::CreateTipFrame(m_size);
  if (!frame) return false;
  frame->setAnchorPoint(engine::Point(0.5f, 0.5f));
  frame->setPosition(engine::Point(win.width / 2, win.height / 2));
  frame->setScale(s);
  addChild(frame);

  // Eight phrases make 480, more than the 350 of the view. Rows are placed from the top down: the
  // first at y = 420, the last at 0.
  const float listHeight = kItemSize.height * static_cast<float>(phrases.size());
  engine::Node* container = engine::Node::create();
  container->setContentSize(engine::Size(kItemSize.width, listHeight));
  m_pScrollView = engine::ScrollView::create(kViewSize, container);
  m_pScrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
  // Centres the list in the frame: 650 - 550 and 450 - 350 both leave 100, so 50 on each side. As
  // a child of the frame it is scaled along with it.
  m_pScrollView->setPosition(engine::Point(50, 50));
  m_pScrollView->setTouchEnabled(true);
  for (size_t i = 0; i < phrases.size(); ++i) {
    CPhraseItem* item = CPhraseItem::create(phrases[i]);
    // The first phrase on top, the last at the bottom of the list.
    item->setPosition(engine::Point(0, listHeight - kItemSize.height * static_cast<float>(i + 1)));
    item->SetClipView(m_pScrollView);
    item->SetClickCallback([this](const Phrase& phrase) { SendPhrase(phrase); });
    container->addChild(item);
    m_items.push_back(item);
  }
  // The lowest offset lines up the top of the container with the top of the view, 350 - 480 = -130
  // for eight phrases, so the list opens on the first phrase.
  m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset());
  frame->addChild(m_pScrollView);
  return true;
}

void CPhraseChatDlg::SendPhrase(const Phrase& phrase) {
  trelon::MSG_TABLE_PHRASE_REQUEST request;
  request.phraseId = phrase.id;
  request.text = phrase.text;
  INetManage::shareNetMgr()->SendToTable(request);
  // Must stay last: removal can destroy the dialog, and the request already has its own id and
  // text.
  removeFromParentAndCleanup(true);
}

void CPhraseChatDlg::setTouchPriority(int priority) {
  if (priority == getTouchPriority()) return;
  // The base class is updated first, then the list and its rows get the same value. The scroll
  // view must exist by now, so init has to have succeeded.
  CBaseLayer::setTouchPriority(priority);
  m_pScrollView->setTouchPriority(priority);
  for (CPhraseItem* item : m_items) item->setTouchPriority(priority);
}

bool CPhraseChatDlg::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CPhraseChatDlg::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  // The size goes in unscaled with the scale beside it, matching the frame that init scaled by the
  // same factor.
  if (panelkit::IsOutsideCentredPanel(this, touch, m_size, s)) removeFromParentAndCleanup(true);
}
