/*
 * Small helpers that create a sprite or label, place it and attach it to a parent in one call,
 * plus a rectangle hit test. The parent keeps the new node, and the returned pointer is for
 * further changes only.
 */
#include "TYGScreen.h"

namespace TYG {

engine::Sprite* AddSprite(engine::Node* parent, const char* file, const engine::Point& at,
                          const engine::Point& anchor, int z) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

engine::LabelTTF* AddLabel(engine::Node* parent, const std::string& text, float fontSize,
                           const engine::Point& at, const engine::Point& anchor, int z) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", fontSize);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, z);
  return label;
}

// The rectangle ignores the node's scale and uses its position within its parent, so the point
// must be in that same space. A 100 by 40 node at (200, 100) with anchor (0.5, 0.5) covers x 150
// to 250 and y 80 to 120.
bool HitRect(const engine::Node* node, const engine::Point& point, const engine::Point& anchor) {
  if (!node) return false;
  const engine::Size size = node->getContentSize();
  const engine::Point at = node->getPosition();
  const engine::Rect rect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width,
                          size.height);
  return rect.containsPoint(point);
}

}  // namespace TYG
