/*
 * Drives actions through their life: startWithTarget binds a node and resets progress, step
 * advances time and calls update, isDone tells when to end, and stop lets go of the target.
 * Intervals turn elapsed time into a progress value for update, while instants finish in a single
 * step. Speed wraps an interval and forwards these calls to it with scaled time.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Action::~Action() = default;

// Null means there is no reverse, so callers have to test for it, as Speed::reverse does.
Action* Action::reverse() const {
  log("Action::reverse: this action cannot be reversed");
  return nullptr;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
  detached_ = false;
}

// originalTarget_ is kept, so it still names the node after the action has stopped.
void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  log("FiniteTimeAction::reverse: this action cannot be reversed");
  return nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(0.0f, duration);
  elapsed_ = 0;
  return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float t;
  // Uses the same tolerance as isDone, so the step that finishes the action also delivers exactly
  // 1. Testing the duration first avoids dividing by zero.
  if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
    t = 1;
  } else {
    // A negative dt, as from a Speed with a negative factor, can take elapsed_ below zero.
    t = static_cast<float>(std::max(0.0, elapsed_ / duration_));
  }
  update(t);
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

ActionInterval* ActionInterval::reverse() const {
  log("ActionInterval::reverse: this action cannot be reversed");
  return nullptr;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

ActionInstant* ActionInstant::reverse() const {
  log("ActionInstant::reverse: this action cannot be reversed");
  return nullptr;
}

// --- Speed ---

Speed* Speed::create(ActionInterval* action, float speed) {
  Speed* s = new Speed();
  if (s->initWithAction(action, speed)) {
    s->autorelease();
    return s;
  }
  delete s;
  return nullptr;
}

Speed::~Speed() { safeRelease(inner_); }

bool Speed::initWithAction(ActionInterval* action, float speed) {
  // Refusing null here and in setInnerAction lets the other methods use inner_ unchecked.
  if (!action) return false;
  assignRetained(inner_, action);
  speed_ = speed;
  return true;
}

void Speed::setInnerAction(ActionInterval* action) {
  if (action) assignRetained(inner_, action);
}

Speed* Speed::clone() const { return Speed::create(inner_->clone(), speed_); }

Speed* Speed::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? Speed::create(r, speed_) : nullptr;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

// At speed 2 a dt of 0.1 advances the inner action by 0.2, so one second of action takes half a
// second.
void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

void Speed::markDetached() {
  Action::markDetached();
  inner_->markDetached();
}

}  // namespace engine
