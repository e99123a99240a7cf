/*
 * Exercises the values behind the settlement screen: the fan line, the score texts, the tiles of
 * the shown hand and the marks given to chairs. Each test passes plain values in and compares what
 * comes back, so no scene or table is set up.
 */
#include "MJSettle.h"

#include <gtest/gtest.h>

using namespace MJCore;

TEST(MJSettle, FanLineBreaksAfterEveryFifthItem) {
  EXPECT_EQ(FanLine({"a", "b"}), "ab");
  EXPECT_EQ(FanLine({"1", "2", "3", "4", "5", "6", "7"}), "12345\n67");
  EXPECT_EQ(FanLine({}), "");
}

TEST(MJSettle, ScoreTexts) {
  EXPECT_EQ(ScoreText(0), "0");
  EXPECT_EQ(ScoreText(5), "+5");
  EXPECT_EQ(ScoreText(-12), "-12");
}

// The result is ordered by the tile shown, so a wild tile stands where its substitute belongs:
// 0x11, 0x13, 0x21, 0x27. The winning tile 0x22 is kept last, although it is lower than 0x27.
TEST(MJSettle, WildTilesShowTheirSubstitutesFromTheEnd) {
  // Wild 0x05; two wild tiles with substitutes {0x13, 0x27}.
  auto tiles =
      SettlementHand(std::string("\x05\x21\x05\x11", 4), 0x22, 0x05, true, std::string("\x13\x27", 2));
  ASSERT_EQ(tiles.size(), 5u);
  EXPECT_EQ(tiles[0].tile, 0x11);
  EXPECT_EQ(tiles[1].tile, 0x13);
  EXPECT_TRUE(tiles[1].wild);
  EXPECT_EQ(tiles[2].tile, 0x21);
  EXPECT_EQ(tiles[3].tile, 0x27);
  EXPECT_TRUE(tiles[3].wild);
  EXPECT_EQ(tiles[4].tile, 0x22);
  EXPECT_FALSE(tiles[4].wild);
}

// One substitute serves three wild tiles: one shows 0x13, the others stay 0x05 and keep their wild
// flag. In the second call a winning tile of 0 adds no entry, so two tiles give two.
TEST(MJSettle, SpentSubstitutesShowTheWildTileAndRuleSetsWithoutWildSubstituteNothing) {
  auto spent = SettlementHand(std::string("\x05\x05", 2), 0x05, 0x05, true, "\x13");
  ASSERT_EQ(spent.size(), 3u);
  EXPECT_EQ(spent[0].tile, 0x05);
  EXPECT_TRUE(spent[0].wild);
  EXPECT_EQ(spent[1].tile, 0x13);
  EXPECT_EQ(spent[2].tile, 0x05);
  EXPECT_TRUE(spent[2].wild);
  auto plain = SettlementHand(std::string("\x05\x01", 2), 0, 0x05, false, "\x13");
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].tile, 0x01);
  EXPECT_FALSE(plain[1].wild);
}

// Marks come out as winners, discarder, banker, here chairs 3, 1 and 2.
TEST(MJSettle, MarksGoOnlyToChairsOfTheTable) {
  GameEnd end;
  end.kind = kWonOnDiscard;
  end.banker = 2;
  end.discarder = 1;
  end.winners.push_back({3, {}, "", 0});
  auto marks = SettlementMarks(end, {});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].mark, kMarkHu);
  EXPECT_EQ(marks[0].chair, 3);
  EXPECT_EQ(marks[1].mark, kMarkFangHu);
  EXPECT_EQ(marks[2].mark, kMarkZhuang);

  // Chairs 7 and -1 get no mark, and a self-drawn win ignores the discarder field, which still
  // holds 1.
  GameEnd hostile = end;
  hostile.kind = kSelfDrawn;
  hostile.banker = 7;
  hostile.winners[0].chair = -1;
  EXPECT_TRUE(SettlementMarks(hostile, {}).empty());

  GameEnd drawn;
  drawn.banker = 0;
  auto only = SettlementMarks(drawn, {});
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].mark, kMarkZhuang);
  EXPECT_EQ(MarkX(kMarkZhuang), 487);
}
