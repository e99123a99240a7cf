/*
 * Checks the table geometry as plain numbers, with no scene or nodes: seat positions by view, hand
 * spacing, discard rows, the operate bar, the tile chooser and the winning-tile panel. SeatLayout
 * takes a Screen with its scale factors and optional parameters by which a rule set moves single
 * items. The free functions work from their arguments alone, so each test states an input and the
 * exact position or text it must give.
 */
#include "MJLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MJCore;

// The rows start at discards 0, 10 and 18, and from there each further row holds six, so 24 opens
// row 3 and 30 opens row 4. A negative index reads as the first place.
TEST(MJLayout, DiscardRowsHoldTenEightAndSix) {
  const struct {
    int index, row, column;
  } cases[] = {{0, 0, 0},  {9, 0, 9},  {10, 1, 0}, {17, 1, 7}, {18, 2, 0},
               {23, 2, 5}, {24, 3, 0}, {30, 4, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    // Starting from a column no case expects shows that the function always writes its output.
    int column = -7;
    EXPECT_EQ(GetPushCardLine(c.index, column), c.row) << c.index;
    EXPECT_EQ(column, c.column) << c.index;
  }
}

TEST(MJLayout, EleventhDiscardStartsRowOneOneTileIn) {
  Screen sc{1024, 768, 1, 1};
  SeatLayout seat0(sc, 0);
  Point first = seat0.GetPushCardPos(0), eleventh = seat0.GetPushCardPos(10);
  EXPECT_FLOAT_EQ(eleventh.x - first.x, 37);
  EXPECT_FLOAT_EQ(eleventh.y - first.y, 45);
}

TEST(MJLayout, SeatGettersByView) {
  // The factors are 720 / 768 and 1280 / 1024. As they differ, a position scaled by the wrong one
  // fails.
  Screen sc{1280, 720, 0.9375f, 1.25f};
  const float s = sc.s, w = sc.w, W = sc.W, H = sc.H;
  SeatLayout v0(sc, 0), v1(sc, 1), v2(sc, 2), v3(sc, 3);
  EXPECT_EQ(v0.GetHeadBKPos(), (Point{107 * s, 181 * s}));
  EXPECT_EQ(v1.GetHandCardPos(), (Point{W - 149 * w, H / 2 - 129 * s}));
  EXPECT_EQ(v3.GetHandCardPos(), (Point{173 * w, H / 2 + 283 * s}));
  EXPECT_EQ(v2.GetHandCardDis(true), (Point{-37 * s - 5 * s, 0}));
  // The extra 10 beside view 0's drawn tile is not scaled, while the extra 5 of view 2 is.
  EXPECT_EQ(v0.GetHandCardDis(true), (Point{70 * s + 10, 0}));
  EXPECT_EQ(v1.GetOPCardDis(), (Point{0, 95 * s}));
  SeatLayoutParams handan;
  // A parameter replaces the default step (95 becomes 92) and is still scaled.
  handan.seat1MeldStep = 92;
  EXPECT_EQ(SeatLayout(sc, 1, handan).GetOPCardDis(), (Point{0, 92 * s}));
  SeatLayoutParams renqiu;
  renqiu.seat0HeadBK = {53, 211};
  EXPECT_EQ(SeatLayout(sc, 0, renqiu).GetHeadBKPos(), (Point{53 * s, 211 * s}));
  EXPECT_EQ(v1.GetCardDepth(7), 93);
  EXPECT_EQ(v0.GetCardDepth(12), 22);
  EXPECT_EQ(v2.GetCardDepth(3), 0);
}

TEST(MJLayout, FacingSeatsLayViewOneOutAtTheTop) {
  Screen sc{1280, 720, 0.9375f, 1.25f};
  const float s = sc.s, W = sc.W, H = sc.H;
  SeatLayoutParams two;
  // With two players facing each other, seat view 1 is laid out as view 2, the top; view 0 stays
  // where it is.
  two.facing = true;
  two.seat2MeldStep = 116;
  two.topHeadBK = {332, -90};
  // The head offsets are then used as plain pixels, 332 and -90, where the default position of
  // view 2 scales its own.
  two.topHeadUnscaled = true;
  SeatLayout top(sc, 1, two), v2(sc, 2);
  EXPECT_EQ(top.view(), 2);
  EXPECT_EQ(SeatLayout(sc, 0, two).view(), 0);
  EXPECT_EQ(top.GetHeadBKPos(), (Point{W / 2 + 332, H - 90}));
  EXPECT_EQ(v2.GetHeadBKPos(), (Point{W / 2 + 287 * s, H - 90 * s}));
  EXPECT_EQ(top.GetOPCardDis(), (Point{-116 * s, 0}));
  // Hand and discards must match an ordinary top seat exactly; only the head and the meld step
  // were overridden.
  EXPECT_EQ(top.GetHandCardPos(), v2.GetHandCardPos());
  EXPECT_EQ(top.GetPushCardPos(11), v2.GetPushCardPos(11));
  EXPECT_EQ(top.GetReadyPos(), (Point{W / 2, H - 150 * s}));
  EXPECT_EQ(SeatLayout(sc, 1).view(), 1);
}

// A hand of 3k + 2 tiles is one that has just drawn. 14 = 3 * 4 + 2 puts the last tile 80 from its
// neighbour instead of 70, but only if the caller asks for it.
TEST(MJLayout, DrawnTileStandsApartOnlyWith3kPlus2AndWhenAsked) {
  Screen sc;
  SeatLayout v0(sc, 0);
  std::vector<SeatLayout::Slot> melds, tiles;
  v0.LayoutHand(0, 14, true, melds, tiles);
  EXPECT_FLOAT_EQ(tiles[12].pos.x - tiles[11].pos.x, 70);
  EXPECT_FLOAT_EQ(tiles[13].pos.x - tiles[12].pos.x, 80);
  v0.LayoutHand(0, 14, false, melds, tiles);
  EXPECT_FLOAT_EQ(tiles[13].pos.x - tiles[12].pos.x, 70);
  v0.LayoutHand(1, 10, true, melds, tiles);  // 10 % 3 == 1: evenly spaced
  EXPECT_FLOAT_EQ(tiles[0].pos.x - melds[0].pos.x, 215);
  EXPECT_FLOAT_EQ(tiles[9].pos.x - tiles[8].pos.x, 70);
  // Beside one meld, 11 = 3 * 3 + 2 is again a hand with a drawn tile.
  v0.LayoutHand(1, 11, true, melds, tiles);
  EXPECT_FLOAT_EQ(tiles[10].pos.x - tiles[9].pos.x, 80);
}

TEST(MJLayout, ChairMarkersAndCountdown) {
  // SetDirect(3): chair 3 at the bottom, 0 right, 1 top, 2 left.
  EXPECT_EQ(CalcChairId(0, 3), 3);
  EXPECT_EQ(CalcChairId(1, 3), 0);
  EXPECT_EQ(CalcChairId(2, 3), 1);
  EXPECT_EQ(CalcChairId(3, 3), 2);
  // The sum wraps round four chairs in both directions: 1 + 3 gives 0, and 1 - 3 = -2 gives 2.
  EXPECT_EQ(CalcChairId(1, -3), 2);
  // Fractions are cut off, not rounded, and the text has at least two digits.
  EXPECT_EQ(CountdownText(10.5f), "10");
  EXPECT_EQ(CountdownText(9.99f), "09");
  EXPECT_EQ(CountdownText(0), "00");
  EXPECT_EQ(CountdownText(-1), "00");
  // A server's seconds may be past what an int holds.
  EXPECT_EQ(CountdownText(3e9f), "2147483647");
  // Converting a float beyond the range of int is undefined in C++, so the value has to be limited
  // before the conversion. Infinity ends at the int maximum and a NaN reads as zero.
  EXPECT_EQ(CountdownText(HUGE_VALF), "2147483647");
  EXPECT_EQ(CountdownText(std::nanf("")), "00");
}

// Pass is always there and comes first, at the right. Several offers of one kind share a button (1
// and 4 give one chi). An offer is matched by its whole value, so 64 combined with 0x8000 gives no
// gang button. The places run leftwards from 100 inside the window's edge: 150 to the second, then
// 170 each.
TEST(MJLayout, BarButtonsByExactValue) {
  const struct {
    std::vector<int> ops;
    std::vector<BarButton> buttons;
    std::vector<float> xs;
  } cases[] = {
      {{1, 4}, {kBarPass, kBarChi}, {924, 774}},
      {{64}, {kBarPass, kBarGang}, {924, 774}},
      {{0x8000}, {kBarPass}, {924}},
      {{0x8000 | 64}, {kBarPass}, {924}},
      {{128, 16, 8, 2}, {kBarPass, kBarHu, kBarGang, kBarPeng, kBarChi}, {924, 774, 604, 434, 264}},
      {{512, 256}, {kBarPass, kBarTing, kBarXiao}, {924, 774, 604}},
      {{}, {kBarPass}, {924}},
  };
  for (const auto& c : cases) {
    auto slots = BarButtons(c.ops, 1024);
    ASSERT_EQ(slots.size(), c.buttons.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i].button, c.buttons[i]);
      EXPECT_EQ(slots[i].x, c.xs[i]);
    }
  }
  EXPECT_STREQ(ButtonStyleWord(1), "Dark");
  EXPECT_STREQ(ButtonStyleWord(9), "Light");
}

