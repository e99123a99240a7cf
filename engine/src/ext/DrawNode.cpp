/*
 * Records dots, segments and polygons in call order as Shape entries, from which the bounds and
 * the debug description are worked out.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace engine {

void DrawNode::drawDot(const Point& pos, float radius, const Color4F& color) {
  // A dot has no separate border, so its one colour goes into both colour fields.
  shapes_.push_back(Shape{ShapeKind::Dot, {pos}, radius, color, color});
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
  shapes_.push_back(Shape{ShapeKind::Segment, {from, to}, radius, color, color});
}

void DrawNode::drawPolygon(const Point* verts, unsigned int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
  if (verts == nullptr || count < 3) {
    log("DrawNode::drawPolygon: %u vertices, need 3 or more", count);
    return;
  }
  // The vertices are copied, so the caller's array may go afterwards. The border width is kept in
  // the radius field, and so the bounds widen by all of it.
  shapes_.push_back(Shape{ShapeKind::Polygon, std::vector<Point>(verts, verts + count), borderWidth,
                          fillColor, borderColor});
}

Rect DrawNode::getShapesBounds() const {
  if (shapes_.empty()) return Rect();
  // The limits start reversed so that the first point replaces all four. A single dot at (10,10)
  // with radius 2 gives the rectangle (8,8) sized 4 by 4.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Shape& s : shapes_) {
    for (const Point& p : s.points) {
      minX = std::min(minX, p.x - s.radius);
      minY = std::min(minY, p.y - s.radius);
      maxX = std::max(maxX, p.x + s.radius);
      maxY = std::max(maxY, p.y + s.radius);
    }
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

void DrawNode::describeExtra(std::string& out) const {
  char buf[48];
  std::snprintf(buf, sizeof(buf), " shapes=%zu", shapes_.size());
  out += buf;
}

}  // namespace engine
