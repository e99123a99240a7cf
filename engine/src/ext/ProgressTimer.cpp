/*
 * Shows progress as a percentage on a node that holds a sprite, with two interval actions that
 * animate it. ProgressTimer keeps the clamped value and passes colour and opacity on to its
 * sprite. ProgressTo starts from whatever the timer shows when it is started, while ProgressFromTo
 * carries both ends; each writes through setPercentage() on every update and ignores targets that
 * are not a ProgressTimer.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createWith<ProgressTimer>(&ProgressTimer::initWithSprite, sprite);
}

ProgressTimer::~ProgressTimer() { safeRelease(sprite_); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  percentage_ = 0;
  setAnchorPoint(Point(0.5f, 0.5f));
  type_ = Type::RADIAL;
  reverseDirection_ = false;
  midpoint_ = Point(0.5f, 0.5f);
  barChangeRate_ = Point(1, 1);
  setSprite(sprite);
  return true;
}

// The node takes its content size from the sprite, and an empty size when the sprite is null.
// Passing the current sprite again changes nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  assignRetained(sprite_, sprite);
  setContentSize(sprite_ != nullptr ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::max(0.0f, std::min(100.0f, percentage));
}

// Each coordinate is limited to 0..1, as a fraction of the size: (1.5, -0.2) becomes (1, 0).
void ProgressTimer::setMidpoint(const Point& p) {
  midpoint_ = Point(std::max(0.0f, std::min(1.0f, p.x)), std::max(0.0f, std::min(1.0f, p.y)));
}

void ProgressTimer::setColor(const Color3B& color) {
  Node::setColor(color);
  if (sprite_ != nullptr) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  if (sprite_ != nullptr) sprite_->setOpacity(opacity);
}

void ProgressTimer::describeExtra(std::string& out) const {
  char buf[128];
  std::snprintf(buf, sizeof(buf), " %s percentage=%g%s", type_ == Type::RADIAL ? "radial" : "bar",
                percentage_, reverseDirection_ ? " reversed" : "");
  out += buf;
  if (sprite_ != nullptr) out += " sprite=" + sprite_->getTextureSource();
}

ProgressTo* ProgressTo::create(float duration, float percent) {
  return createWith<ProgressTo>(
      static_cast<bool (ProgressTo::*)(float, float)>(&ProgressTo::initWithDuration), duration, percent);
}

bool ProgressTo::initWithDuration(float duration, float percent) {
  if (!ActionInterval::initWithDuration(duration)) return false;
  to_ = percent;
  return true;
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

// The starting value is known only once the action runs, so there is nothing to reverse to;
// callers must expect null.
ProgressTo* ProgressTo::reverse() const {
  log("ProgressTo: not reversible");
  return nullptr;
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  ProgressTimer* timer = dynamic_cast<ProgressTimer*>(target);
  from_ = timer != nullptr ? timer->getPercentage() : 0;
  // A full timer starts over from empty: at 100, an action to 60 runs from 0 up to 60, not down
  // from 100.
  if (from_ == 100) from_ = 0;
}

void ProgressTo::update(float t) {
  if (ProgressTimer* timer = dynamic_cast<ProgressTimer*>(target_))
    timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return createWith<ProgressFromTo>(
      static_cast<bool (ProgressFromTo::*)(float, float, float)>(&ProgressFromTo::initWithDuration), duration,
      from, to);
}

bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
  if (!ActionInterval::initWithDuration(duration)) return false;
  from_ = from;
  to_ = to;
  return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

// From 20 to 80, t = 0.5 gives 50. An easing that overshoots t is held within 0..100 by
// setPercentage().
void ProgressFromTo::update(float t) {
  if (ProgressTimer* timer = dynamic_cast<ProgressTimer*>(target_))
    timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