// Two groups are 516 wide and sit centred at 754, where the right edge is 1012 and still fits.
// Three are 759 wide and are pushed back to 1024 - 379.5. Near the left edge the centre stops at
// half the width, 258.
TEST(MJLayout, ChooserStaysInsideTheWindow) {
  ChooserGeometry two = Chooser(2, {774, 200}, 1024);
  EXPECT_EQ(two.width, 516);
  EXPECT_EQ(two.height, 170);
  EXPECT_EQ(two.anchorPos.x, 754);
  EXPECT_EQ(two.anchorPos.y, 300);
  ChooserGeometry three = Chooser(3, {924, 200}, 1024);
  EXPECT_EQ(three.anchorPos.x, 1024 - 759.f / 2);
  ChooserGeometry left = Chooser(2, {100, 200}, 1024);
  EXPECT_EQ(left.anchorPos.x, 258);
}

// Each tile takes 110 of width. Three need 330 and fit, so there are no arrows; eight need 880,
// more than the view of 760, so the panel scrolls.
TEST(MJLayout, TingPanelGeometry) {
  HuPanelGeometry eight = HuPanel(8);
  EXPECT_EQ(eight.frameWidth, 921);
  EXPECT_EQ(eight.viewWidth, 760);
  EXPECT_TRUE(eight.arrows);
  HuPanelGeometry three = HuPanel(3);
  EXPECT_EQ(three.frameWidth, 459);
  EXPECT_EQ(three.viewWidth, 330);
  EXPECT_EQ(three.innerWidth, 342);
  EXPECT_FALSE(three.arrows);
  // 880 of content in a 760 view: right stops at -120, left at 0.
  EXPECT_EQ(HuPanelScrollRight(0, eight), -120);
  EXPECT_EQ(HuPanelScrollRight(-120, eight), -120);
  EXPECT_EQ(HuPanelScrollLeft(-120, eight), 0);
}
