/*
 * Turns a touch sequence into a click or a cancelled press. m_bPressed carries the state between
 * the handlers: a touch that begins inside sets it, a long move clears it, and the end clicks only
 * if it is still set. A derived class must have initWithPicture succeed first, as the handlers use
 * m_pPicture unchecked.
 */
#include "PressableItem.h"

#include <cmath>

bool CPressableItem::initWithPicture(const char* file, Axis axis, float cancelDistance) {
  if (!engine::LayerColor::init()) return false;
  m_pPicture = engine::Sprite::create(file);
  if (!m_pPicture) return false;
  m_axis = axis;
  m_fCancelDistance = cancelDistance;
  const engine::Size size = m_pPicture->getContentSize();
  setContentSize(size);
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  m_pPicture->setPosition(engine::Point(size.width / 2, size.height / 2));
  addChild(m_pPicture);
  setTouchMode(engine::TouchMode::OneByOne);
  setSwallowsTouches(false);
  setTouchEnabled(true);
  return true;
}

bool CPressableItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleInHierarchy()) return false;
  const engine::Point p = convertTouchToNodeSpace(touch);
  const engine::Size size = getContentSize();
  if (!engine::Rect(0, 0, size.width, size.height).containsPoint(p)) return false;
  m_pPicture->setScale(0.95f);
  m_bPressed = true;
  return true;
}

void CPressableItem::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!m_bPressed) return;
  const engine::Point moved = touch->getLocation() - touch->getStartLocation();
  // Measured from the start of the touch, on the list's axis only: with Horizontal and 20, moving
  // 25 sideways cancels, 25 upwards does not.
  const float distance = m_axis == Horizontal ? moved.x : moved.y;
  if (std::fabs(distance) > m_fCancelDistance) cancelPress();
}

void CPressableItem::onTouchEnded(engine::Touch*, engine::Event*) {
  const bool click = m_bPressed;
  // Reset before onClick, so nothing of the item is used after a handler that may remove it.
  cancelPress();
  if (click) onClick();
}

void CPressableItem::onTouchCancelled(engine::Touch*, engine::Event*) { cancelPress(); }

void CPressableItem::cancelPress() {
  m_pPicture->setScale(1);
  m_bPressed = false;
}
