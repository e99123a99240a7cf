/*
 * Builds Bazhou wire messages in memory, passes them through BZMJ::Decode and compares the
 * resulting MJCore structs field by field; no table or server takes part. Per-chair lists in a
 * message may be shorter than four entries, and the chairs left out must then decode as zero,
 * false or empty. The other tests pin the fan names, the text of the fan line, the exact bytes of
 * a game start and the trait values the table relies on.
 */
#include "BZMJRules.h"

#include <gtest/gtest.h>

#include "MJSettle.h"

TEST(BZMJRules, FanNames) {
  EXPECT_STREQ(BZMJ::GetFanTypeName(0), "自摸");
  EXPECT_STREQ(BZMJ::GetFanTypeName(10), "混吊");
  // Ten is the last index with a name; outside 0 to 10 the result is an empty string, not a null
  // pointer.
  EXPECT_STREQ(BZMJ::GetFanTypeName(11), "");
  EXPECT_STREQ(BZMJ::GetFanTypeName(-1), "");
}

TEST(BZMJRules, FanLineWithJiaFengAndTwoFans) {
  trelon::MSG_BZMJ_GAMEEND m;
  m.kind = 2;
  m.jiaFeng = 2;
  m.fans.Get().push_back(0);
  m.fans.Get().push_back(4);
  MJCore::GameEnd e = BZMJ::Decode(m);
  EXPECT_EQ(MJCore::FanLine(e.fanItems), "假风2番   自摸1番   七对1番   ");
  // The wind fans lead whatever the order of the list, and a row holds five entries: 假风, 真风 and
  // fans 0, 4, 1 fill the first, then 2, 3 and 5 follow the line break.
  m.zhenFeng = 1;
  for (int f : {1, 2, 3, 5}) m.fans.Get().push_back(f);
  EXPECT_EQ(MJCore::FanLine(BZMJ::Decode(m).fanItems),
            "假风2番   真风1番   自摸1番   七对1番   平胡1番   \n缺门1番   八张1番   清一色1番   ");
}

TEST(BZMJRules, ShortPerChairListsReadZero) {
  trelon::MSG_BZMJ_GAMEEND m;
  m.kind = 1;
  m.winner = 2;
  m.gold.Get().push_back(5);
  m.score.Get().push_back(-3);
  m.score.Get().push_back(4);
  MJCore::GameEnd e = BZMJ::Decode(m);
  EXPECT_EQ(e.gold[0], 5);
  EXPECT_EQ(e.gold[1], 0);
  EXPECT_EQ(e.score[1], 4);
  EXPECT_EQ(e.score[3], 0);
  ASSERT_EQ(e.winners.size(), 1u);
  EXPECT_EQ(e.winners[0].chair, 2);
  EXPECT_TRUE(e.LocalWon(2));
  EXPECT_FALSE(e.LocalWon(0));
}

TEST(BZMJRules, ADrawnGameHasNoWinnerHandButKeepsTheWinnerField) {
  trelon::MSG_BZMJ_GAMEEND m;
  m.hand = "\x11\x12";
  // kind stays at its default, a drawn game, so the hand bytes make no winner entry.
  MJCore::GameEnd e = BZMJ::Decode(m);
  EXPECT_TRUE(e.winners.empty());
  EXPECT_TRUE(e.LocalWon(0));  // an absent winner field reads chair 0
}

TEST(BZMJRules, ReconnectWithMissingChairsReadsEmpty) {
  trelon::MSG_BZMJ_RECONNECT m;
  m.wild = 0x105;  // the low byte is the tile
  m.autoPlay.Get().push_back(true);
  m.chairs.Get().resize(2);
  m.chairs[1].discards = "\x21\x22";
  m.chairs[1].hand = std::string(13, '\0');
  m.chairs[1].melds.Get().resize(1);
  m.chairs[1].melds[0].op = 8;
  m.chairs[1].melds[0].card = 0x31;
  MJCore::Reconnect r = BZMJ::Decode(m);
  EXPECT_EQ(r.wild, 0x05);
  EXPECT_TRUE(r.chairs[0].autoPlay);
  EXPECT_FALSE(r.chairs[3].autoPlay);
  EXPECT_EQ(r.chairs[1].discards, "\x21\x22");
  EXPECT_EQ(r.chairs[1].hand.size(), 13u);
  EXPECT_EQ(r.chairs[1].melds, (std::vector<MJ_OPERATE>{{8, 0x31}}));
  EXPECT_TRUE(r.chairs[2].hand.empty());
  EXPECT_TRUE(r.chairs[3].melds.empty());
}

TEST(BZMJRules, GameStartWireBytes) {
  trelon::MSG_BZMJ_GAMESTART m;
  m.banker = 1;
  m.wild = 0x27;
  m.hand = "\x11";
  std::vector<uint8_t> out(m.GetSerializedSize());
  m.Serialize(out.data());
  // 60110010 little-endian, then 1: 1, 3: 0x27, 5: one byte.
  EXPECT_EQ(out, (std::vector<uint8_t>{0xBA, 0x34, 0x95, 0x03, 0x08, 0x01, 0x18, 0x27, 0x2A, 0x01, 0x11}));
  MJCore::GameStart g = BZMJ::Decode(m);
  EXPECT_EQ(g.banker, 1);
  EXPECT_EQ(g.indicator, 0);
  EXPECT_EQ(g.wild, 0x27);
}

TEST(BZMJRules, Traits) {
  const MJCore::RuleTraits& t = BZMJ::Traits();
  EXPECT_EQ(t.Opcode(t.numbers.pickCard), 60110012);
  EXPECT_EQ(t.cardStyle, 3);
  EXPECT_EQ(t.buttonStyle, 1);
  EXPECT_TRUE(t.wildTile);
  EXPECT_EQ(trelon::MSG_BZMJ_PICKCARD().GetOpcode(), 60110012);
  EXPECT_EQ(trelon::MSG_BZMJ_RECONNECT().GetOpcode(), 60110016);
}
