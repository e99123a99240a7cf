// The design resolution of the screen being shown, stretched to the window's
// aspect ratio so that nothing is cut off, and the screen orientation that goes
// with it (landscape when the design is wider than tall).
#pragma once

#include "engine/Types.h"

class LayoutTraits {
 public:
  // Sets the orientation (when w != h), the design size and its stretch, the
  // engine's design resolution, and recomputes the screen scale.
  void setDesignSizeAndSceenOrientation(float width, float height);

  // The pure part: the stretch of a w x h design to a frameWidth x frameHeight window.
  static void Stretch(float w, float h, float frameWidth, float frameHeight, float* scaleX, float* scaleY);

  // The same values as engine types, for the screens that place nodes with them.
  engine::Size designSize() const { return engine::Size(designWidth, designHeight); }
  engine::Size stretchedSize() const { return engine::Size(stretchedWidth, stretchedHeight); }
  engine::Point centerPoint() const { return engine::Point(centerX, centerY); }

  float scaleX = 1;
  float scaleY = 1;
  float designWidth = 0;
  float designHeight = 0;
  float stretchedWidth = 0;
  float stretchedHeight = 0;
  float centerX = 0;
  float centerY = 0;
};
