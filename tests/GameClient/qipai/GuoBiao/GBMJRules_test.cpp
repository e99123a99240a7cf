// The four-player rule set as data: its traits, its seat layout on a scaled
// screen, the rules text's structure and the decoders' per-chair lists.
#include "GBMJRules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../MahjongCommon/MJRuleTableTest.h"

using namespace GBMJ;

namespace {

MJCore::Point P(float x, float y) { return {x, y}; }

// Counts characters in UTF-8 text by leaving out continuation bytes, those of the form 10xxxxxx. 番
// takes three bytes, of which only the first counts, so it adds 1.
size_t CodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

TEST(GBMJRules, TheSeatLayoutByView) {
  // The two scales differ on purpose of telling them apart: a position that used s in place of w
  // would miss its expected value.
  const MJCore::Screen sc{1280, 800, 1.5f, 1.25f};
  const float W = sc.W, H = sc.H, s = sc.s, w = sc.w;
  // Not everything scales. The head of view 2 keeps plain offsets (927, 710), and the gap at view
  // 0 is 70 x 1.5 plus an unscaled 10, which makes 115. The side views scale the x of the hand by
  // w, as in 1280 - 149 x 1.25 = 1093.75, and the rest by s.
  const struct {
    int view;
    MJCore::Point head, hand, meldStep, tileStep, tileGap, ready, sign;
  } kCases[] = {
      {0, P(53 * s, 211 * s), P(W / 2 - 473 * s, 56 * s), P(215 * s, 0), P(70 * s, 0), P(70 * s + 10, 0),
       P(W / 2, H / 2 - 100 * s), P(W / 2, 200 * s)},
      {1, P(W - 53 * s, H / 2 + 115 * s), P(W - 149 * w, H / 2 - 129 * s), P(0, 95 * s), P(0, 28 * s),
       P(0, 38 * s), P(W - 250 * s, H - 250 * s), P(W - 250 * s, H / 2 + 100 * s)},
      {2, P(W / 2 + 287, H - 90), P(W / 2 + 170 * s, H - 42 * s), P(-113 * s, 0), P(-37 * s, 0),
       P(-42 * s, 0), P(W / 2, H - 150 * s), P(W / 2, H - 130 * s)},
      {3, P(53 * s, H / 2 + 115 * s), P(173 * w, H / 2 + 283 * s), P(0, -95 * s), P(0, -28 * s),
       P(0, -38 * s), P(250 * s, H - 250 * s), P(250 * s, H / 2 + 100 * s)},
  };
  for (const auto& c : kCases) {
    MJCore::SeatLayout layout(sc, c.view, Traits().seatLayout);
    // Positions are floats computed in another order than the expected ones, so they are compared
    // within a thousandth and not for equality.
    auto near = [](MJCore::Point a, MJCore::Point b) {
      return std::abs(a.x - b.x) < 1e-3 && std::abs(a.y - b.y) < 1e-3;
    };
    EXPECT_TRUE(near(layout.GetHeadBKPos(), c.head)) << c.view;
    EXPECT_TRUE(near(layout.GetHandCardPos(), c.hand)) << c.view;
    EXPECT_TRUE(near(layout.GetOPCardDis(), c.meldStep)) << c.view;
    EXPECT_TRUE(near(layout.GetHandCardDis(false), c.tileStep)) << c.view;
    EXPECT_TRUE(near(layout.GetHandCardDis(true), c.tileGap)) << c.view;
    EXPECT_TRUE(near(layout.GetReadyPos(), c.ready)) << c.view;
    EXPECT_TRUE(near(layout.GetPushCardSignPos(), c.sign)) << c.view;
  }
  // Discards: rows of 10, 8 and 6, each a tile further in; from the 25th on one spot.
  MJCore::SeatLayout local(sc, 0, Traits().seatLayout);
  // Rows start at index 0, 10, 18 and 24. Index 10 is one tile in and one row on: x = 640 - 250.5
  // + 55.5 = 445, y = 265.5 + 67.5 = 333. From index 24 on the place and the depth no longer
  // change, so a long pile never runs off its area.
  const struct {
    int index;
    MJCore::Point at;
    int depth;
  } kPile[] = {{0, P(W / 2 - 167 * s, 177 * s), 30},
               {9, P(W / 2 - 167 * s + 37 * s * 9, 177 * s), 39},
               {10, P(W / 2 - 167 * s + 37 * s, 177 * s + 45 * s), 20},
               {18, P(W / 2 - 167 * s + 37 * s * 2, 177 * s + 90 * s), 10},
               {24, P(W / 2 - 167 * s + 37 * s * 3, 177 * s + 135 * s), 0},
               {40, P(W / 2 - 167 * s + 37 * s * 3, 177 * s + 135 * s), 0}};
  for (const auto& c : kPile) {
    EXPECT_NEAR(local.GetPushCardPos(c.index).x, c.at.x, 1e-3) << c.index;
    EXPECT_NEAR(local.GetPushCardPos(c.index).y, c.at.y, 1e-3) << c.index;
    EXPECT_EQ(local.GetCardDepth(c.index), c.depth) << c.index;
  }
  // The depth rule depends on the view: the same index 7 gives 93 at view 1 and 0 at views 2 and
  // 3.
  EXPECT_EQ(MJCore::SeatLayout(sc, 1, Traits().seatLayout).GetCardDepth(7), 93);
  EXPECT_EQ(MJCore::SeatLayout(sc, 2, Traits().seatLayout).GetCardDepth(7), 0);
  EXPECT_EQ(MJCore::SeatLayout(sc, 3, Traits().seatLayout).GetCardDepth(7), 0);
}

TEST(GBMJRules, TheFlowerCounterOffsets) {
  const MJCore::Point icon[4] = {{116, -123}, {-19, 66}, {-34, -26}, {71, 83}};
  const MJCore::Point sign[4] = {{149, -130}, {14, 59}, {-32, -54}, {104, 76}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(MJCore::HuaIconOffset(v), icon[v]) << v;
    EXPECT_EQ(MJCore::HuaMultiplyOffset(v), sign[v]) << v;
  }
  // View 4 is the first outside the table and gets an empty Point instead of a read past the
  // offsets.
  EXPECT_EQ(MJCore::HuaIconOffset(4), MJCore::Point{});
  EXPECT_TRUE(Traits().flowerCounter);
  EXPECT_EQ(Traits().cardStyle, 0);
}

TEST(GBMJRules, TheRulesTextHasTheTwelveGroupsTheNoFanWinAndTheFlowers) {
  EXPECT_STREQ(Traits().title, "大众麻将");
  const std::string text = Traits().rulesText;
  // Counted in characters, because the byte length of Chinese text in UTF-8 is nearly three times
  // as large and would miss the range.
  const size_t chars = CodePoints(text);
  EXPECT_GT(chars, 2500u);
  EXPECT_LT(chars, 2900u);
  const std::vector<std::string> lines = MJLines(text);
  const char* const kHeads[12] = {"1、 88番",  "2、\t64番", "3、\t48番", "4、\t32番",
                                  "5、\t24番", "6、\t16番", "7、\t12番", "8、\t8番",
                                  "9、\t6番",  "10、\t4番", "11、\t2番", "12、\t1番"};
  // Fans per group, the no-fan line counted at the end of the 8-fan group.
  const size_t kFans[12] = {7, 6, 2, 3, 9, 6, 5, 9, 7, 4, 10, 13};
  // Walks the text group by group: `at` stands on a heading, and `next` runs on to the following
  // heading or the end of the text. A heading is a line whose first 番 is also its last character,
  // three bytes before the end. In "1、 88番" it starts at byte 7 of 10. A fan line that mentions 番
  // earlier is passed over.
  size_t at = 0;
  for (int g = 0; g < 12; ++g) {
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at], kHeads[g]) << g;
    size_t next = at + 1;
    while (next < lines.size() && lines[next].find("番") != lines[next].size() - 3) ++next;
    // The heading itself is not counted, hence the 1 taken off.
    EXPECT_EQ(next - at - 1, kFans[g]) << kHeads[g];
    if (g == 7) {
      // Searching backwards from position 0 can only match at the very start, so this asks whether
      // the line begins with the text.
      EXPECT_EQ(lines[next - 1].rfind("无番和：", 0), 0u);
    }
    at = next;
  }
  EXPECT_EQ(lines.front(), "1、 88番");
  EXPECT_EQ(lines[1].rfind("大四喜：", 0), 0u);
  EXPECT_EQ(lines.back().rfind("花牌：", 0), 0u);
  EXPECT_NE(lines.back().find("和牌后才能计分"), std::string::npos);
}

