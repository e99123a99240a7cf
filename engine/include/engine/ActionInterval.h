// Interval actions: changes spread over a duration, and their composites.
#pragma once

#include <vector>

#include "engine/Action.h"

namespace engine {

// Turns a time fraction into changes of a node or of other actions. Kinds that change a node note
// its state in startWithTarget and work out each update(t) from that saved start, so starting must
// come before updating. Composites hold other actions and hand starting, stopping, time and
// detachment on to them. The By kinds store a change and can be reversed; the To kinds store an
// end value and reverse to null, because the value to go back to is known only once they start.
class Sequence : public ActionInterval {
 public:
  static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  // Stops at the first null entry.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // Sequence::create(a, b, c) or Sequence::create(a, b, c, nullptr).
  template <class... Rest>
  static Sequence* create(FiniteTimeAction* first, Rest... rest) {
    // Each argument is cast so that a trailing nullptr becomes a null entry, where the vector
    // overload stops: create(a, b, nullptr) passes three entries and runs two. A literal 0 does
    // not compile here. An argument typed as plain Action* does, as an unchecked downcast, so it
    // must really point to a FiniteTimeAction.
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Sequence() override;
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // A step may run a callback that removes this sequence from its node in the middle of update;
  // the flag is what tells the walk not to begin the steps after it.
  void markDetached() override;
  const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

 private:
  std::vector<FiniteTimeAction*> actions_;
  // Runs parallel to actions_, one start per step, so both must be filled together and in the same
  // order. Kept as double, like elapsed_, so that adding up many float durations loses little.
  std::vector<double> starts_;
  // -1 is no valid index: no step has begun. currentFinished_ starts true to match, as there is no
  // open step to finish before the first one.
  int current_ = -1;
  bool currentFinished_ = true;
};

// Runs its parts side by side, so the longest sets the duration and shorter ones end early. With
// parts of 1 s and 2 s, t = 0.5 is 1 s in: the first part is complete while the second is half
// way.
class Spawn : public ActionInterval {
 public:
  static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... Rest>
  static Spawn* create(FiniteTimeAction* first, Rest... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Spawn() override;
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  Spawn* clone() const override;
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void markDetached() override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  // One flag per entry of actions_, so that a short part is finished once and then left alone
  // while longer ones go on.
  std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;
  bool initWithAction(FiniteTimeAction* action, unsigned int times);
  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Splits the outer t into rounds: with times_ 3, t = 0.4 lies 1.2 inner lengths in, so one round
  // is complete and the second is at 0.2. A long frame can cross several round ends in one call.
  void update(float t) override;
  bool isDone() const override;
  void markDetached() override;
  FiniteTimeAction* getInnerAction() const { return inner_; }

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned int times_ = 1;
  unsigned int total_ = 0;
  bool innerRunning_ = false;
};

class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  bool initWithAction(ActionInterval* action);
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Works on dt rather than on a fraction, since an endless action has no total length to divide
  // by. update(t) is not overridden, so a parent that drives its parts through update would not
  // reach the inner action.
  void step(float dt) override;
  // The manager therefore never retires it as finished; it runs until it is removed, and such a
  // removal does not call stop.
  bool isDone() const override { return false; }
  void markDetached() override;
  ActionInterval* getInnerAction() const { return inner_; }

 private:
  ActionInterval* inner_ = nullptr;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
  void update(float t) override;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Point& delta);
  bool initWithDuration(float duration, const Point& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  // No earlier t or position is kept, so each position comes from start_ and delta_ alone and
  // rounding does not build up over frames. From (10, 0) with a delta of (100, 0), t = 0.25 gives
  // (35, 0).
  void update(float t) override;

 protected:
  Point delta_;
  Point start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Point& position);
  bool initWithDuration(float duration, const Point& position);
  MoveTo* clone() const override;
  MoveTo* reverse() const override;  // null: not reversible
  // The inherited update knows only start_ and delta_, so the delta has to be derived here from
  // the node's position at the start: from (10, 0) to an end_ of (30, 0) it is (20, 0).
  void startWithTarget(Node* target) override;

 private:
  Point end_;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Point& delta, float height, unsigned int jumps);
  bool initWithDuration(float duration, const Point& delta, float height, unsigned int jumps);
  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Point start_;
  Point delta_;
  float height_ = 0;
  unsigned int jumps_ = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Point& position, float height, unsigned int jumps);
  JumpTo* clone() const override;
  JumpTo* reverse() const override;  // null
  // As in MoveTo, end_ reaches the inherited update only through delta_, which depends on where
  // the node stands at the start.
  void startWithTarget(Node* target) override;

 private:
  Point end_;
};

