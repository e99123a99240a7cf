/*
 * Actions that run over a length of time: containers that drive other actions, and single effects
 * on a node's position, scale, rotation, opacity, colour or visibility. Settings are stored at
 * creation, start values are read from the node in startWithTarget, and update turns a fraction t,
 * 0 at the start and 1 at the end, into a node state. Starting must therefore come before
 * updating. Containers retain their inner actions and pass start, progress and stop on to them;
 * several return early once detached_ is set, because inner code can remove the running action.
 * Where the way back is not known beforehand, reverse logs and returns null.
 */
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// Ends two-phase creation. A failed object has not been autoreleased yet, so it is deleted
// directly, and its destructor releases whatever init had already retained.
template <class T>
T* finish(T* action, bool ok) {
  if (ok) {
    action->autorelease();
    return action;
  }
  delete action;
  return nullptr;
}

// The list ends at the first null, as in a null-terminated argument list: {a, null, b} becomes
// {a}. With two actions, a null second one leaves a container of one, while a null first one
// leaves an empty list and creation fails.
std::vector<FiniteTimeAction*> upToNull(const std::vector<FiniteTimeAction*>& in) {
  std::vector<FiniteTimeAction*> out;
  for (FiniteTimeAction* a : in) {
    if (!a) break;
    out.push_back(a);
  }
  return out;
}
}  // namespace

// --- Sequence ---

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
  return create(std::vector<FiniteTimeAction*>{one, two});
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Sequence();
  return finish(s, s->initWithActions(upToNull(actions)));
}

Sequence::~Sequence() {
  for (FiniteTimeAction* a : actions_) a->release();
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) {
    log("Sequence: no actions");
    return false;
  }
  // Start times are running sums: durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3.
  // The sum is kept in double so that rounding does not build up over a long list.
  double total = 0;
  for (FiniteTimeAction* a : actions) {
    a->retain();
    actions_.push_back(a);
    starts_.push_back(total);
    total += a->getDuration();
  }
  return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  // The steps are cloned rather than shared because they hold running state such as their target
  // and start values.
  for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    // One step without a reverse makes the whole sequence irreversible. The reverses made so far
    // are autoreleased, so nothing has to be freed here.
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

// Sets the state "before the first step" without starting a step. Steps start in update when their
// time comes, so a move that follows another move reads the position the first one left behind.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = -1;
  currentFinished_ = true;
}

void Sequence::stop() {
  // Only the step now running needs a stop; earlier ones were stopped when they ended and later
  // ones have not started. Setting the flag afterwards keeps a second stop from reaching the same
  // step again.
  if (current_ >= 0 && !currentFinished_) actions_[static_cast<std::size_t>(current_)]->stop();
  currentFinished_ = true;
  ActionInterval::stop();
}

// With steps of 1 and 2 seconds the total is 3. At t = 0.5, now is 1.5: the first step gets
// update(1) and stop, the second starts at 1 and gets (1.5 - 1) / 2 = 0.25. One large jump in t
// still runs the skipped steps in order.
void Sequence::update(float t) {
  // Walks the steps up to the time t stands for; every step that is over gets
  // its final update and is stopped before the next one starts.
  const double now = static_cast<double>(t) * duration_;
  const int n = static_cast<int>(actions_.size());
  Node* target = target_;
  while (true) {
    if (current_ < 0 || currentFinished_) {
      int next = current_ + 1;
      if (next >= n) return;
      // Do not start a step before its time (unless the sequence ended).
      if (t < 1 && now + kTimeEpsilon < starts_[static_cast<std::size_t>(next)]) return;
      current_ = next;
      currentFinished_ = false;
      actions_[static_cast<std::size_t>(current_)]->startWithTarget(target);
      // Starting, updating or stopping a step may lead to this sequence being removed. After that
      // no further step may be touched, hence the check after these calls.
      if (detached_) return;
    }
    std::size_t k = static_cast<std::size_t>(current_);
    FiniteTimeAction* a = actions_[k];
    double start = starts_[k];
    double d = a->getDuration();
    bool over = t >= 1 || now + kTimeEpsilon >= start + d;
    // A last step with a length is not ended early by the epsilon: while t is below 1 it gets its
    // normal fraction, and its final update waits for t to reach 1. A zero-length last step may
    // end as soon as its time comes.
    if (over && !(current_ == n - 1 && t < 1 && d > 0)) {
      a->update(1);
      if (detached_) return;
      a->stop();
      currentFinished_ = true;
      if (detached_) return;
      continue;
    }
    float local = d > 0 ? static_cast<float>((now - start) / d) : 1.0f;
    a->update(local);
    return;
  }
}

