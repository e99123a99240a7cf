/*
 * Checks the constant board tables against a second, plainer description of the board, 11 columns
 * by 17 rows stored row by row. The traits are tested for symmetry and fixed rows, the layout list
 * against the traits, and the railway masks against lines written out cell by cell. Cells are
 * compared one at a time, so a failure names the wrong cell or index.
 */
#include "ChessboardTables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ZedIdeDer {
namespace {

SMALL_POINT P(int x, int y) { return SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; }

// The railway lines, cell by cell.
struct LineCells {
  int bit;
  std::vector<SMALL_POINT> cells;
};

// Both ends are included, and the start must not exceed the end on either axis, or the result is
// empty. A straight line keeps one axis fixed.
std::vector<SMALL_POINT> Run(int x0, int y0, int x1, int y1) {
  std::vector<SMALL_POINT> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.push_back(P(x, y));
  return out;
}

std::vector<SMALL_POINT> Join(std::vector<SMALL_POINT> a, const std::vector<SMALL_POINT>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<LineCells>& Lines() {
  static const std::vector<LineCells> lines = {
      {1, Run(3, 1, 7, 1)},
      {2, Run(3, 3, 7, 3)},
      {3, Run(3, 5, 7, 5)},
      {4, Run(0, 6, 10, 6)},
      {5, Run(3, 8, 7, 8)},
      {6, Run(0, 10, 10, 10)},
      {7, Run(3, 11, 7, 11)},
      {8, Run(3, 13, 7, 13)},
      {9, Run(3, 15, 7, 15)},
      {10, Run(0, 6, 0, 10)},
      {11, Run(2, 6, 2, 10)},
      {12, Run(3, 1, 3, 15)},
      {13, Run(5, 6, 5, 10)},
      {14, Run(7, 1, 7, 15)},
      {15, Run(8, 6, 8, 10)},
      {16, Run(10, 6, 10, 10)},
      {17, Run(5, 1, 5, 5)},
      {18, Run(5, 11, 5, 15)},
      {20, Join(Run(3, 1, 3, 5), {P(2, 6), P(1, 6), P(0, 6)})},
      {21, Join(Run(7, 1, 7, 5), {P(8, 6), P(9, 6), P(10, 6)})},
      {22, Join({P(8, 10), P(9, 10), P(10, 10)}, Run(7, 11, 7, 15))},
      {23, Join({P(0, 10), P(1, 10), P(2, 10)}, Run(3, 11, 3, 15))},
      {25, Run(0, 8, 2, 8)},
      {26, Run(8, 8, 10, 8)},
  };
  return lines;
}

TEST(ChessboardTraits, LandAndSeaArePointSymmetricAndExclusive) {
  for (int y = 0; y <= 16; ++y) {
    for (int x = 0; x <= 10; ++x) {
      uint8_t t = CHESSBOARD_TRAITS[y * 11 + x];
      // The half turn takes (x, y) to (10 - x, 16 - y), so (3,0) at index 3 pairs with (7,16) at
      // index 183.
      uint8_t m = CHESSBOARD_TRAITS[(16 - y) * 11 + (10 - x)];
      EXPECT_EQ(t & (BOARD_LAND | BOARD_SEA | BOARD_HEADQUARTERS),
                m & (BOARD_LAND | BOARD_SEA | BOARD_HEADQUARTERS))
          << x << "," << y;
      EXPECT_NE(t & BOARD_LAND && t & BOARD_SEA, true) << x << "," << y;
      // A value of 0 is no cell at all, and headquarters need be neither land nor sea.
      if (t != 0 && !(t & BOARD_HEADQUARTERS)) {
        EXPECT_TRUE(t & (BOARD_LAND | BOARD_SEA)) << x << "," << y;
      }
    }
  }
}

TEST(ChessboardTraits, HeadquartersRowsAndCorners) {
  for (int x = 0; x <= 10; ++x) {
    // Exact equality also rules out any further trait bit in these two rows.
    uint8_t expected = (x >= 3 && x <= 7) ? BOARD_HEADQUARTERS : 0;
    EXPECT_EQ(CHESSBOARD_TRAITS[x], expected) << x;
    EXPECT_EQ(CHESSBOARD_TRAITS[16 * 11 + x], expected) << x;
  }
  EXPECT_EQ(TraitsAt(P(0, 1)), 0);
  EXPECT_EQ(TraitsAt(P(0, 5)), BOARD_LAND);
  EXPECT_EQ(TraitsAt(P(11, 0)), 0);  // outside reads as no cell
  // Unchecked, (0,17) would be index 187, one past the last cell.
  EXPECT_EQ(TraitsAt(P(0, 17)), 0);
}

TEST(LayoutPoints, ExactlyTheLayoutCellsInStringOrder) {
  std::set<int> listed;
  int land = 0, sea = 0;
  for (SMALL_POINT p : LAYOUT_POINTS) {
    // A repeated cell fails here; the loop further down then compares the list with the layout
    // trait in both directions.
    EXPECT_TRUE(listed.insert(CellIndex(p)).second);
    uint8_t t = TraitsAt(p);
    EXPECT_TRUE(t & BOARD_LAYOUT);
    land += (t & BOARD_LAND) != 0;
    sea += (t & BOARD_SEA) != 0;
  }
  EXPECT_EQ(land, 17);
  EXPECT_EQ(sea, 16);
  for (int i = 0; i < kCellCount; ++i)
    EXPECT_EQ(listed.count(i) == 1, (CHESSBOARD_TRAITS[i] & BOARD_LAYOUT) != 0) << i;
  // The order matters as well as the set: entries 0 and 4 are the ends of row 5, and entry 5
  // starts row 4.
  EXPECT_EQ(LAYOUT_POINTS[0], P(3, 5));
  EXPECT_EQ(LAYOUT_POINTS[4], P(7, 5));
  EXPECT_EQ(LAYOUT_POINTS[5], P(2, 4));
  EXPECT_EQ(LAYOUT_POINTS[32], P(8, 1));
}

TEST(ChessboardRailways, EveryMaskIsTheUnionOfItsLines) {
  uint32_t expected[kCellCount] = {};
  for (const LineCells& line : Lines())
    for (SMALL_POINT p : line.cells) expected[CellIndex(p)] |= 1u << line.bit;
  for (int i = 0; i < kCellCount; ++i) {
    EXPECT_EQ(CHESSBOARD_RAILWAYS[i], expected[i]) << "cell " << i % 11 << "," << i / 11;
    if (CHESSBOARD_RAILWAYS[i] != 0) {
      EXPECT_NE(CHESSBOARD_TRAITS[i], 0) << i;
    }
  }
  // Bits 0, 19, 24 and 27 to 31 belong to no line.
  const uint32_t unused = (1u << 0) | (1u << 19) | (1u << 24) | 0xF8000000u;
  for (uint32_t m : CHESSBOARD_RAILWAYS) EXPECT_EQ(m & unused, 0u);
}

TEST(ChessboardRailways, BentLinesTurnDiagonallyAndRowEightIsThreeLines) {
  EXPECT_FALSE(RailwaysAt(P(3, 6)) & (1u << 20));
  EXPECT_TRUE(RailwaysAt(P(2, 6)) & (1u << 20));
  EXPECT_EQ(RailwaysAt(P(2, 8)) & RailwaysAt(P(3, 8)) & ((1u << 25) | (1u << 5)), 0u);
  EXPECT_EQ(RailwaysAt(P(1, 8)) & RailwaysAt(P(4, 8)), 0u);
  EXPECT_EQ(RailwaysAt(P(7, 8)) & RailwaysAt(P(8, 8)) & ((1u << 26) | (1u << 5)), 0u);
}

TEST(ChessboardRailways, MirroredCellCarriesTheMirroredLine) {
  // Line bit -> the bit of its half-turned twin.
  const std::vector<std::pair<int, int>> twins = {{1, 9},   {2, 8},   {3, 7},   {4, 6},   {5, 5},
                                                  {10, 16}, {11, 15}, {12, 14}, {13, 13}, {17, 18},
                                                  {20, 22}, {21, 23}, {25, 26}};
  for (auto [a, b] : twins) {
    for (int i = 0; i < kCellCount; ++i) {
      int mirror = (16 - i / 11) * 11 + (10 - i % 11);
      EXPECT_EQ((CHESSBOARD_RAILWAYS[i] >> a) & 1, (CHESSBOARD_RAILWAYS[mirror] >> b) & 1)
          << a << " at " << i;
      EXPECT_EQ((CHESSBOARD_RAILWAYS[i] >> b) & 1, (CHESSBOARD_RAILWAYS[mirror] >> a) & 1)
          << b << " at " << i;
    }
  }
}

TEST(ChessRankWord, WordsOfRanks) {
  EXPECT_STREQ(ChessRankWord(1), "bomb");
  EXPECT_STREQ(ChessRankWord(9), "40");
  // Rank 15 has a word of its own, although 10 is already invalid.
  EXPECT_STREQ(ChessRankWord(15), "unknown");
  EXPECT_STREQ(ChessRankWord(0), "invalid");
  EXPECT_STREQ(ChessRankWord(10), "invalid");
}

}  // namespace
}  // namespace ZedIdeDer
