/*
 * Checks the Xingtai rules without a table: messages are filled in by hand, decoded into the
 * shared MJCore structures and compared field by field. Fan items take one step more, through
 * MJCore::FanLine, so their order and line breaks are checked as the player reads them. Lists are
 * left short on purpose, since the decoded result must still answer for four chairs.
 */
#include "XTMJRules.h"

#include <gtest/gtest.h>

#include "MJSettle.h"

TEST(XTMJRules, FanNames) {
  const struct {
    int fan;
    const char* name;
  } kCases[] = {{0, "自摸1番"},   {1, "平胡1番"},   {2, "七小对4番"}, {3, "碰碰胡2番"},
                {4, "清一色4番"}, {5, "一条龙4番"}, {6, "捉五魁1番"}, {7, "杠上花1番"},
                {8, "抢杠胡1番"}, {9, ""},          {-1, ""}};
  for (const auto& c : kCases) EXPECT_STREQ(XTMJ::GetFanTypeName(c.fan), c.name) << c.fan;
}

TEST(XTMJRules, FanLineWithTheBankerPrefix) {
  trelon::MSG_XTMJ_GAMEEND m;
  // The winner is also the banker, so a banker item leads the list. The line breaks after the
  // fifth item: six items wrap the last one, while five leave the break at the end.
  m.kind = 1;
  m.banker = 2;
  m.winner = 2;
  for (int f : {0, 2, 4, 5, 6}) m.fans.Get().push_back(f);
  EXPECT_EQ(MJCore::FanLine(XTMJ::Decode(m).fanItems),
            "庄1番   自摸1番   七小对4番   清一色4番   一条龙4番   \n捉五魁1番   ");
  m.banker = 1;
  EXPECT_EQ(MJCore::FanLine(XTMJ::Decode(m).fanItems),
            "自摸1番   七小对4番   清一色4番   一条龙4番   捉五魁1番   \n");
}

TEST(XTMJRules, GameEndReadsItsOwnLayoutAndShortListsReadZero) {
  trelon::MSG_XTMJ_GAMEEND m;
  m.kind = 1;
  m.winner = 3;
  m.discarder = 1;
  m.hand = "\x11\x11";
  m.winTile = 0x25;
  m.gold.Get().push_back(-4);
  m.score.Get().push_back(1);
  m.score.Get().push_back(2);
  m.gang.Get().push_back(3);
  m.extra11.Get().push_back(99);
  MJCore::GameEnd e = XTMJ::Decode(m);
  ASSERT_EQ(e.winners.size(), 1u);
  EXPECT_EQ(e.winners[0].chair, 3);
  EXPECT_EQ(e.winners[0].winTile, 0x25);
  EXPECT_EQ(e.discarder, 1);
  EXPECT_EQ(e.gold[0], -4);
  EXPECT_EQ(e.gold[3], 0);
  EXPECT_EQ(e.score[1], 2);
  EXPECT_EQ(e.score[2], 0);
  EXPECT_EQ(e.gang[0], 3);
  EXPECT_EQ(e.gang[1], 0);
  // Kind 0 yields no winner even though the winner field still names chair 3.
  m.kind = 0;
  EXPECT_TRUE(XTMJ::Decode(m).winners.empty());
}

TEST(XTMJRules, ReconnectWithMissingChairsReadsEmpty) {
  trelon::MSG_XTMJ_RECONNECT m;
  m.banker = 1;
  m.remain = 50;
  m.autoPlay.Get().push_back(true);
  m.chairs.Get().resize(2);
  // The hand is thirteen zero bytes, so its length must survive decoding; reading it as a C string
  // would give an empty hand.
  m.chairs[1].hand = std::string(13, '\0');
  MJCore::Reconnect r = XTMJ::Decode(m);
  EXPECT_EQ(r.wild, 0);
  EXPECT_EQ(r.remain, 50);
  EXPECT_TRUE(r.chairs[0].autoPlay);
  EXPECT_FALSE(r.chairs[1].autoPlay);
  EXPECT_EQ(r.chairs[1].hand.size(), 13u);
  EXPECT_TRUE(r.chairs[3].hand.empty());
}

TEST(XTMJRules, TraitsHaveNoWildTileAndAGangColumn) {
  const MJCore::RuleTraits& t = XTMJ::Traits();
  EXPECT_EQ(t.Opcode(10), 60200010);
  EXPECT_FALSE(t.wildTile);
  EXPECT_EQ(t.laiZiBG, nullptr);
  EXPECT_TRUE(t.gangColumn);
  EXPECT_EQ(t.tableButtons, "game/common/TableButton/Brown/");
}