TEST(GBMJRules, PerChairListsShortOfFourReadZeroEmptyOrFalse) {
  trelon::MSG_GBMJ_GAMEEND end;
  end.kind = 2;
  end.winner = 1;
  // Gold covers two chairs and score one, while the decoded result is read for all four. The
  // chairs beyond the lists must come out as 0.
  end.gold.Get() = {5, -5};
  end.score.Get() = {1};
  // The elements have to exist before they are filled by index below.
  end.fans.Get().resize(2);
  end.fans[0].name = "自摸";
  end.fans[0].count = 1;
  end.fans[1].name = "花牌";
  end.fans[1].count = 3;
  const MJCore::GameEnd e = Decode(end);
  EXPECT_EQ(e.gold[1], -5);
  EXPECT_EQ(e.gold[2], 0);
  EXPECT_EQ(e.gold[3], 0);
  EXPECT_EQ(e.score[0], 1);
  EXPECT_EQ(e.score[1], 0);
  ASSERT_EQ(e.fanItems.size(), 2u);
  EXPECT_EQ(e.fanItems[1], "花牌3番   ");
  // The items are joined as they are. Their own trailing spaces keep them apart, and two fans
  // still fit on one line.
  EXPECT_EQ(MJCore::FanLine(e.fanItems, Traits().fanItemsPerLine), "自摸1番   花牌3番   ");

  trelon::MSG_GBMJ_RECONNECT r;
  r.autoPlay.Get() = {true};
  // Only chair 0 is sent. Chairs 2 and 3 are read below all the same and must give empty lists and
  // false.
  r.chairs.Get().resize(1);
  r.chairs[0].hand = "\x11";
  const MJCore::Reconnect d = Decode(r);
  EXPECT_TRUE(d.chairs[0].autoPlay);
  EXPECT_FALSE(d.chairs[3].autoPlay);
  EXPECT_EQ(d.chairs[0].hand, "\x11");
  EXPECT_TRUE(d.chairs[2].hand.empty());
  EXPECT_TRUE(d.chairs[2].melds.empty());
}

