/*
 * Interval action that moves a radius and two angles linearly from their start values by fixed
 * deltas; update() recomputes all three from t, so no error builds up between frames.
 */
#include "engine/OrbitCamera.h"

#include <cmath>

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
  return createWith<OrbitCamera>(
      static_cast<bool (OrbitCamera::*)(float, float, float, float, float, float, float)>(
          &OrbitCamera::initWithDuration),
      duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
  if (!ActionInterval::initWithDuration(duration)) return false;
  startRadius_ = radius_ = radius;
  deltaRadius_ = deltaRadius;
  startZ_ = angleZ_ = angleZ;
  deltaZ_ = deltaAngleZ;
  startX_ = angleX_ = angleX;
  deltaX_ = deltaAngleX;
  return true;
}

OrbitCamera* OrbitCamera::clone() const {
  return create(duration_, startRadius_, deltaRadius_, startZ_, deltaZ_, startX_, deltaX_);
}

// Starts where this action ends and negates the deltas: radius 10 with delta 5 becomes 15 with
// delta -5.
OrbitCamera* OrbitCamera::reverse() const {
  return create(duration_, startRadius_ + deltaRadius_, -deltaRadius_, startZ_ + deltaZ_, -deltaZ_,
                startX_ + deltaX_, -deltaX_);
}

void OrbitCamera::update(float t) {
  radius_ = startRadius_ + deltaRadius_ * t;
  angleZ_ = startZ_ + deltaZ_ * t;
  angleX_ = startX_ + deltaX_ * t;
}

// True when angleZ_ is an odd multiple of 90 degrees, within 0.001. Both -90 and 270 leave 90
// after fabs() and fmod(); 180 leaves 0.
bool OrbitCamera::isEdgeOn() const {
  const float r = std::fmod(std::fabs(angleZ_), 180.0f);
  return std::fabs(r - 90.0f) < 1e-3f;
}

}  // namespace engine
