/*
 * Checks the tile arithmetic, the image paths and the layout of faces and melds that the widgets
 * draw with. A tile is one byte, its suit in the high four bits and its rank in the low four.
 * Several tests loop over a table of cases and print the input of a failing one.
 */
#include "MJTile.h"

#include <gtest/gtest.h>

using namespace MJCore;

// Only the low four bits move: 0x21 less 2 wraps to 0x2F and does not fall into suit 1. The result
// need not be a real tile, as 0x1A shows.
TEST(MJTile, NeighboursKeepTheSuitAndWrapTheRank) {
  EXPECT_EQ(TileStep(0x19, 1), 0x1A);
  EXPECT_EQ(TileStep(0x19, 2), 0x1B);
  EXPECT_EQ(TileStep(0x21, -1), 0x20);
  EXPECT_EQ(TileStep(0x21, -2), 0x2F);
}

// Suits 0 to 2 have ranks 1 to 9, suit 3 has ranks 1 to 7.
TEST(MJTile, RealTiles) {
  const struct {
    uint8_t t;
    bool real;
  } cases[] = {{0x01, true}, {0x09, true}, {0x0A, false}, {0x00, false}, {0x29, true},
               {0x31, true}, {0x37, true}, {0x38, false}, {0x41, false}};
  for (const auto& c : cases) EXPECT_EQ(IsRealTile(c.t), c.real) << std::hex << int(c.t);
}

// An unknown type such as 7 leaves its part of the name empty, hence the double underscore. Style
// -1 falls back to the yellow folder, which is also that of style 4.
TEST(MJTile, ResourcePaths) {
  EXPECT_EQ(CardBgRes(1, 1, kPush, true), "game/common/mahjong/MJCard/Back/Green/bg_p1_push_f.png");
  EXPECT_EQ(CardBgRes(3, 0, kHand, false), "game/common/mahjong/MJCard/Back/Purple/bg_p0_hand_b.png");
  EXPECT_EQ(CardBgRes(4, 2, 7, true), "game/common/mahjong/MJCard/Back/Yellow/bg_p2__f.png");
  EXPECT_EQ(CardStyleResPath(-1), "game/common/mahjong/MJCard/Back/Yellow/");
  EXPECT_EQ(CardStyleResPath(0), "game/common/mahjong/MJCard/Back/Red/");
  EXPECT_EQ(CardStyleResPath(2), "game/common/mahjong/MJCard/Back/Blue/");
  EXPECT_EQ(CardFrontRes(0x27), "game/common/mahjong/MJCard/Front/card_27.png");
  EXPECT_EQ(CloseCardRes(3), "game/common/mahjong/MJCard/Back/Purple/bg_p0_oper_b.png");
}

// The scales are 1 and 0.5, which a float holds exactly, so plain equality is enough.
TEST(MJTile, FacePlacementBySeatAndType) {
  const struct {
    int seat, type;
    float scale, rotation, dy;
  } cases[] = {{0, kHand, 1, 0, -9},     {0, kPush, 0.5f, 0, 7},   {0, kOper, 1, 0, 12},
               {1, kHand, 0.5f, -90, 8}, {2, kPush, 0.5f, 180, 7}, {3, kOper, 0.5f, 90, 8}};
  for (const auto& c : cases) {
    FacePlacement p = GetFacePlacement(c.seat, c.type);
    EXPECT_EQ(p.scale, c.scale) << c.seat << "/" << c.type;
    EXPECT_EQ(p.rotation, c.rotation) << c.seat << "/" << c.type;
    EXPECT_EQ(p.offsetY, c.dy) << c.seat << "/" << c.type;
  }
}

// Chi 1, 2 and 4 place the tile lowest, in the middle and highest in its run. A concealed gang
// (64) has three face-down tiles, given as 0. The operation must match as a whole: 0x8000 | 8
// gives no tiles, though it contains the bit of peng.
TEST(MJTile, MeldTilesByOperation) {
  const struct {
    int op;
    std::vector<uint8_t> tiles;
  } cases[] = {{1, {0x13, 0x14, 0x15}},
               {2, {0x12, 0x13, 0x14}},
               {4, {0x11, 0x12, 0x13}},
               {8, {0x13, 0x13, 0x13}},
               {16, {0x13, 0x13, 0x13, 0x13}},
               {32, {0x13, 0x13, 0x13, 0x13}},
               {64, {0, 0, 0, 0x13}},
               {128, {}},
               {256, {}},
               {0x8000 | 8, {}},
               {0, {}}};
  for (const auto& c : cases) EXPECT_EQ(MeldTiles(c.op, 0x13), c.tiles) << c.op;
}

// Seat 2 lays its meld to the left, so -37 is halfway to the third tile at -74. At seat 1 the z
// order falls from 10 to 8 along the meld, and the fourth tile takes 11 to lie above them all.
TEST(MJTile, GangFourthTileLiesOnTheSecond) {
  auto s0 = MeldSlots(0, 4);
  EXPECT_EQ(s0[1].x, 70);
  EXPECT_EQ(s0[3].x, 70);
  EXPECT_EQ(s0[3].y, 22);
  auto s1 = MeldSlots(1, 4);
  EXPECT_EQ(s1[0].z, 10);
  EXPECT_EQ(s1[2].z, 8);
  EXPECT_EQ(s1[2].y, 60);
  EXPECT_EQ(s1[3].y, 44);
  EXPECT_EQ(s1[3].z, 11);
  auto s2 = MeldSlots(2, 4);
  EXPECT_EQ(s2[2].x, -74);
  EXPECT_EQ(s2[3].x, -37);
  EXPECT_EQ(s2[3].y, 13);
  auto s3 = MeldSlots(3, 4);
  EXPECT_EQ(s3[2].y, -60);
  EXPECT_EQ(s3[3].y, -18);
  EXPECT_EQ(s3[3].x, 0);
}

// The claimed tile is not among those taken: peng takes two, a gang on a discard three, and a gang
// added to a peng just one. The order counts in the comparison, so chi 4 on 0x15 must give 0x14
// before 0x13.
TEST(MJTile, TilesAnOperationTakesFromTheHand) {
  const struct {
    int op;
    uint8_t t;
    bool fourWinds;
    std::vector<uint8_t> taken;
  } cases[] = {{1, 0x19, false, {0x1A, 0x1B}},
               {2, 0x15, false, {0x14, 0x16}},
               {4, 0x15, false, {0x14, 0x13}},
               {8, 0x05, false, {0x05, 0x05}},
               {16, 0x05, false, {0x05, 0x05, 0x05}},
               {32, 0x05, false, {0x05}},
               {64, 0x05, false, {0x05, 0x05, 0x05, 0x05}},
               {256, 0x00, true, {0x31, 0x32, 0x33, 0x34}},
               {256, 0x00, false, {}},
               {128, 0x05, false, {}}};
  for (const auto& c : cases) EXPECT_EQ(TilesTakenByOperation(c.op, c.t, c.fourWinds), c.taken) << c.op;
}

// Each decoy uses two draws, suit first and rank second: 2 and 8 give 0x29, 0 and 0 give 0x01.
TEST(MJTile, DecoysAreRealTiles) {
  long seq[] = {3, 13, 2, 8, 0, 0};
  int i = 0;
  auto next = [&] { return seq[i++]; };
  EXPECT_EQ(RandomDecoyTile(next), 0x37);  // honours: 13 % 7 + 1
  EXPECT_EQ(RandomDecoyTile(next), 0x29);
  EXPECT_EQ(RandomDecoyTile(next), 0x01);
}
