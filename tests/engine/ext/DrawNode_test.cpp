/*
 * Checks that a draw node keeps its shapes as data in call order, derives one bounding box from
 * them all, and drops them on clear. Polygons without enough usable points leave the list empty.
 */
#include "engine/DrawNode.h"
#include "engine/TestSupport.h"

#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Point;

class DrawNodeTest : public engine::test::EngineTest {};

TEST_F(DrawNodeTest, ShapesAreRecordedInOrderWithTheirBounds) {
  DrawNode* d = DrawNode::create();
  d->drawDot(Point(10, 10), 2, Color4F(1, 0, 0, 1));
  d->drawSegment(Point(0, 0), Point(50, 0), 1, Color4F(0, 1, 0, 1));
  const Point square[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  d->drawPolygon(square, 4, Color4F(0, 0, 1, 0.5f), 1, Color4F(1, 1, 1, 1));
  ASSERT_EQ(d->getShapes().size(), 3u);
  EXPECT_EQ(d->getShapes()[0].kind, DrawNode::ShapeKind::Dot);
  EXPECT_EQ(d->getShapes()[1].points[1], Point(50, 0));
  EXPECT_EQ(d->getShapes()[2].points.size(), 4u);
  EXPECT_EQ(d->getShapes()[2].fill, Color4F(0, 0, 1, 0.5f));
  // The segment's radius of 1 stretches x from -1 to 51, and the square's border of 1 raises the
  // top to 21, giving 52 by 22.
  EXPECT_EQ(d->getShapesBounds(), engine::Rect(-1, -1, 52, 22));
  d->clear();
  EXPECT_TRUE(d->getShapes().empty());
}

TEST_F(DrawNodeTest, PolygonOfFewerThanThreePointsIsRefused) {
  DrawNode* d = DrawNode::create();
  const Point two[] = {{0, 0}, {1, 1}};
  d->drawPolygon(two, 2, Color4F(), 0, Color4F());
  // A null array is refused even though its count of 5 would pass.
  d->drawPolygon(nullptr, 5, Color4F(), 0, Color4F());
  EXPECT_TRUE(d->getShapes().empty());
}

}  // namespace
