/*
 * Builds a dimmed full-screen layer with a centred sheet, a heading, a close button and a
 * scrolling text. init does the whole layout once, with positions taken from the middle of the
 * window, and afterwards the panel just waits to be scrolled or closed. A missing sheet or title
 * picture is left out and the rest is still built.
 */
#include "component/gamerule/GameRulePanel.h"

#include "UI/Button.h"
#include "component/panelkit/CentredPanel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace {

const engine::Color3B kTextColour(102, 71, 51);

}  // namespace

CGameRulePanel* CGameRulePanel::create(const char* title, const char* text) {
  if (!title || !text) return nullptr;
  using Init = bool (CGameRulePanel::*)(const char*, const char*);
  // init has other overloads from the base layer, so the cast names the one taking two texts.
  return engine::createWith<CGameRulePanel>(static_cast<Init>(&CGameRulePanel::init), title, text);
}

bool CGameRulePanel::init(const char* title, const char* text) {
  engine::Resources::ScopedCaller caller("CGameRulePanel::init");
  if (!CBaseLayer::init()) return false;
  setColor(engine::Color3B(0, 0, 0));
  // 127 of 255 is about half opaque, so the table stays visible but dimmed behind the sheet.
  setOpacity(127);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float cx = win.width / 2;
  const float cy = win.height / 2;

  if (CSprite9* sheet = panelkit::CreateTipFrame(engine::Size(800, 500))) {
    sheet->setAnchorPoint(engine::Point(0.5f, 0.5f));
    sheet->setPosition(engine::Point(cx, cy));
    addChild(sheet);
  }

  CButton* close = CButton::create("game/common/TableRule/close.png");
  close->m_nPressStyle = 2;
  // The sheet reaches 400 right of and 250 above the centre, so the button's middle sits 10 inside
  // its top right corner.
  close->setPosition(engine::Point(cx + 390, cy + 240));
  close->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnCloseClick(); });
  addChild(close);

  if (engine::Sprite* picture = engine::Sprite::create("game/common/TableRule/title.png")) {
    picture->setPosition(engine::Point(cx, cy + 250));
    addChild(picture);
    engine::LabelTTF* heading = engine::LabelTTF::create(title, "arial", 36);
    heading->setColor(kTextColour);
    const engine::Size p = picture->getContentSize();
    // The heading is a child of the picture and is placed in the picture's own coordinates. It is
    // left out when the picture is missing.
    heading->setPosition(engine::Point(p.width / 2, p.height / 2 + 8));
    picture->addChild(heading);
  }

  engine::LabelTTF* body = engine::LabelTTF::create(text, "arial", 26);
  body->setColor(kTextColour);
  body->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  body->setVerticalAlignment(engine::TextVAlignment::BOTTOM);
  body->setAnchorPoint(engine::Point(0, 0));
  body->setPosition(engine::Point(0, 0));
  engine::Node* container = engine::Node::create();
  // The text stands at the container's bottom, so the extra 30 is free space above the first line.
  // A text 600 high gives a container of 630, which is 210 more than the view shows at once.
  container->setContentSize(engine::Size(720, body->getContentSize().height + 30));
  container->addChild(body);

  m_pScrollView = engine::ScrollView::create(engine::Size(720, 420), container);
  m_pScrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
  // The 720 by 420 view leaves a margin of 40 on each side of the 800 by 500 sheet.
  m_pScrollView->setPosition(engine::Point(cx - 360, cy - 210));
  m_pScrollView->setTouchEnabled(true);
  // The container's top against the view's top: the first lines show first.
  m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset());
  addChild(m_pScrollView);
  return true;
}

// Removal may release the last reference to the panel, so nothing may use it afterwards.
void CGameRulePanel::OnCloseClick() { removeFromParentAndCleanup(true); }

bool CGameRulePanel::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
