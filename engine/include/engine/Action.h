// Actions: timed changes of a node, run by the ActionManager.
//
// The manager steps every running action once per frame with the frame's dt.
// An interval action accumulates elapsed time from 0 at its start and calls
// update(t) with t = elapsed / duration clamped to [0, 1] (t = 1 at once for
// a zero duration); it is done when elapsed reaches its duration. An instant
// action does its work in its first step. An action started during a frame
// gets its first step in the next frame, so an action of d seconds started
// before `Director::advance(d)` has finished when that call returns.
// `clone` gives a fresh autoreleased copy; `reverse` an autoreleased reversed
// copy, or null (with a log line) for kinds that cannot be reversed.
#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidActionTag = -1;
  ~Action() override;

  virtual Action* clone() const = 0;
  virtual Action* reverse() const;
  virtual bool isDone() const;
  virtual void startWithTarget(Node* target);
  virtual void stop();
  virtual void step(float dt);
  // t in [0, 1] (easing may overshoot).
  void update(float t) override;

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Set by the manager when the action is removed before it finished; a
  // composite action passes it to its parts and stops walking its steps once
  // it is set.
  virtual void markDetached() { detached_ = true; }
  bool isDetached() const { return detached_; }
  // Whether the action manager runs it now (an action runs on one node at a
  // time; run a clone on another).
  bool isRunningInManager() const { return inManager_; }
  void setRunningInManager(bool running) { inManager_ = running; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidActionTag;
  bool detached_ = false;
  bool inManager_ = false;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override;

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  float getElapsed() const { return static_cast<float>(elapsed_); }
  bool isDone() const override;
  void step(float dt) override;
  void startWithTarget(Node* target) override;
  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override;

 protected:
  double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void step(float dt) override;
  void startWithTarget(Node* target) override;
  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override;

 protected:
  bool done_ = false;
};

// Runs an interval action at a changeable speed factor.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  ~Speed() override;
  bool initWithAction(ActionInterval* action, float speed);
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  ActionInterval* getInnerAction() const { return inner_; }
  void setInnerAction(ActionInterval* action);
  Speed* clone() const override;
  Speed* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  void markDetached() override;

 private:
  ActionInterval* inner_ = nullptr;
  float speed_ = 1;
};

// Tolerance of time comparisons: frame times are sums of float steps.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace engine
