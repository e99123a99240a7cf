#pragma once
// A sprite shown in part: radially (a clock hand sweeping from the top) or as
// a bar growing from the midpoint along the bar change rate. Headless, the
// percentage, the kind and the direction are the state; the sprite is kept
// (retained, not a child) and its content size is the timer's.
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);

  Type getType() const { return type_; }
  void setType(Type type) { type_ = type; }
  // Clamped to [0, 100].
  float getPercentage() const { return percentage_; }
  void setPercentage(float percentage);
  Sprite* getSprite() const { return sprite_; }
  void setSprite(Sprite* sprite);
  // Radial only: counter-clockwise when reversed.
  bool isReverseDirection() const { return reverseDirection_; }
  void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
  void setReverseProgress(bool reverse) { reverseDirection_ = reverse; }
  // Radial: the centre of the sweep; bar: where the bar grows from.
  const Point& getMidpoint() const { return midpoint_; }
  void setMidpoint(const Point& p);
  const Point& getBarChangeRate() const { return barChangeRate_; }
  void setBarChangeRate(const Point& rate) { barChangeRate_ = rate; }

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;

  const char* typeName() const override { return "ProgressTimer"; }
  void describeExtra(std::string& out) const override;

 private:
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  Sprite* sprite_ = nullptr;
  bool reverseDirection_ = false;
  Point midpoint_{0.5f, 0.5f};
  Point barChangeRate_{1, 1};
};

// Runs a timer's percentage to a value. A timer standing at 100 starts from
// 0, so that the same action can repeat a full sweep.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  bool initWithDuration(float duration, float percent);
  ProgressTo* clone() const override;
  ProgressTo* reverse() const override;  // null: not reversible
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float to_ = 0;
  float from_ = 0;
};

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool initWithDuration(float duration, float fromPercentage, float toPercentage);
  ProgressFromTo* clone() const override;
  ProgressFromTo* reverse() const override;
  void update(float t) override;

 private:
  float from_ = 0;
  float to_ = 0;
};

}  // namespace engine
