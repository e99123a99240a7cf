/*
 * Bends the progress of a wrapped interval action. The ease keeps the clock: the inherited step
 * computes linear progress, update passes it through the curve, and the inner action receives the
 * result. Starting, stopping and detaching are forwarded so that both share one target. The easing
 * functions are pure curves, and the macros at the end build one class around each of them.
 */
#include "engine/ActionEase.h"

#include <algorithm>
#include <cmath>

namespace engine {

ActionEase::~ActionEase() { safeRelease(inner_); }

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) return false;
  assignRetained(inner_, action);
  // The duration is copied once here; the ease later follows its own copy.
  return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Calls the inner update rather than step, so the inner action's elapsed time does not advance and
// only the ease's isDone counts. The back and elastic curves leave the range 0 to 1, so inner
// actions must accept such values.
void ActionEase::update(float t) { inner_->update(ease(t)); }

void ActionEase::markDetached() {
  Action::markDetached();
  inner_->markDetached();
}

namespace easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kOvershoot = 1.70158f;
}  // namespace

float exponentialIn(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The formula alone gives 2^-10, about 0.001, at t = 0, hence the fixed ends above. Halfway it
  // gives 2^-5 = 0.03125.
  return std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Doubling t lets each half run its own curve; they meet at 0.5.
  t *= 2;
  if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
  return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

// The end is returned as a constant because the cosine of a rounded pi / 2 is not exactly 0.
float sineIn(float t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return t >= 1 ? 1 : std::sin(t * kPi / 2); }
float sineInOut(float t) { return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1); }

float backIn(float t) {
  if (t >= 1) return 1;
  // Dips below zero before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOut(float t) {
  if (t >= 1) return 1;
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float backInOut(float t) {
  if (t >= 1) return 1;
  // Each half is scaled by 1/2, which would also halve the overshoot. The larger factor, about
  // 2.595, brings it back to roughly 10 percent of the way.
  const float o = kOvershoot * 1.525f;
  t *= 2;
  if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
  t -= 2;
  return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

float elasticIn(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // A quarter period of phase puts the sine at its extreme at the end of the curve, so it arrives
  // at 1. The period divides below and must not be zero.
  float s = period / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
}

float elasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

float elasticInOut(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // Replaces a zero period by 0.45, since it is a divisor below.
  if (period == 0) period = 0.3f * 1.5f;
  float s = period / 4;
  // Maps t to -1..1, so the sign picks the half; both formulas give 0.5 at zero.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / period);
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) * 0.5f + 1;
}

float bounceOut(float t) {
  if (t >= 1) return 1;
  // Four arcs of one parabola, where 7.5625 is 2.75 squared. The later arcs are centred at 1.5,
  // 2.25 and 2.625 over 2.75, and their added constants make them meet at 1: at t = 2 / 2.75 the
  // second gives 0.25 + 0.75.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return t >= 1 ? 1 : 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
  if (t >= 1) return 1;
  if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
  return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace easing

namespace {
// A null action makes initWithAction fail; the new object is then deleted and null returned.
template <class E>
E* makeEase(ActionInterval* action) {
  auto* e = new E();
  if (e->initWithAction(action)) {
    e->autorelease();
    return e;
  }
  delete e;
  return nullptr;
}
}  // namespace

// Curve is pasted into ease, so it may use t and members. Reverse names the class that plays the
// motion backwards: a slow start becomes a slow end. Null is returned when the inner action has no
// reverse.
#define ENGINE_DEFINE_EASE(Name, Reverse, Curve)                                \
  Name* Name::create(ActionInterval* action) { return makeEase<Name>(action); } \
  float Name::ease(float t) const { return Curve; }                             \
  Name* Name::clone() const { return Name::create(inner_->clone()); }           \
  ActionEase* Name::reverse() const {                                           \
    ActionInterval* r = inner_->reverse();                                      \
    return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr;          \
  }

// The parameter can be set after init because only ease, clone and reverse read it; the last two
// pass it on.
#define ENGINE_DEFINE_EASE_PARAM(Name, Reverse, Curve)                         \
  Name* Name::create(ActionInterval* action, float p) {                        \
    Name* e = makeEase<Name>(action);                                          \
    if (e) e->param_ = p;                                                      \
    return e;                                                                  \
  }                                                                            \
  float Name::ease(float t) const { return Curve; }                            \
  Name* Name::clone() const { return Name::create(inner_->clone(), param_); }  \
  ActionEase* Name::reverse() const {                                          \
    ActionInterval* r = inner_->reverse();                                     \
    return r ? static_cast<ActionEase*>(Reverse::create(r, param_)) : nullptr; \
  }

namespace {
// A negative base with a fractional rate would give NaN, hence the clamp. At rate 2, t = 0.5 gives
// 0.25 here and about 0.707 in rateOut.
float rateIn(float t, float rate) { return t >= 1 ? 1 : std::pow(std::max(0.0f, t), rate); }
float rateOut(float t, float rate) { return t >= 1 ? 1 : std::pow(std::max(0.0f, t), 1 / rate); }
float rateInOut(float t, float rate) {
  if (t >= 1) return 1;
  t *= 2;
  if (t < 1) return 0.5f * std::pow(std::max(0.0f, t), rate);
  // Mirrors the first half: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return 1.0f - 0.5f * std::pow(2 - t, rate);
}
}  // namespace

// In and Out classes name each other as reverse, and InOut classes name themselves; keep such
// pairs matched when adding one.
ENGINE_DEFINE_EASE_PARAM(EaseIn, EaseOut, rateIn(t, param_))
ENGINE_DEFINE_EASE_PARAM(EaseOut, EaseIn, rateOut(t, param_))
ENGINE_DEFINE_EASE_PARAM(EaseInOut, EaseInOut, rateInOut(t, param_))
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, easing::exponentialIn(t))
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, easing::exponentialOut(t))
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, easing::exponentialInOut(t))
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, easing::sineIn(t))
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, easing::sineOut(t))
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, easing::sineInOut(t))
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, easing::backIn(t))
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, easing::backOut(t))
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, easing::backInOut(t))
ENGINE_DEFINE_EASE_PARAM(EaseElasticIn, EaseElasticOut, easing::elasticIn(t, param_))
ENGINE_DEFINE_EASE_PARAM(EaseElasticOut, EaseElasticIn, easing::elasticOut(t, param_))
ENGINE_DEFINE_EASE_PARAM(EaseElasticInOut, EaseElasticInOut, easing::elasticInOut(t, param_))
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, easing::bounceIn(t))
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, easing::bounceOut(t))
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, easing::bounceInOut(t))

}  // namespace engine