// The mark goes down to the steps because a nested container tests its own detached_ flag to know
// when to leave its loop.
void Sequence::markDetached() {
  Action::markDetached();
  for (FiniteTimeAction* a : actions_) a->markDetached();
}

// --- Spawn ---

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
  return create(std::vector<FiniteTimeAction*>{one, two});
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Spawn();
  return finish(s, s->initWithActions(upToNull(actions)));
}

Spawn::~Spawn() {
  for (FiniteTimeAction* a : actions_) a->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  if (actions.empty()) {
    log("Spawn: no actions");
    return false;
  }
  // The members run side by side, so the longest one sets the length: 1 and 4 seconds give 4, not
  // 5.
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    a->retain();
    actions_.push_back(a);
    longest = std::max(longest, a->getDuration());
  }
  finished_.assign(actions_.size(), false);
  return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (FiniteTimeAction* a : actions_) {
    FiniteTimeAction* r = a->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

// Unlike a sequence, the members start together, so each reads its start values from the node
// before the first update.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) {
    a->startWithTarget(target);
    if (detached_) return;
  }
}

void Spawn::stop() {
  // Members that ended early were already stopped in update. Marking the rest as finished keeps a
  // repeated stop from reaching them again until the next start.
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  // Progress is turned back into seconds because members differ in length. With members of 1 and 4
  // seconds, t = 0.5 is 2 seconds: the first gets its final update(1), the second 2 / 4 = 0.5.
  const double now = static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    double d = a->getDuration();
    bool over = t >= 1 || now + kTimeEpsilon >= d;
    if (over) {
      // A shorter member ends once (an instant member fires once).
      a->update(1);
      if (detached_) return;
      a->stop();
      finished_[i] = true;
    } else {
      a->update(static_cast<float>(now / d));
    }
    if (detached_) return;
  }
}

void Spawn::markDetached() {
  Action::markDetached();
  for (FiniteTimeAction* a : actions_) a->markDetached();
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  auto* r = new Repeat();
  return finish(r, r->initWithAction(action, times));
}

Repeat::~Repeat() { safeRelease(inner_); }

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
  if (!action) return false;
  assignRetained(inner_, action);
  times_ = times;
  // Zero times is accepted and gives a length of 0; the inner action is then not started.
  return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

// The inner action is cloned too, since two repeats sharing one would disturb each other's
// progress.
Repeat* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  return r ? Repeat::create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  total_ = 0;
  // innerRunning_ tells stop whether the inner action has a start that was not yet matched by a
  // stop.
  innerRunning_ = false;
  if (times_ > 0) {
    inner_->startWithTarget(target);
    innerRunning_ = true;
  }
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

// Completion is counted in finished rounds, not elapsed time, so rounding in the total length
// cannot end the repeat a round short. With zero times it is done at once.
bool Repeat::isDone() const { return total_ >= times_; }

void Repeat::update(float t) {
  if (times_ == 0) return;
  Node* target = target_;
  const double d = inner_->getDuration();
  const double now = static_cast<double>(t) * duration_;
  while (total_ < times_) {
    // With d = 2 and three rounds the length is 6. At t = 0.75, now is 4.5: the rounds ending at 2
    // and 4 are closed, then the third gets (4.5 - 4) / 2 = 0.25. A late frame thus catches up on
    // several rounds in one call.
    double endOfRound = d * (total_ + 1);
    bool roundOver = t >= 1 || d <= 0 || now + kTimeEpsilon >= endOfRound;
    if (!roundOver) {
      inner_->update(static_cast<float>((now - d * total_) / d));
      return;
    }
    // Each round ends on an exact 1 and a stop before the next start, so a relative action such as
    // MoveBy continues from the full end position of the round before.
    inner_->update(1);
    if (detached_) return;
    inner_->stop();
    innerRunning_ = false;
    ++total_;
    if (detached_) return;
    if (total_ < times_) {
      inner_->startWithTarget(target);
      innerRunning_ = true;
      if (detached_) return;
      // A zero-length round repeats only once per update.
      if (d <= 0 && t < 1) return;
    }
  }
}

