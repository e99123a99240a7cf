/*
 * Sizes a scene to the window and centres its anchor, which positioning ignores.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
  anchorPoint_ = Point(0.5f, 0.5f);
  ignoreAnchorPointForPosition_ = true;
}

bool Scene::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
