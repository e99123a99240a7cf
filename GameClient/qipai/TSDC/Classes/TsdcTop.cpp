/*
 * Shows the base score and the multiple as two steady number labels, and plays a short pop-up for
 * the multiple a stage adds. init creates all three labels, so the setters and reset may be called
 * only after it has succeeded. The pop-up label is reused: SetStageMultiple starts it, and the
 * last action of its sequence calls UnshowStageMult to hide it again.
 */
#include "TsdcTop.h"

#include <cstdio>

#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace TSDC {

namespace {

engine::LabelAtlas* Atlas(engine::Node* parent, const char* text, const char* image, unsigned w, unsigned h,
                          const engine::Point& anchor, float scale, const engine::Point& at) {
  engine::LabelAtlas* label = engine::LabelAtlas::create(text, image, w, h, '0');
  label->setAnchorPoint(anchor);
  label->setScale(scale);
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

// 32 bytes hold any 64-bit number (at most 20 characters) with the one-character prefix used here.
std::string Number(const char* format, long long n) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

}  // namespace

bool CTsdcTop::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  m_baseScore = Atlas(this, "00", "game/tsdc/baseNum.png", 17, 25, engine::Point(0, 0.5f), s,
                      engine::Point(win.width / 2 + 20 * s, win.height / 2 - 30 * s));
  m_multiple = Atlas(this, "0", "game/tsdc/baseNum.png", 17, 25, engine::Point(0, 0.5f), s,
                     engine::Point(win.width / 2 + 20 * s, win.height / 2 - 68 * s));
  m_stageMultiple = Atlas(this, "0", "game/tsdc/mutiNum.png", 45, 65, engine::Point(0.5f, 0.5f), 0.1f * s,
                          engine::Point(win.width / 2, win.height / 2 + 100 * s));
  m_stageMultiple->setVisible(false);
  return true;
}

void CTsdcTop::reset() {
  m_baseScore->setString("0");
  m_multiple->setString("1");
}

// 2LL makes the doubling 64-bit, so a large score can't overflow int; 10 is shown as 20.
void CTsdcTop::SetBaseScore(int score) { m_baseScore->setString(Number("%lld", 2LL * score)); }

void CTsdcTop::SetMultiple(int multiple) { m_multiple->setString(Number("%lld", multiple)); }

void CTsdcTop::SetStageMultiple(int multiple) {
  const float s = uikit::ScreenScale();
  // A second stage multiple restarts the show from the start.
  m_stageMultiple->stopAllActions();
  m_stageMultiple->setScale(0.1f * s);
  m_stageMultiple->setVisible(true);
  // An earlier run's FadeOut leaves the opacity at 0, and UnshowStageMult doesn't restore it.
  m_stageMultiple->setOpacity(255);
  // ':' follows '9' in ASCII, so it picks the atlas glyph after the ten digits.
  m_stageMultiple->setString(Number(":%lld", multiple));
  m_stageMultiple->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 2.0f), engine::FadeOut::create(1.0f),
      engine::CallFuncN::create([this](engine::Node* node) { UnshowStageMult(node); })));
}

void CTsdcTop::UnshowStageMult(engine::Node* node) {
  node->setVisible(false);
  node->setScale(0.1f * uikit::ScreenScale());
}

}  // namespace TSDC
