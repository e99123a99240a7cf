/*
 * Sets up a transparent layer of window size that takes touches one by one, and claims a touch
 * that begins inside it while it is visible together with its parents.
 */
#include "UI/BaseLayer.h"

#include "engine/engine.h"

bool CBaseLayer::init() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0), win.width, win.height)) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  setContentSize(win);
  setAnchorPoint(engine::Point(0, 0));
  return true;
}

bool CBaseLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleInHierarchy()) return false;
  // Tested in the layer's own space, so the claimed area follows the layer when it is moved.
  const engine::Point p = convertTouchToNodeSpace(touch);
  const engine::Size& size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}
