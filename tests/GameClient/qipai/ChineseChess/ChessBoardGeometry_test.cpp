/*
 * Checks the board's geometry at a window of 720 by 1280: where stones and points lie, and how a
 * touch is turned back into a column and row.
 */
#include "ChessBoardGeometry.h"

#include <gtest/gtest.h>

namespace CCHESS {
namespace {

TEST(BoardGeometry, StoneAndPointCentres) {
  EXPECT_EQ(StoneRealX(720, 0), 60);
  // Columns lie 76 units apart, 60 + 8 * 76 = 668, and rows 70 apart, 320 + 9 * 70 = 950.
  EXPECT_EQ(StoneRealX(720, 8), 668);
  EXPECT_EQ(StoneRealY(1280, 0), 320);
  EXPECT_EQ(StoneRealY(1280, 9), 950);
  EXPECT_EQ(StoneRealX(721, 0), 60);  // cut to whole units
  EXPECT_FLOAT_EQ(PointCentreX(721, 0), 57.5f);
  EXPECT_FLOAT_EQ(PointCentreY(1280, 9), 952.0f);
}

TEST(BoardGeometry, TouchFindsThePointWithinReach) {
  int x = -1, y = -1;
  ASSERT_TRUE(CheckTouchPositionStone(720, 1280, PointCentreX(720, 3), PointCentreY(1280, 7), x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 7);
  // The reach is exclusive: 34.9 units off still hits.
  ASSERT_TRUE(CheckTouchPositionStone(720, 1280, PointCentreX(720, 0) - 34.9f, PointCentreY(1280, 0), x, y));
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(CheckTouchPositionStone(720, 1280, PointCentreX(720, 0) - 35.0f, PointCentreY(1280, 0), x, y));
  // Between two columns (38 units from each) no point is under the touch.
  EXPECT_FALSE(CheckTouchPositionStone(720, 1280, PointCentreX(720, 0) + 38, PointCentreY(1280, 0), x, y));
}

}  // namespace
}  // namespace CCHESS