// A cubic curve whose first point is left out, being the node's own position at the start. Whether
// the points are offsets or absolute positions depends on the action that takes them.
struct BezierConfig {
  Point endPosition;
  Point controlPoint_1;
  Point controlPoint_2;
};

class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool initWithDuration(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;  // relative to the start position
  Point start_;
};

class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  BezierTo* reverse() const override;  // null
  // Turns the absolute points into the offsets that BezierBy::update expects: starting at (100,
  // 50), an end of (300, 50) becomes (200, 0) in config_. toConfig_ stays absolute, so a later
  // start from another place can convert afresh.
  void startWithTarget(Node* target) override;

 private:
  BezierConfig toConfig_;  // absolute
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  ScaleTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1, startY_ = 1;
  float endX_ = 1, endY_ = 1;
  float deltaX_ = 0, deltaY_ = 0;
};

// Adds no fields: its factors and its run state share those of ScaleTo, whose update it also
// inherits. A change to the meaning of those fields affects both classes.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool initWithDuration(float duration, float degrees);
  RotateTo* clone() const override;
  RotateTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float dst_ = 0;
  float start_ = 0;
  float diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool initWithDuration(float duration, float degrees);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float angle_ = 0;
  float start_ = 0;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool initWithDuration(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  FadeTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // Unsigned bytes, so a fade downwards needs a signed difference: from 200 to 50 is -150, which
  // must not be stored back into a uint8_t.
  uint8_t to_ = 255;
  uint8_t from_ = 255;
};

// Fades from 0 to 255, whatever the opacity at the start: a fade-in of a
// freshly made (opaque) node still shows it appearing.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  // Typed as FadeTo because FadeOut is a sibling, not a subclass, of FadeIn, and an overriding
  // return type must fit the class it is declared with.
  FadeTo* reverse() const override;  // FadeOut
  void startWithTarget(Node* target) override;
};

// Fades from 255 to 0, whatever the opacity at the start.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;  // FadeIn
  void startWithTarget(Node* target) override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  bool initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b);
  TintTo* clone() const override;
  TintTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_;
  Color3B from_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
  bool initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db);
  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // Signed and wider than a colour channel, so that a change can darken and a sum can pass the
  // channel's range: 200 + 100 is 300 here, where a uint8_t would wrap to 44.
  int16_t dr_ = 0, dg_ = 0, db_ = 0;
  int16_t fromR_ = 0, fromG_ = 0, fromB_ = 0;
};

// Toggles visibility `times` times over the duration; restores the original
// visibility when stopped.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, unsigned int times);
  bool initWithDuration(float duration, unsigned int times);
  Blink* clone() const override;
  Blink* reverse() const override;
  void startWithTarget(Node* target) override;
  // Reached when the blink runs to its end. The manager drops an action removed early without
  // calling stop, so the visibility is not restored in that case.
  void stop() override;
  void update(float t) override;

 private:
  unsigned int times_ = 1;
  bool originalVisible_ = true;
};

// Plays another interval action backwards in time.
class ReverseTime : public ActionInterval {
 public:
  static ReverseTime* create(FiniteTimeAction* action);
  ~ReverseTime() override;
  ReverseTime* clone() const override;
  ReverseTime* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  // Mirrors the time handed to the inner action: an outer t of 0.25 plays it at 0.75, so it begins
  // at its end state and finishes at its start.
  void update(float t) override;
  void markDetached() override;

 private:
  FiniteTimeAction* inner_ = nullptr;
};

// Runs an action on another node than the one it is started on.
class TargetedAction : public ActionInterval {
 public:
  static TargetedAction* create(Node* target, FiniteTimeAction* action);
  ~TargetedAction() override;
  TargetedAction* clone() const override;
  TargetedAction* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void markDetached() override;

 private:
  // The node the inner action works on. The manager files and retains this action under the node
  // it was started on, so pausing forced_ or removing its actions does not affect it, and the
  // manager does not keep forced_ alive on its behalf.
  Node* forced_ = nullptr;
  FiniteTimeAction* inner_ = nullptr;
};

}  // namespace engine
