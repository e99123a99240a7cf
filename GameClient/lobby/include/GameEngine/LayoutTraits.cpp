#include "GameEngine/LayoutTraits.h"

#include "GameEngine/EnginePort.h"
#include "GameEngine/IGameEngine.h"
#include "util/MyLog.h"

void LayoutTraits::Stretch(float w, float h, float frameWidth, float frameHeight, float* scaleX,
                           float* scaleY) {
  float r = frameHeight > 0 ? frameWidth / frameHeight : 0;
  if (h > 0 && w > 0 && r > w / h) {
    *scaleX = r * h / w;
    *scaleY = 1;
  } else if (r > 0 && h > 0) {
    *scaleX = 1;
    *scaleY = (w / r) / h;
  } else {
    *scaleX = 1;
    *scaleY = 1;
  }
}

void LayoutTraits::setDesignSizeAndSceenOrientation(float width, float height) {
  if (width <= 0 || height <= 0) {
    MyLog("LAYOUT", "assertion failed: design size %gx%g is not positive", width, height);
  }
  if (width != height) IGameEngine::shareGameEngine()->ChangeSceenOrientation(width > height);
  designWidth = width;
  designHeight = height;
  float fw = 0, fh = 0;
  gameengine::port::FrameSize(&fw, &fh);
  Stretch(width, height, fw, fh, &scaleX, &scaleY);
  stretchedWidth = scaleX * width;
  stretchedHeight = scaleY * height;
  centerX = stretchedWidth / 2;
  centerY = stretchedHeight / 2;
  gameengine::port::SetDesignResolution(stretchedWidth, stretchedHeight, 1);
  IGameEngine::shareGameEngine()->RecalcScreenScale();
}
