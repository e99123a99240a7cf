/*
 * Builds reminder cards with an enter and a cancel button and keeps them in a column. A card
 * reports a button press or the end of its countdown through send() to the callback that TipItem
 * installed. The stack then either passes the two ids on to its own callback or removes the card
 * and closes the gap. The list m_items and the stack's child nodes describe the same cards, so
 * both have to change together.
 */
#include "component/KMatch/KMatchTipMatch.h"

#include <algorithm>

#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "component/KMatch/KMatchWidgets.h"
#include "util/StringFormat.h"
#include "util/Checked.h"

using engine::Point;

CKMatchTipItem* CKMatchTipItem::create(const std::string& name, int32_t roundId, int32_t gameId) {
  using Init = bool (CKMatchTipItem::*)(const std::string&, int32_t, int32_t);
  return engine::createWith<CKMatchTipItem>(static_cast<Init>(&CKMatchTipItem::init), name, roundId, gameId);
}

bool CKMatchTipItem::init(const std::string& name, int32_t roundId, int32_t gameId) {
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 127), 450, 150)) return false;
  m_roundId = roundId;
  m_gameId = gameId;
  if (CSprite9* panel = kmatch::CreateTipPanel(engine::Size(450, 150))) addChild(panel);
  setContentSize(engine::Size(450, 150));
  // A layer ignores its anchor by default. With the bottom right corner as anchor, resetPos can
  // put the card flush with the window's right edge.
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(Point(1, 0));

  // The name is drawn a second time in yellow over the white sentence, so that
  // it stands out where it starts the sentence.
  auto text = [this](const std::string& content, const engine::Color3B& colour) {
    // The fixed box and the top anchor make both labels start at the same point, so the yellow
    // name covers the white one exactly.
    engine::LabelTTF* label =
        engine::LabelTTF::create(content, "arial", 24, engine::Size(400, 150), engine::TextHAlignment::LEFT);
    label->setColor(colour);
    label->setAnchorPoint(Point(0.5f, 1));
    label->setPosition(Point(225, 125));
    addChild(label);
  };
  text(name + "已经开始，请尽快进入！", engine::Color3B::WHITE);
  text(name, engine::Color3B(255, 255, 0));

  CButton* enter = CButton::create(kmatch::TablePicture("matchBtnEnter.png").c_str());
  enter->m_nPressStyle = 2;
  enter->setPosition(Point(150, 40));
  enter->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { send(Enter); });
  addChild(enter);
  CButton* cancel = CButton::create(kmatch::TablePicture("matchBtnCancel.png").c_str());
  cancel->m_nPressStyle = 2;
  cancel->setPosition(Point(300, 40));
  cancel->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { send(Cancel); });
  addChild(cancel);
  // A child of the cancel button, so its position is relative to that button and it moves along
  // with it.
  m_pCountdown = engine::LabelTTF::create("10", "arial", 24);
  m_pCountdown->setPosition(Point(90, 24));
  cancel->addChild(m_pCountdown);

  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  schedule(schedule_selector(CKMatchTipItem::OnTimer), 1.0f, engine::kRepeatForever, 1.0f);
  return true;
}

void CKMatchTipItem::OnTimer(float dt) {
  m_secondsLeft -= dt;
  // One is added to the seconds left. With exact ticks the first leaves 9 and shows 10, the tenth
  // leaves 0 and shows 1, and the eleventh goes below zero and cancels.
  m_pCountdown->setString(
      Kestov::string_format2_t("%d", Kestov::SaturatingAdd(Kestov::ClampTo<int>(m_secondsLeft), 1)));
  if (m_secondsLeft < 0) {
    // Stopped before the callback, so that a card which is kept does not cancel again a second
    // later.
    unschedule(schedule_selector(CKMatchTipItem::OnTimer));
    send(Cancel);
  }
}

void CKMatchTipItem::send(ReturnType type) {
  // The stack removes the item from inside this call.
  engine::RefPtr<CKMatchTipItem> keep(this);
  if (m_callback) m_callback(type, this);
}

bool CKMatchTipItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleInHierarchy()) return false;
  const Point p = convertTouchToNodeSpace(touch);
  return engine::Rect(0, 0, 450, 150).containsPoint(p);
}

void CKMatchTipMatch::TipItem(const std::string& name, int32_t roundId, int32_t gameId) {
  CKMatchTipItem* item = CKMatchTipItem::create(name, roundId, gameId);
  if (!item) return;
  item->setCallback([this](CKMatchTipItem::ReturnType type, CKMatchTipItem* which) {
    if (type == CKMatchTipItem::Enter) {
      enterScene(which->getRoundId(), which->getGameId());
    } else {
      removeItem(which);
    }
  });
  addChild(item);
  // The vector holds plain pointers; the child list from addChild keeps the card alive.
  m_items.push_back(item);
  resetPos();
}

void CKMatchTipMatch::removeItem(CKMatchTipItem* item) {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end()) return;
  // Erased before the node is released, so the list never holds a dead pointer. A card that is not
  // in the list is ignored above.
  m_items.erase(it);
  item->removeFromParentAndCleanup(true);
  resetPos();
}

void CKMatchTipMatch::resetPos() {
  const float w = kmatch::WinSize().width;
  for (size_t k = 0; k < m_items.size(); ++k) {
    // Cards are 150 high with a gap of 10: the oldest sits at y 250, the next at 410, then 570.
    m_items[k]->setPosition(Point(w, 250 + 160 * static_cast<float>(k)));
  }
}

void CKMatchTipMatch::enterScene(int32_t roundId, int32_t gameId) {
  if (m_callback) m_callback(roundId, gameId);
}
