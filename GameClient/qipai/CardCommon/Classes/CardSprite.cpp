/*
 * Builds a card sprite from its picture and ties the selected state to its height. The shadow is a
 * child node made by initWithCard, which must succeed before the shadow methods are called.
 */
#include "CardSprite.h"
#include "engine/Log.h"

bool CCardSprite::initWithCard(uint8_t card, const std::string& image) {
  if (!initWithFile(image)) return false;
  m_card = card;
  m_sortKey = card;
  const engine::Size size = getContentSize();
  m_shadow = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), size.width, size.height);
  m_shadow->setVisible(false);
  addChild(m_shadow);
  return true;
}

float CCardSprite::GetSelectYPos() const { return getScaleY() * 150.0f * 0.15f; }

bool CCardSprite::SetIsSelect(bool selected) {
  // Selecting a card twice would otherwise lift it twice, and one deselection would not bring it
  // down.
  if (selected == m_selected) return false;
  const float distance = GetSelectYPos();
  engine::log("Poker Move dis = %f", distance);
  m_selected = selected;
  setPositionY(getPositionY() + (selected ? distance : -distance));
  return true;
}

engine::Rect CCardSprite::rect() const {
  const engine::Size size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height);
}

bool CCardSprite::IsTouchInside(const engine::Point& point) const {
  // Converting the point into the card's own space lets the unscaled content size serve at any
  // scale or position.
  return rect().containsPoint(convertToNodeSpace(point));
}

void CCardSprite::showShadow() { m_shadow->setVisible(true); }
void CCardSprite::hideShadow() { m_shadow->setVisible(false); }
bool CCardSprite::isShadowShown() const { return m_shadow->isVisible(); }