void Repeat::markDetached() {
  Action::markDetached();
  inner_->markDetached();
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
  auto* r = new RepeatForever();
  return finish(r, r->initWithAction(action));
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

// No duration is set here because the loop has no end of its own; step drives the inner action's
// clock directly.
bool RepeatForever::initWithAction(ActionInterval* action) {
  if (!action) return false;
  assignRetained(inner_, action);
  return true;
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Overrides step rather than update, as there is no total length from which to form a fraction.
void RepeatForever::step(float dt) {
  inner_->step(dt);
  if (detached_) return;
  if (inner_->isDone()) {
    // Read the overshoot before the restart, which begins a new run of the inner action.
    double over = inner_->getElapsed() - inner_->getDuration();
    Node* target = target_;
    inner_->stop();
    if (detached_) return;
    inner_->startWithTarget(target);
    // Time past the end goes into the new round, so the loop keeps its rhythm: a 1 second action
    // that reached 1.25 restarts and steps by 0.25. fmod drops whole missed rounds, so 2.5 seconds
    // over becomes 0.5. The length test keeps fmod from dividing by zero.
    if (over > kTimeEpsilon && inner_->getDuration() > 0)
      inner_->step(static_cast<float>(std::fmod(over, inner_->getDuration())));
  }
}

void RepeatForever::markDetached() {
  Action::markDetached();
  inner_->markDetached();
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
  auto* d = new DelayTime();
  return finish(d, d->initWithDuration(duration));
}
DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }
DelayTime* DelayTime::reverse() const { return DelayTime::create(duration_); }
// Nothing to change on the node: the duration alone makes a sequence wait.
void DelayTime::update(float) {}

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Point& delta) {
  auto* m = new MoveBy();
  return finish(m, m->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
  delta_ = delta;
  return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Recorded at the start, not at creation, so the same action can be run again from wherever the
  // node then stands.
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // The position is computed from the start, not added to the last frame, so rounding does not
  // pile up and a t above 1 from an ease overshoots the end.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
  auto* m = new MoveTo();
  return finish(m, m->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
  end_ = position;
  return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, end_); }
MoveTo* MoveTo::reverse() const {
  log("MoveTo::reverse: not reversible");
  return nullptr;
}

// The base call must come first because it fills start_. From (10, 0) to (30, 0) the delta becomes
// (20, 0), and the inherited update does the rest.
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = end_ - start_;
}

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned int jumps) {
  auto* j = new JumpBy();
  return finish(j, j->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Point& delta, float height, unsigned int jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = jumps;
  return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return JumpBy::create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

// A straight move plus a parabola per jump. 4 * frac * (1 - frac) is 0 at both ends of a jump and
// 1 in its middle: with two jumps of height 50, t = 0.25 gives frac 0.5 and a lift of 50, and t =
// 0.5 is back at 0. At t = 1 the arc is left out, so the node lands on the delta; with zero jumps
// the path is straight.
void JumpBy::update(float t) {
  if (!target_) return;
  float y = 0;
  if (t < 1 && jumps_ > 0) {
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    y = height_ * 4 * frac * (1 - frac);
  }
  y += delta_.y * t;
  target_->setPosition(start_ + Point(delta_.x * t, y));
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned int jumps) {
  auto* j = new JumpTo();
  if (j->initWithDuration(duration, position, height, jumps)) {
    // The inherited init has put the absolute position into delta_, which startWithTarget replaces
    // with the real distance; end_ keeps the target for that and for clone.
    j->end_ = position;
    j->autorelease();
    return j;
  }
  delete j;
  return nullptr;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(duration_, end_, height_, jumps_); }
JumpTo* JumpTo::reverse() const {
  log("JumpTo::reverse: not reversible");
  return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - start_;
}

// --- BezierBy / BezierTo ---

namespace {
// Cubic Bezier formula for one axis. The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8
// and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  auto* b = new BezierBy();
  return finish(b, b->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
  config_ = config;
  return ActionInterval::initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(duration_, config_); }

// Walks the same curve backwards: the control points swap places and are measured from the old
// end. On one axis, controls 5 and 20 with end 30 become controls -10 and -25 with end -30.
BezierBy* BezierBy::reverse() const {
  BezierConfig r;
  r.endPosition = -config_.endPosition;
  r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
  r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
  return BezierBy::create(duration_, r);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // The curve's first point is 0 because the configuration is relative to start_, which is added
  // afterwards.
  float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  target_->setPosition(start_ + Point(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* b = new BezierTo();
  if (b->initWithDuration(duration, config)) {
    // toConfig_ keeps the absolute points. config_ is overwritten with relative ones at each
    // start, so clone must copy toConfig_ instead.
    b->toConfig_ = config;
    b->autorelease();
    return b;
  }
  delete b;
  return nullptr;
}

BezierTo* BezierTo::clone() const { return BezierTo::create(duration_, toConfig_); }
BezierTo* BezierTo::reverse() const {
  log("BezierTo::reverse: not reversible");
  return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  config_.controlPoint_1 = toConfig_.controlPoint_1 - start_;
  config_.controlPoint_2 = toConfig_.controlPoint_2 - start_;
  config_.endPosition = toConfig_.endPosition - start_;
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* s = new ScaleTo();
  return finish(s, s->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }
ScaleTo* ScaleTo::reverse() const {
  log("ScaleTo::reverse: not reversible");
  return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // From t = 1 on the scale is held at start plus delta, so an ease that goes past 1 does not
  // carry it beyond the end value.
  target_->setScaleX(t >= 1 ? startX_ + deltaX_ : startX_ + deltaX_ * t);
  target_->setScaleY(t >= 1 ? startY_ + deltaY_ : startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* s = new ScaleBy();
  return finish(s, s->initWithDuration(duration, scaleX, scaleY));
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, endX_, endY_); }

// The reverse uses the reciprocal factors, so 2 becomes 0.5. A factor of 0 has no reciprocal and
// stays 0, which avoids a division by zero.
ScaleBy* ScaleBy::reverse() const {
  return ScaleBy::create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

// Here endX_ and endY_ are factors, not target scales: a start of 2 with factor 3 gives a delta of
// 4 and ends at 6. With the deltas set this way the update of ScaleTo can be used unchanged.
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* r = new RotateTo();
  return finish(r, r->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
  dst_ = degrees;
  return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, dst_); }
RotateTo* RotateTo::reverse() const {
  log("RotateTo::reverse: not reversible");
  return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Turn the short way round.
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = std::fmod(dst_, 360.0f) - start_;
  if (diff_ > 180) diff_ -= 360;
  // From 350 to 10 the raw difference is -340, so 360 is added and the node turns forward by 20.
  // It then ends at 370, the same direction as 10 but not the same number.
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* r = new RotateBy();
  return finish(r, r->initWithDuration(duration, degrees));
}

// The angle is used as given, without shortening: 720 makes two full turns.
bool RotateBy::initWithDuration(float duration, float degrees) {
  angle_ = degrees;
  return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(duration_, -angle_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + angle_ * t);
}

// --- Fades ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* f = new FadeTo();
  return finish(f, f->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
  to_ = opacity;
  return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }
FadeTo* FadeTo::reverse() const {
  log("FadeTo::reverse: not reversible");
  return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  // t is clamped because an ease may leave the range 0 to 1 and the result must fit in 8 bits.
  // Going from 255 to 0, t = 0.5 gives 127.5, which rounds to 128.
  float v = from_ + (static_cast<float>(to_) - from_) * std::min(1.0f, std::max(0.0f, t));
  target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

FadeIn* FadeIn::create(float duration) {
  auto* f = new FadeIn();
  return finish(f, f->initWithDuration(duration, 255));
}
FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }
void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // Must follow the base call, which writes the node's current opacity into from_. A fade in thus
  // begins fully transparent whatever the node showed before.
  from_ = 0;
}

FadeOut* FadeOut::create(float duration) {
  auto* f = new FadeOut();
  return finish(f, f->initWithDuration(duration, 0));
}
FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }
void FadeOut::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // Replaces the recorded opacity, so a half-transparent node jumps to opaque when the fade out
  // starts.
  from_ = 255;
}

// --- Tints ---

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  auto* a = new TintTo();
  return finish(a, a->initWithDuration(duration, r, g, b));
}

bool TintTo::initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b) {
  to_ = Color3B(r, g, b);
  return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return TintTo::create(duration_, to_.r, to_.g, to_.b); }
TintTo* TintTo::reverse() const {
  log("TintTo::reverse: not reversible");
  return nullptr;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  // An overshooting ease (back, elastic) may carry t past 0 or 1: stay in range.
  auto mix = [t](uint8_t a, uint8_t b) {
    // Rounding is done in long before the clamp, since a direct cast would wrap: from 0 to 255 at
    // t = 1.2 gives 306, which is held at 255.
    long v = std::lround(a + (static_cast<float>(b) - a) * t);
    return static_cast<uint8_t>(std::min(255L, std::max(0L, v)));
  };
  target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  auto* a = new TintBy();
  return finish(a, a->initWithDuration(duration, dr, dg, db));
}

bool TintBy::initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db) {
  dr_ = dr;
  dg_ = dg;
  db_ = db;
  return ActionInterval::initWithDuration(duration);
}