TEST(GBMJRules, AGameEndsMarksAreForChairsZeroToThree) {
  trelon::MSG_GBMJ_GAMEEND m;
  // A win on a discard with a valid winner, but with a banker and a discarder outside the table.
  // One bad chair must not cost the others their mark, so exactly the Hu mark remains.
  m.kind = 1;
  m.banker = 9;
  m.winner = 0;
  m.discarder = -2;
  const MJCore::GameEnd e = Decode(m);
  const std::vector<MJCore::MarkPlace> marks = MJCore::SettlementMarks(e, Traits().marks);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].mark, MJCore::kMarkHu);
  // The file number is the chair plus 1. The string makes this a comparison of text, as two char
  // pointers would be compared by address.
  EXPECT_EQ(WindImage(3), std::string("game/gbmj/Feng4.png"));
  // Outside 0 to 3 there is no image and the result is null, so a caller must check it before
  // building a string from it.
  EXPECT_EQ(WindImage(4), nullptr);
  EXPECT_EQ(WindImage(-1), nullptr);
}

TEST(GBMJRules, TheDrawInTheCoresLayoutKeepsItsOffersAndHints) {
  trelon::MSG_GBMJ_PICKCARD m;
  m.remain = 50;
  m.chair = 3;
  m.card = 0x21;
  m.flowers = 2;
  m.operates.Get().resize(2);
  m.operates[0].op = 64;
  m.operates[0].card = 0x15;
  // 0x8000 is 32768, one more than a signed 16-bit number can hold. Cut to that size it would come
  // out negative, so this offer shows that the op is carried over in full.
  m.operates[1].op = 0x8000;
  m.tings.Get().resize(1);
  m.tings[0].discard = 0x32;
  m.tings[0].tiles = "\x14\x17";
  // Fans and remains run parallel to the tiles: 0x14 has 2 fans and 1 remaining, 0x17 has 3 and 4.
  // A conversion must keep the order of all three lists.
  m.tings[0].fans.Get() = {2, 3};
  m.tings[0].remains.Get() = {1, 4};
  const trelon::MJMSG_PICKCARD pick = ToCorePick(m);
  EXPECT_EQ(pick.remain, 50);
  EXPECT_EQ(pick.chair, 3);
  EXPECT_EQ(pick.card, 0x21);
  ASSERT_EQ(pick.operates.size(), 2u);
  EXPECT_EQ(pick.operates[0].op, 64);
  EXPECT_EQ(pick.operates[0].card, 0x15);
  EXPECT_EQ(pick.operates[1].op, 0x8000);
  ASSERT_EQ(pick.tings.size(), 1u);
  EXPECT_EQ(pick.tings[0].discard, 0x32);
  EXPECT_EQ(pick.tings[0].tiles.Get(), "\x14\x17");
  // The hint passes through two conversions, first into the core's draw message and then into the
  // hint's own form, so this checks the whole way.
  const MJTingParam hint = MJCore::ToTing(pick.tings[0]);
  EXPECT_EQ(hint.fans, (std::vector<int>{2, 3}));
  EXPECT_EQ(hint.remains, (std::vector<int>{1, 4}));
}
