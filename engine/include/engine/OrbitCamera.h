#pragma once
// Turns a node's camera about its centre: the radius and the angles about
// the z axis (from the viewer's axis towards x) and the x axis (elevation)
// run from their start values by their deltas over the duration, linearly.
// The card flips use it (edge-on at a z angle of -90). Headless, the camera
// is the action's state: the current radius and angles can be read while it
// runs and after it ends; the node itself does not change.
#include "engine/ActionInterval.h"

namespace engine {

class OrbitCamera : public ActionInterval {
 public:
  static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX);
  bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                        float angleX, float deltaAngleX);
  OrbitCamera* clone() const override;
  OrbitCamera* reverse() const override;  // runs the same orbit backwards
  void update(float t) override;

  float getRadius() const { return radius_; }
  float getAngleZ() const { return angleZ_; }
  float getAngleX() const { return angleX_; }
  // Seen edge-on: the z angle is an odd multiple of 90 degrees.
  bool isEdgeOn() const;

 private:
  float startRadius_ = 0, deltaRadius_ = 0, startZ_ = 0, deltaZ_ = 0, startX_ = 0, deltaX_ = 0;
  float radius_ = 0, angleZ_ = 0, angleX_ = 0;
};

}  // namespace engine
