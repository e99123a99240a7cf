// Chengde's fan table and the decoders of its own messages.
#include <gtest/gtest.h>

#include "CDMJRules.h"
#include "MJSettle.h"

using namespace CDMJ;

TEST(CDMJRules, FanNames) {
  const struct {
    int fan;
    const char* name;
  } kCases[] = {{0, "干的2番"},
                {5, "门清2番"},
                {9, "七对8番"},
                {10, "豪华七对16番"},
                {11, "超豪华七对32番"},
                {15, "潇洒2番"},
                {16, "天听2番"},
                {17, ""},
                {-1, ""}};
  // Codes outside the table must give an empty string, not null: EXPECT_STREQ tells the two apart.
  for (const auto& c : kCases) EXPECT_STREQ(GetFanTypeName(c.fan), c.name) << c.fan;
}

// Winner 2 is the banker, has its kai-kou flag set and won on a discard (kind 1), which with
// genZhuang gives the four fixed items. The six fans make it ten, each padded by three blanks,
// with a line break after every fifth. Code 99 has no name and still takes its place in the row.
TEST(CDMJRules, TheFanLineHoldsTheFixedItemsFirst) {
  trelon::MSG_CDMJ_GAMEEND m;
  m.kind = 1;
  m.banker = 2;
  m.winner = 2;
  m.discarder = 1;
  m.genZhuang = true;
  for (bool k : {false, false, true}) m.kaiKou.Get().push_back(k);
  for (int f : {0, 1, 2, 3, 4, 99}) m.fans.Get().push_back(f);
  const MJCore::GameEnd e = Decode(m);
  EXPECT_EQ(MJCore::FanLine(e.fanItems),
            "跟庄   庄2番   开口2番   吃炮2番   干的2番   \n"
            "边张2番   卡张2番   单吊2番   捉五2番      \n");  // an unknown kind: the blanks alone
}

TEST(CDMJRules, ASelfDrawnWinWithShortListsReadsEmpty) {
  trelon::MSG_CDMJ_GAMEEND m;
  m.kind = 2;
  m.banker = 0;
  m.winner = 3;  // the kai-kou list has no entry for chair 3
  m.discarder = 3;
  m.kaiKou.Get().push_back(true);
  m.gold.Get().push_back(9);
  m.gang.Get().push_back(4);
  // The only kai-kou flag is chair 0's. It must not be read for winner 3, so the kind of win is
  // the one item left.
  const MJCore::GameEnd e = Decode(m);
  EXPECT_EQ(MJCore::FanLine(e.fanItems), "自摸2番   ");
  EXPECT_EQ(e.gold[0], 9);
  EXPECT_EQ(e.gold[3], 0);
  EXPECT_EQ(e.gang[0], 4);
  EXPECT_EQ(e.gang[1], 0);
}

// Kind 0 alone empties both lists, although winner and banker are filled in and equal.
TEST(CDMJRules, ADrawnHandHasNoWinnerItems) {
  trelon::MSG_CDMJ_GAMEEND m;
  m.kind = 0;
  m.banker = 1;
  m.winner = 1;
  m.discarder = 1;
  const MJCore::GameEnd e = Decode(m);
  EXPECT_TRUE(e.fanItems.empty());
  EXPECT_TRUE(e.winners.empty());
}

TEST(CDMJRules, ReconnectDeclarationsByChair) {
  trelon::MSG_CDMJ_RECONNECT m;
  m.chairs.Get().resize(2);  // chairs 2 and 3 missing: they read 0
  m.chairs[0].declaration = 256;
  m.chairs[1].declaration = 512;
  const MJCore::Reconnect r = Decode(m);
  EXPECT_EQ(r.chairs[0].declaration, 256);
  EXPECT_EQ(r.chairs[1].declaration, 512);
  EXPECT_EQ(r.chairs[2].declaration, 0);
  EXPECT_EQ(r.chairs[3].declaration, 0);
}
