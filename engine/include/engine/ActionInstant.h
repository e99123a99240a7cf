// Instant actions: done in the first step.
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  ActionInstant* reverse() const override;  // Hide
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  ActionInstant* reverse() const override;  // Show
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;
  void update(float t) override;
};

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

// Flips a sprite (no effect on other nodes).
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flip);
  FlipX* clone() const override;
  FlipX* reverse() const override;
  void update(float t) override;

 private:
  bool flip_ = false;
};

class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flip);
  FlipY* clone() const override;
  FlipY* reverse() const override;
  void update(float t) override;

 private:
  bool flip_ = false;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Point& position);
  Place* clone() const override;
  ActionInstant* reverse() const override;  // null
  void update(float t) override;

 private:
  Point position_;
};

// Calls a member function of a target (retained by the action until it is
// freed) or a callable.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(Ref* target, SEL_CallFunc selector);
  static CallFunc* create(const std::function<void()>& callback);
  ~CallFunc() override;
  CallFunc* clone() const override;
  CallFunc* reverse() const override;  // a copy
  void update(float t) override;
  Ref* getTargetCallback() const { return selectorTarget_; }

 protected:
  virtual void execute();
  Ref* selectorTarget_ = nullptr;
  SEL_CallFunc selector_ = nullptr;
  std::function<void()> callback_;
};

// Calls with the node the action runs on.
class CallFuncN : public CallFunc {
 public:
  static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
  static CallFuncN* create(const std::function<void(Node*)>& callback);
  CallFuncN* clone() const override;

 protected:
  void execute() override;
  SEL_CallFuncN selectorN_ = nullptr;
  std::function<void(Node*)> callbackN_;
};

// Calls with the node and a user pointer.
class CallFuncND : public CallFunc {
 public:
  static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
  CallFuncND* clone() const override;

 protected:
  void execute() override;
  SEL_CallFuncND selectorND_ = nullptr;
  void* data_ = nullptr;
};

}  // namespace engine
