/*
 * Counts a turn's seconds down on a picture with digits. The clock begins hidden; Start sets
 * m_left and shows it, update lowers m_left on every frame, and Clean zeroes it and hides the
 * picture. The digits, the shaking and the ticks all hang on a change of the whole-second value
 * between two frames. An m_left of 0 means stopped and keeps update idle.
 */
#include "SeatClock.h"

#include <cstdio>
#include "engine/ActionInterval.h"
#include "util/Checked.h"

namespace {

constexpr int kShakeTag = 0x5EA7;

}  // namespace

CSeatClock* CSeatClock::create(const char* image, const char* digits, unsigned cellWidth,
                               unsigned cellHeight) {
  CSeatClock* clock = new CSeatClock();
  if (clock->initClock(image, digits, cellWidth, cellHeight)) {
    clock->autorelease();
    return clock;
  }
  delete clock;
  return nullptr;
}

bool CSeatClock::initClock(const char* image, const char* digits, unsigned cellWidth, unsigned cellHeight) {
  if (!initWithFile(image)) return false;
  m_digits = engine::LabelAtlas::create("00", digits, cellWidth, cellHeight, '0');
  // A clock whose digit atlas cannot be made still loads and counts, so m_digits may be null in
  // every method that uses it.
  if (m_digits != nullptr) {
    m_digits->setAnchorPoint(engine::Point(0, 0));
    m_digits->setPosition(20, 25);
    addChild(m_digits);
  }
  setVisible(false);
  return true;
}

void CSeatClock::SetDigitsPlace(const engine::Point& at, float scale) {
  if (m_digits == nullptr) return;
  m_digits->setPosition(at);
  m_digits->setScale(scale);
}

void CSeatClock::onEnter() {
  engine::Sprite::onEnter();
  scheduleUpdate();
}

const std::string& CSeatClock::Digits() const {
  static const std::string none;
  return m_digits != nullptr ? m_digits->getString() : none;
}

void CSeatClock::Show(int seconds) {
  if (m_digits == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d", seconds);
  m_digits->setString(text);
}

// Stopping the action in mid-swing would leave the picture tilted, so the rotation is put back to
// 0 as well.
void CSeatClock::StopShaking() {
  stopActionByTag(kShakeTag);
  setRotation(0);
}

void CSeatClock::Start(float seconds) {
  m_left = seconds;
  StopShaking();
  setVisible(true);
  Show(Kestov::ClampTo<int>(seconds));
}

void CSeatClock::Clean() {
  m_left = 0;
  StopShaking();
  setVisible(false);
}

void CSeatClock::update(float dt) {
  if (m_left <= 0) return;
  const int before = Kestov::ClampTo<int>(m_left);
  m_left -= dt;
  if (m_left < 0) {
    m_left = 0;
    StopShaking();
  }
  const int now = Kestov::ClampTo<int>(m_left);
  if (now == before) return;
  Show(now);
  // Only the step from 4 to 3 starts the shaking: a clock started at 3, or a long frame going from
  // 5 to 3, does not shake. The turns pass through 12, 0, -12 and 0 degrees, so repeating them
  // adds no drift.
  if (before == 4 && now == 3) {
    engine::Action* shake = engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(0.04f, 12), engine::RotateBy::create(0.04f, -12),
                                 engine::RotateBy::create(0.04f, -12), engine::RotateBy::create(0.04f, 12)));
    shake->setTag(kShakeTag);
    runAction(shake);
  }
  if (now >= 1 && now <= 3 && before == now + 1 && m_tick) m_tick();
}