TintBy* TintBy::clone() const { return TintBy::create(duration_, dr_, dg_, db_); }
// Negation promotes to int, hence the casts back. The reverse is not an exact undo once a channel
// was clamped: 200 plus 100 is held at 255, and taking 100 away gives 155.
TintBy* TintBy::reverse() const {
  return TintBy::create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                        static_cast<int16_t>(-db_));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  Color3B c = target->getColor();
  // The start channels are kept apart from the sums, so clamping in one frame does not affect the
  // next.
  fromR_ = c.r;
  fromG_ = c.g;
  fromB_ = c.b;
}

void TintBy::update(float t) {
  if (!target_) return;
  auto mix = [t](int16_t from, int16_t d) {
    long v = std::lround(from + d * t);
    return static_cast<uint8_t>(std::min(255L, std::max(0L, v)));
  };
  target_->setColor(Color3B(mix(fromR_, dr_), mix(fromG_, dg_), mix(fromB_, db_)));
}

// --- Blink ---

Blink* Blink::create(float duration, unsigned int times) {
  auto* b = new Blink();
  return finish(b, b->initWithDuration(duration, times));
}

bool Blink::initWithDuration(float duration, unsigned int times) {
  times_ = times;
  return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const { return Blink::create(duration_, times_); }
Blink* Blink::reverse() const { return Blink::create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

// Puts back the visibility found at the start, so a stop in the dark half of a blink does not
// leave the node hidden.
void Blink::stop() {
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_ || times_ == 0) return;
  if (t >= 1) {
    target_->setVisible(originalVisible_);
    return;
  }
  // Each blink takes one slice, hidden in its first half and shown in its second. With two blinks
  // a slice is 0.5: t = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
  float slice = 1.0f / static_cast<float>(times_);
  float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2);
}

