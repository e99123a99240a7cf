#pragma once
// A node that records primitive shapes (dots, segments, polygons) in its own
// coordinates instead of drawing them. Tests read the list back.
#include <vector>

#include "engine/Color4F.h"
#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
 public:
  enum class ShapeKind { Dot, Segment, Polygon };
  struct Shape {
    ShapeKind kind;
    std::vector<Point> points;  // dot: centre; segment: from, to; polygon: vertices
    float radius = 0;           // dot radius, segment half-width, polygon border width
    Color4F fill;
    Color4F border;
  };

  ENGINE_CREATE_FUNC(DrawNode)

  void drawDot(const Point& pos, float radius, const Color4F& color);
  void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
  // REQUIRES: verts holds count points. A polygon of fewer than three
  // vertices is refused (logged) and not recorded.
  void drawPolygon(const Point* verts, unsigned int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void clear() { shapes_.clear(); }

  const std::vector<Shape>& getShapes() const { return shapes_; }
  // Bounding box of every recorded point (radii included), in node space.
  Rect getShapesBounds() const;

  void setBlendFunc(const BlendFunc& f) { blend_ = f; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  const char* typeName() const override { return "DrawNode"; }
  void describeExtra(std::string& out) const override;

 private:
  std::vector<Shape> shapes_;
  BlendFunc blend_;
};

}  // namespace engine
