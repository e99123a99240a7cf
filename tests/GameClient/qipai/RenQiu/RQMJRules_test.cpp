/*
 * Checks the RQMJ rule functions without a table, in the fan names, the decoding of a game-end
 * message into the shared MJCore::GameEnd, and the rule traits. Each message is built by hand and
 * only its decoded form is compared.
 */
#include "RQMJRules.h"

#include <gtest/gtest.h>

#include "MJSettle.h"

TEST(RQMJRules, FanNamesAreXingtais) {
  // Starts at -1, so an index below the first name must agree as well.
  for (int f = -1; f < 10; ++f) EXPECT_STREQ(RQMJ::GetFanTypeName(f), MJCore::XTMJFanName(f)) << f;
  EXPECT_STREQ(RQMJ::GetFanTypeName(2), "七小对4番");
}

TEST(RQMJRules, FanLineWithTheBankerAndTheMeng) {
  const struct {
    int banker;
    int meng;
    const char* line;
  } kCases[] = {{2, 3, "庄1番   梦3番   自摸1番   "},
                {1, 3, "梦3番   自摸1番   "},
                {2, 0, "庄1番   自摸1番   "},
                {1, 0, "自摸1番   "}};
  // The winner stays chair 2, so banker 2 adds 庄1番 and banker 1 does not. The number of meng
  // entries is the 梦 count, and an empty list leaves that item out.
  for (const auto& c : kCases) {
    trelon::MSG_RQMJ_GAMEEND m;
    m.kind = 2;
    m.banker = c.banker;
    m.winner = 2;
    m.fans.Get().push_back(0);
    for (int i = 0; i < c.meng; ++i) m.meng.Get().push_back(i);
    EXPECT_EQ(MJCore::FanLine(RQMJ::Decode(m).fanItems), c.line) << c.banker << " " << c.meng;
  }
}

TEST(RQMJRules, GameEndShortListsReadZero) {
  trelon::MSG_RQMJ_GAMEEND m;
  m.kind = 1;
  m.winner = 1;
  m.substitutes = "\x13";
  // One entry for chair 0 and none for the others; score gets no entry at all.
  m.gold.Get().push_back(9);
  m.gang.Get().push_back(2);
  MJCore::GameEnd e = RQMJ::Decode(m);
  EXPECT_EQ(e.gold[0], 9);
  EXPECT_EQ(e.gold[2], 0);
  EXPECT_EQ(e.score[0], 0);
  EXPECT_EQ(e.gang[0], 2);
  EXPECT_EQ(e.gang[3], 0);
  EXPECT_EQ(e.substitutes, "\x13");
}

TEST(RQMJRules, TraitsOfTheFourWindsGang) {
  const MJCore::RuleTraits& t = RQMJ::Traits();
  EXPECT_EQ(t.Opcode(51), 60140051);
  EXPECT_TRUE(t.wildTile);
  EXPECT_TRUE(t.fourWindsGang);
  EXPECT_TRUE(t.seat0LikeOthers);
  EXPECT_EQ(t.cardStyle, 4);
}
