/*
 * Checks the Langfang rules without a running table: the fan table, and the Decode overloads that
 * turn a game end or a reconnect message into the MJCore structures. Decoded game ends go on into
 * MJCore::FanLine and MJCore::SettlementMarks, so those tests cover the message together with the
 * text or marks made from it. Several messages carry fewer than four chairs on purpose, since a
 * chair without an entry has to read as false or empty.
 */
#include "LFMJRules.h"

#include <gtest/gtest.h>

#include "MJSettle.h"

TEST(LFMJRules, FanNamesAndCounts) {
  const struct {
    int fan;
    const char* name;
    int count;
  } kCases[] = {{0, "提溜", 2},  {1, "素胡", 3},   {2, "一条龙", 4},   {3, "十三幺", 4}, {4, "门清", 2},
                {5, "杠胡", 4},  {6, "七小对", 3}, {7, "豪华七对", 6}, {8, "混吊", 3},   {9, "清一色", 3},
                {10, "天胡", 4}, {11, "地胡", 4},  {12, "", 0},        {-1, "", 0}};
  for (const auto& c : kCases) {
    int count = -7;  // an outside code must not leave it unset
    // This call writes `count`, so it has to stand before the comparison of the count.
    EXPECT_STREQ(LFMJ::GetFanTypeName(c.fan, count), c.name) << c.fan;
    EXPECT_EQ(count, c.count) << c.fan;
  }
}

TEST(LFMJRules, FanLine) {
  trelon::MSG_LFMJ_GAMEEND m;
  m.kind = 2;
  // Six codes, one more than a line holds: the break comes after the fifth item. Code 20 is
  // outside the table and still yields an item, with an empty name and 0番.
  for (int f : {0, 7, 8, 2, 4, 20}) m.fans.Get().push_back(f);
  EXPECT_EQ(MJCore::FanLine(LFMJ::Decode(m).fanItems),
            "提溜2番   豪华七对6番   混吊3番   一条龙4番   门清2番   \n0番   ");
}

TEST(LFMJRules, GameEndMarksTheWinnerAndEveryXiaGa) {
  trelon::MSG_LFMJ_GAMEEND m;
  m.kind = 2;
  m.banker = 1;
  m.winner = 3;
  m.discarder = 2;  // carried, not read
  m.xiaGa.Get().push_back(true);
  m.xiaGa.Get().push_back(false);
  m.xiaGa.Get().push_back(true);  // chair 3 missing: false
  MJCore::GameEnd e = LFMJ::Decode(m);
  EXPECT_TRUE(e.xiaGa[0]);
  EXPECT_FALSE(e.xiaGa[1]);
  EXPECT_TRUE(e.xiaGa[2]);
  EXPECT_FALSE(e.xiaGa[3]);
  std::vector<MJCore::MarkPlace> marks = MJCore::SettlementMarks(e, LFMJ::Traits().marks);
  // One Hu, one Zhuang and two XiaGa marks, in that order; the XiaGa marks follow by rising chair,
  // 0 and then 2.
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].mark, MJCore::kMarkHu);  // a self-drawn win: Hu, never ZiMo
  EXPECT_EQ(marks[0].chair, 3);
  EXPECT_EQ(marks[1].mark, MJCore::kMarkZhuang);
  EXPECT_EQ(marks[2].mark, MJCore::kMarkXiaGa);
  EXPECT_EQ(marks[2].chair, 0);
  EXPECT_EQ(marks[3].chair, 2);
}

TEST(LFMJRules, ReconnectFieldFiveIsXiaGaAndShiftsTheRest) {
  trelon::MSG_LFMJ_RECONNECT m;
  m.wild = 0x05;
  m.autoPlay.Get().push_back(true);
  m.xiaGa.Get().push_back(false);
  m.xiaGa.Get().push_back(true);
  m.chairs.Get().resize(2);
  m.chairs[1].hand = std::string(13, '\0');
  m.turnChair = 1;
  m.mustDiscard = true;
  MJCore::Reconnect r = LFMJ::Decode(m);
  EXPECT_EQ(r.wild, 0x05);
  EXPECT_TRUE(r.chairs[0].autoPlay);
  EXPECT_FALSE(r.chairs[1].autoPlay);
  EXPECT_FALSE(r.chairs[0].xiaGa);
  EXPECT_TRUE(r.chairs[1].xiaGa);
  EXPECT_FALSE(r.chairs[3].xiaGa);
  EXPECT_EQ(r.chairs[1].hand.size(), 13u);
  EXPECT_EQ(r.turnChair, 1);
  EXPECT_TRUE(r.mustDiscard);
}

TEST(LFMJRules, ReconnectFromTheServersBytes) {
  // 60070016, then 5: XiaGa {false, true}; 6: one chair whose hand is 0x11;
  // 7: turn chair 2; 8: must discard.
  const std::vector<uint8_t> bytes = {0x80, 0x98, 0x94, 0x03, 0x2A, 0x02, 0x00, 0x01, 0x32,
                                      0x03, 0x1A, 0x01, 0x11, 0x38, 0x02, 0x40, 0x01};
  trelon::MSG_LFMJ_RECONNECT m;
  ASSERT_TRUE(m.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  MJCore::Reconnect r = LFMJ::Decode(m);
  EXPECT_FALSE(r.chairs[0].xiaGa);
  EXPECT_TRUE(r.chairs[1].xiaGa);
  EXPECT_EQ(r.chairs[0].hand, "\x11");
  // The chair list and the XiaGa list are filled independently: chair 1 has its flag set above
  // although no chair entry gives it a hand.
  EXPECT_TRUE(r.chairs[1].hand.empty());
  EXPECT_EQ(r.turnChair, 2);
  EXPECT_TRUE(r.mustDiscard);
}
