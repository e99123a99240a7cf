/*
 * Checks the legal-move counter against fixed totals for the opening, from red's side and from
 * black's. It then checks that the split by first move agrees with those totals. Each test fills
 * its own board through InitStone, because a new ChessRules holds no stones.
 */
#include "ChessMoveCount.h"

#include <gtest/gtest.h>

namespace CCHESS {
namespace {

TEST(LegalMoveCount, OpeningPositionMatchesTheKnownTotals) {
  ChessRules red;
  ASSERT_TRUE(red.InitStone(OpeningBoardList(), true));
  EXPECT_EQ(CountLegalMoves(red, 1), 44u);
  EXPECT_EQ(CountLegalMoves(red, 2), 1920u);
  EXPECT_EQ(CountLegalMoves(red, 3), 79666u);
}

TEST(LegalMoveCount, BlackSeesTheSameOpening) {
  ChessRules black;
  ASSERT_TRUE(black.InitStone(OpeningBoardList(), false));
  EXPECT_EQ(CountLegalMoves(black, 1), 44u);
  EXPECT_EQ(CountLegalMoves(black, 2), 1920u);
}

TEST(LegalMoveCount, DivideAtDepthOne) {
  ChessRules red;
  ASSERT_TRUE(red.InitStone(OpeningBoardList(), true));
  std::vector<DivideEntry> divide = DivideLegalMoves(red, 1);
  ASSERT_EQ(divide.size(), 44u);
  // Per stone type: chariots 4, horses 4, elephants 4, advisors 2, king 1,
  // cannons 24, soldiers 5.
  int perType[7] = {};
  for (const DivideEntry& e : divide) {
    EXPECT_EQ(e.count, 1u);
    // An entry names its stone only by slot, so the type is read from the board the split ran on,
    // which must still hold every stone in the same slot.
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
  ASSERT_TRUE(red.InitStone(OpeningBoardList(), true));
  uint64_t sum = 0;
  for (const DivideEntry& e : DivideLegalMoves(red, 2)) sum += e.count;
  EXPECT_EQ(sum, 1920u);
}

}  // namespace
}  // namespace CCHESS
