/*
 * Checks how the HDMJ game-end message becomes the shared settlement record and what is then read
 * from it. Apart from the fan names, each test fills a message, passes it through HDMJ::Decode and
 * looks at the record, at its fan line or at the seat marks worked out from it. The cases lean
 * towards odd input: several winners, none at all, a winner in a drawn game, and lists shorter
 * than the table. No table or client is needed.
 */
#include "HDMJRules.h"

#include <gtest/gtest.h>

#include "MJSettle.h"

namespace {

// The hand and winning tile are the same for every winner, as the tests vary only the chair and
// the fan numbers.
trelon::HDMJ_WINNER_INFO Winner(int chair, std::vector<int> fans) {
  trelon::HDMJ_WINNER_INFO w;
  w.chair = chair;
  w.hand = "\x11\x11";
  w.winTile = 0x23;
  for (int f : fans) w.fans.Get().push_back(f);
  return w;
}

}  // namespace

TEST(HDMJRules, FanNames) {
  const struct {
    int fan;
    const char* name;
  } kCases[] = {{0, "自摸2番"},
                {1, "点炮2番"},
                {2, "庄2番"},
                {3, "屁胡1番"},
                {4, "七对2番"},
                {5, "豪华七对4番"},
                {6, "超豪华七对8番"},
                {7, "清一色2番"},
                {8, "清一色一条龙4番"},
                {9, "抢杠胡2番"},
                {10, "杠上开花2番"},
                {11, ""},
                {-1, ""}};
  // Compares the text, not the pointers. A number outside 0 to 10 gives an empty string rather
  // than null.
  for (const auto& c : kCases) EXPECT_STREQ(HDMJ::GetFanTypeName(c.fan), c.name) << c.fan;
}

TEST(HDMJRules, FanLinesBySeveralWinners) {
  const struct {
    int winners;
    const char* line;
  } kCases[] = {{1, "点炮2番   屁胡1番   "},
                {2, "一炮双响   点炮2番   屁胡1番   "},
                {3, "一炮三响   点炮2番   屁胡1番   "}};
  for (const auto& c : kCases) {
    trelon::MSG_HDMJ_GAMEEND m;
    m.kind = 1;
    m.winners.Get().push_back(Winner(1, {1, 3}));
    // With three winners this adds chairs 2 and 3, each with fan 7. Its name must not turn up in
    // the line.
    for (int i = 1; i < c.winners; ++i)
      m.winners.Get().push_back(Winner(1 + i, {7}));  // only the first's fans
    MJCore::GameEnd e = HDMJ::Decode(m);
    // The prefix depends on the number of winners, while the fans listed are the first winner's.
    EXPECT_EQ(MJCore::FanLine(e.fanItems), c.line) << c.winners;
    EXPECT_EQ(e.winners.size(), static_cast<size_t>(c.winners));
    EXPECT_EQ(e.WinnerChair(), 1);
  }
}

TEST(HDMJRules, EveryWinnerGetsTheHuMarkTheDiscarderTheFangHuMark) {
  trelon::MSG_HDMJ_GAMEEND m;
  m.kind = 1;
  m.banker = 0;
  m.discarder = 3;
  m.winners.Get().push_back(Winner(1, {}));
  m.winners.Get().push_back(Winner(2, {}));
  std::vector<MJCore::MarkPlace> marks = MJCore::SettlementMarks(HDMJ::Decode(m), HDMJ::Traits().marks);
  // Two winners, one discarder and the banker make four marks, and they come in that order.
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].mark, MJCore::kMarkHu);
  EXPECT_EQ(marks[0].chair, 1);
  EXPECT_EQ(marks[1].mark, MJCore::kMarkHu);
  EXPECT_EQ(marks[1].chair, 2);
  EXPECT_EQ(marks[2].mark, MJCore::kMarkFangHu);
  EXPECT_EQ(marks[2].chair, 3);
  EXPECT_EQ(marks[3].mark, MJCore::kMarkZhuang);
}

TEST(HDMJRules, AWonGameWithoutWinnersReadsNoFirstWinner) {
  trelon::MSG_HDMJ_GAMEEND m;
  m.kind = 2;
  m.banker = 1;
  MJCore::GameEnd e = HDMJ::Decode(m);
  // The winner may be missing even though the kind is not a draw, so callers must check the
  // pointer before using it.
  EXPECT_EQ(e.FirstWinner(), nullptr);
  EXPECT_TRUE(e.fanItems.empty());
  EXPECT_FALSE(e.LocalWon(0));
  for (const MJCore::MarkPlace& mark : MJCore::SettlementMarks(e, HDMJ::Traits().marks))
    EXPECT_EQ(mark.mark, MJCore::kMarkZhuang);  // no ZiMo mark without a winner
}

TEST(HDMJRules, ADrawnGameOpensNoHandWhateverTheListHolds) {
  trelon::MSG_HDMJ_GAMEEND m;
  // The kind is left at its default, which decodes as a drawn game, so this winner and its fan 0
  // are both dropped.
  m.winners.Get().push_back(Winner(0, {0}));
  MJCore::GameEnd e = HDMJ::Decode(m);
  EXPECT_TRUE(e.winners.empty());
  EXPECT_TRUE(e.fanItems.empty());
}

TEST(HDMJRules, ShortPerChairListsReadZero) {
  trelon::MSG_HDMJ_GAMEEND m;
  m.kind = 1;
  // One gold entry, two gang entries and no score at all: each chair past the end of its list must
  // read 0.
  m.gold.Get().push_back(7);
  m.gang.Get().push_back(1);
  m.gang.Get().push_back(2);
  MJCore::GameEnd e = HDMJ::Decode(m);
  EXPECT_EQ(e.gold[0], 7);
  EXPECT_EQ(e.gold[1], 0);
  EXPECT_EQ(e.score[0], 0);
  EXPECT_EQ(e.gang[1], 2);
  EXPECT_EQ(e.gang[2], 0);
}
