// Easing: wraps an interval action and remaps its time t in [0, 1].
// Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic overshoot
// in between.
#pragma once

#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  bool initWithAction(ActionInterval* action);
  ActionInterval* getInnerAction() const { return inner_; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void markDetached() override;
  // The curve; t in [0, 1].
  virtual float ease(float t) const = 0;
  ActionEase* clone() const override = 0;
  ActionEase* reverse() const override = 0;

 protected:
  ActionInterval* inner_ = nullptr;
};

// Declares an easing class with create(action) and its curve.
#define ENGINE_DECLARE_EASE(Name)                \
  class Name : public ActionEase {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    float ease(float t) const override;          \
    Name* clone() const override;                \
    ActionEase* reverse() const override;        \
  };

// Declares an easing class with a parameter (rate, period).
#define ENGINE_DECLARE_EASE_PARAM(Name, Param, Default)             \
  class Name : public ActionEase {                                  \
   public:                                                          \
    static Name* create(ActionInterval* action, float p = Default); \
    float ease(float t) const override;                             \
    Name* clone() const override;                                   \
    ActionEase* reverse() const override;                           \
    float get##Param() const { return param_; }                     \
    void set##Param(float p) { param_ = p; }                        \
                                                                    \
   private:                                                         \
    float param_ = Default;                                         \
  };

ENGINE_DECLARE_EASE_PARAM(EaseIn, Rate, 2.0f)
ENGINE_DECLARE_EASE_PARAM(EaseOut, Rate, 2.0f)
ENGINE_DECLARE_EASE_PARAM(EaseInOut, Rate, 2.0f)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE_PARAM(EaseElasticIn, Period, 0.3f)
ENGINE_DECLARE_EASE_PARAM(EaseElasticOut, Period, 0.3f)
ENGINE_DECLARE_EASE_PARAM(EaseElasticInOut, Period, 0.3f)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)

// The curves on their own, for code that eases values by hand.
namespace easing {
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
}  // namespace easing

}  // namespace engine
