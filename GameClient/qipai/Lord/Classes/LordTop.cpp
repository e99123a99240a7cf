/*
 * Draws the top bar and passes its back and settings clicks to the target. init creates the two
 * labels once and the setters only change their text, so they need init to have run. The bottom
 * cards and the badge are instead removed and built anew on each SetDeepCard call.
 */
#include "LordTop.h"

#include <cstdio>
#include <string>

#include "LordCardSprite.h"
#include "UI/UiScale.h"
#include "engine/Director.h"

namespace {

// Built once and kept for the process.
const std::string& BadgeImage(int kind) {
  static const std::string* names = [] {
    static std::string built[7];
    for (int i = 0; i < 7; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "game/Lord/top/lord_deepcard_%d.png", i + 1);
      built[i] = name;
    }
    return built;
  }();
  // The kind must be 1 to 7, as SetDeepCard ensures; kind 1 reads names[0], the path ending in _1.
  return names[kind - 1];
}

engine::LabelTTF* TopLabel(const char* text, float x, float y) {
  const float s = uikit::ScreenScale();
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", 18 * s);
  label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  label->setColor(engine::Color3B(255, 240, 190));
  // Anchored at the left edge, so a longer number grows to the right and its start stays in place.
  label->setAnchorPoint(engine::Point(0, 0.5f));
  label->setScale(s);
  label->setPosition(x, y);
  return label;
}

const uint8_t kFaceDown[3] = {0, 0, 0};

}  // namespace

bool CLordTop::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  SetDeepCard(kFaceDown, 0);
  m_baseScore = TopLabel("0", win.width / 2 - 138 * s, win.height - 48 * s);
  m_multiple = TopLabel("0倍", win.width / 2 + 95 * s, win.height - 48 * s);
  addChild(m_baseScore);
  addChild(m_multiple);
  return true;
}

void CLordTop::reset() {
  SetDeepCard(kFaceDown, 0);
  SetBaseScore(0);
  SetMultiple(1);
}

void CLordTop::SetBaseScore(int score) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", score);
  m_baseScore->setString(text);
}

void CLordTop::SetMultiple(int multiple) {
  // Room for the longest int: 11 characters, three UTF-8 bytes for the sign and the final zero
  // make 15.
  char text[24];
  std::snprintf(text, sizeof text, "%d倍", multiple);
  m_multiple->setString(text);
}

void CLordTop::SetDeepCard(const uint8_t cards[3], DeepCardType kind) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  // Taken by reference so that the member itself becomes null; GetDeepCard would otherwise return
  // a removed card.
  for (CLordCard*& card : m_cards) {
    if (card != nullptr) card->removeFromParent();
    card = nullptr;
  }
  if (m_badge != nullptr) m_badge->removeFromParent();
  m_badge = nullptr;
  for (int i = 0; i < 3; ++i) {
    m_cards[i] = CLordCard::CreateCard(cards[i]);
    // A card that could not be created leaves its slot null, so callers of GetDeepCard must expect
    // null.
    if (m_cards[i] == nullptr) continue;
    // The offsets are -50, 0 and +50 times the scale, which centres the middle card.
    m_cards[i]->setPosition(win.width / 2 - 50 * s + 50 * s * i, win.height - 32 * s);
    m_cards[i]->setScale(0.38f * s);
    addChild(m_cards[i]);
  }
  if (kind >= 1 && kind <= 7) {
    m_badge = engine::Sprite::create(BadgeImage(kind));
    if (m_badge != nullptr) {
      m_badge->setPosition(win.width / 2, win.height - 45);
      m_badge->setScale(s);
      addChild(m_badge);
    }
  }
}

void CLordTop::OnBackClick() {
  if (m_target) m_target(CLordTopEvent(CLordTopEvent::TYPE_BACK));
}

void CLordTop::OnSettingClick() {
  if (m_target) m_target(CLordTopEvent(CLordTopEvent::TYPE_SETTINGS));
}

const std::string& CLordTop::GetBaseScoreText() const { return m_baseScore->getString(); }
const std::string& CLordTop::GetMultipleText() const { return m_multiple->getString(); }
