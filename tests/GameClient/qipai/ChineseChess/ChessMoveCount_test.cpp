#include "ChessMoveCount.h"

#include <gtest/gtest.h>

namespace CCHESS {
namespace {

std::vector<int> Opening() {
  std::vector<int> list(90, 100);
  const int back[9] = {5, 4, 3, 2, 1, 2, 3, 4, 5};
  for (int x = 0; x < 9; ++x) {
    list[x] = back[x] + 10;
    list[81 + x] = back[x];
  }
  list[2 * 9 + 1] = list[2 * 9 + 7] = 16;
  list[7 * 9 + 1] = list[7 * 9 + 7] = 6;
  for (int x = 0; x < 9; x += 2) {
    list[3 * 9 + x] = 17;
    list[6 * 9 + x] = 7;
  }
  return list;
}

TEST(LegalMoveCount, OpeningPositionMatchesTheKnownTotals) {
  ChessRules red;
  ASSERT_TRUE(red.InitStone(Opening(), true));
  EXPECT_EQ(CountLegalMoves(red, 1), 44u);
  EXPECT_EQ(CountLegalMoves(red, 2), 1920u);
  EXPECT_EQ(CountLegalMoves(red, 3), 79666u);
}

TEST(LegalMoveCount, BlackSeesTheSameOpening) {
  ChessRules black;
  ASSERT_TRUE(black.InitStone(Opening(), false));
  EXPECT_EQ(CountLegalMoves(black, 1), 44u);
  EXPECT_EQ(CountLegalMoves(black, 2), 1920u);
}

TEST(LegalMoveCount, DivideAtDepthOne) {
  ChessRules red;
  ASSERT_TRUE(red.InitStone(Opening(), true));
  std::vector<DivideEntry> divide = DivideLegalMoves(red, 1);
  ASSERT_EQ(divide.size(), 44u);
  // Per stone type: chariots 4, horses 4, elephants 4, advisors 2, king 1,
  // cannons 24, soldiers 5.
  int perType[7] = {};
  for (const DivideEntry& e : divide) {
    EXPECT_EQ(e.count, 1u);
    ++perType[red.GetSlot(e.move.slot)->type];
  }
  EXPECT_EQ(perType[STONE_JIANG], 1);
  EXPECT_EQ(perType[STONE_SHI], 2);
  EXPECT_EQ(perType[STONE_XIANG], 4);
  EXPECT_EQ(perType[STONE_MA], 4);
  EXPECT_EQ(perType[STONE_JU], 4);
  EXPECT_EQ(perType[STONE_PAO], 24);
  EXPECT_EQ(perType[STONE_BING], 5);
}

TEST(LegalMoveCount, DivideAtDepthTwoSumsToTheTotal) {
  ChessRules red;
  ASSERT_TRUE(red.InitStone(Opening(), true));
  uint64_t sum = 0;
  for (const DivideEntry& e : DivideLegalMoves(red, 2)) sum += e.count;
  EXPECT_EQ(sum, 1920u);
}

}  // namespace
}  // namespace CCHESS
