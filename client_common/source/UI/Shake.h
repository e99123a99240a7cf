// CShake: jitters its target around the position it had at the start, with a
// fresh random offset in [-sx, sx) x [-sy, sy) on every step (Kestov::RandomDraw), and
// puts it back exactly there when the action stops.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Types.h"

class CShake : public engine::ActionInterval {
 public:
  static CShake* create(float duration, float strength);
  static CShake* create(float duration, float strengthX, float strengthY);

  bool initWithDuration(float duration, float strengthX, float strengthY);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;
  CShake* clone() const override;

 private:
  engine::Point m_startPosition;
  float m_strengthX = 0;
  float m_strengthY = 0;
};