// --- ReverseTime ---

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
  if (!action) return nullptr;
  auto* r = new ReverseTime();
  // Retained before finish, so that if init fails the destructor has a reference of its own to
  // release.
  action->retain();
  r->inner_ = action;
  return finish(r, r->initWithDuration(action->getDuration()));
}

ReverseTime::~ReverseTime() { safeRelease(inner_); }
ReverseTime* ReverseTime::clone() const { return ReverseTime::create(inner_->clone()); }
ReverseTime* ReverseTime::reverse() const { return ReverseTime::create(inner_->clone()); }

void ReverseTime::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ReverseTime::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// The inner action sees time run backwards: at t = 0.25 it gets 0.75.
void ReverseTime::update(float t) { inner_->update(1 - t); }

void ReverseTime::markDetached() {
  Action::markDetached();
  inner_->markDetached();
}

// --- TargetedAction ---

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
  if (!target || !action) return nullptr;
  auto* a = new TargetedAction();
  // The node is retained for the life of this action, as it may differ from the node the action
  // runs on and nothing else here would keep it alive.
  target->retain();
  action->retain();
  a->forced_ = target;
  a->inner_ = action;
  return finish(a, a->initWithDuration(action->getDuration()));
}

TargetedAction::~TargetedAction() {
  safeRelease(inner_);
  safeRelease(forced_);
}

TargetedAction* TargetedAction::clone() const { return TargetedAction::create(forced_, inner_->clone()); }

TargetedAction* TargetedAction::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  return r ? TargetedAction::create(forced_, r) : nullptr;
}

// The base gets the node the action was run on, the inner action the fixed one. The manager files
// actions under the node they were added to, so pausing the fixed node does not pause this action.
void TargetedAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(forced_);
}

void TargetedAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void TargetedAction::update(float t) { inner_->update(t); }

void TargetedAction::markDetached() {
  Action::markDetached();
  inner_->markDetached();
}

}  // namespace engine
