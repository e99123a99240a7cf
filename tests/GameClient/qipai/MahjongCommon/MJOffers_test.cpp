/*
 * Checks the functions that read a list of offers: whether the local seat may discard, whether it
 * needs the operate bar, and which entries stand behind a button. The ting helpers read their
 * hints in the same way, without a table.
 */
#include "MJOffers.h"

#include <gtest/gtest.h>

using namespace MJCore;

TEST(MJOffers, DiscardAndBar) {
  // The bit 0x8000 allows a discard even when combined with another operation, and 0x8000 | 8
  // calls for the bar as well.
  const struct {
    std::vector<MJ_OPERATE> offers;
    bool discard, bar;
  } cases[] = {{{{0x8000, 0}}, true, false}, {{{64, 5}, {0x8000, 0}}, true, true},
               {{{8, 5}}, false, true},      {{{0x8000 | 8, 5}}, true, true},
               {{}, false, false},           {{{0x1000, 0}}, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(AllowsDiscard(c.offers), c.discard);
    EXPECT_EQ(NeedsBar(c.offers), c.bar);
  }
}

TEST(MJOffers, GroupsAndHu) {
  std::vector<MJ_OPERATE> offers = {{1, 0x13}, {128, 0x15}, {4, 0x15}, {64, 0x22}, {32, 0x05}};
  // The second argument is a mask: 7 takes 1, 2 and 4, while 112 takes 16, 32 and 64. The entries
  // keep their order.
  EXPECT_EQ(GroupEntries(offers, 7), (std::vector<MJ_OPERATE>{{1, 0x13}, {4, 0x15}}));
  EXPECT_EQ(GroupEntries(offers, 112), (std::vector<MJ_OPERATE>{{64, 0x22}, {32, 0x05}}));
  EXPECT_TRUE(GroupEntries(offers, 8).empty());
  EXPECT_EQ(HuChoice(offers), (MJ_OPERATE{128, 0x15}));
  // A combined value is not the plain hu entry, so the choice falls back to 128 with card 0.
  EXPECT_EQ(HuChoice({{0x8000 | 128, 3}}), (MJ_OPERATE{128, 0}));
}

TEST(MJOffers, TingArrowsAreForVipsAndNotWhileAHuIsOffered) {
  std::vector<MJTingParam> tings(2);
  tings[0].discard = 0x13;
  tings[1].discard = 0x27;
  EXPECT_EQ(TingArrowTiles(tings, false, true), (std::set<int>{0x13, 0x27}));
  EXPECT_TRUE(TingArrowTiles(tings, true, true).empty());
  EXPECT_TRUE(TingArrowTiles(tings, false, false).empty());
  EXPECT_TRUE(TingArrowTiles({}, false, true).empty());
  EXPECT_EQ(FindTing(tings, 0x27), &tings[1]);
  EXPECT_EQ(FindTing(tings, 0x11), nullptr);
}

TEST(MJOffers, ShortHintListsReadZero) {
  MJTingParam p;
  p.tiles = "\x11\x12\x13";
  // One fan for three tiles: an index past the end of a list reads 0 instead of reaching outside
  // it.
  p.fans = {2};
  EXPECT_EQ(TingFan(p, 0), 2);
  EXPECT_EQ(TingFan(p, 2), 0);
  EXPECT_EQ(TingRemain(p, 1), 0);
}
