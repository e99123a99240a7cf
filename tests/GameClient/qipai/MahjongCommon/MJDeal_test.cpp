/*
 * Steps a DealSchedule through the opening deal, each Next giving the tile count per seat and the
 * local seat's own tiles. The local hand's length sets how many ticks hand out tiles, and the tick
 * after them reports finished.
 */
#include "MJDeal.h"

#include <gtest/gtest.h>

using namespace MJCore;

TEST(MJDeal, FourteenTilesGoFourFourFourTwoAndTheFifthTickEnds) {
  // The explicit length makes the tile count certain: 4 + 4 + 4 + 2 = 14, while each other seat
  // gets 13.
  DealSchedule deal(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x11\x12\x13\x14\x15", 14));
  const int local[] = {4, 4, 4, 2};
  const int others[] = {4, 4, 4, 1};
  std::string dealt;
  for (int tick = 0; tick < 4; ++tick) {
    DealSchedule::Tick t = deal.Next();
    EXPECT_FALSE(t.finished) << tick;
    EXPECT_EQ(t.counts[0], local[tick]);
    EXPECT_EQ(t.counts[1], others[tick]);
    EXPECT_EQ(t.counts[3], others[tick]);
    dealt += t.localTiles;
  }
  EXPECT_EQ(dealt.size(), 14u);
  EXPECT_EQ(dealt[13], '\x15');
  DealSchedule::Tick last = deal.Next();
  EXPECT_TRUE(last.finished);
  EXPECT_FALSE(deal.Running());
}

TEST(MJDeal, ThirteenTilesAndAStoppedDeal) {
  DealSchedule deal(std::string(13, '\x01'));
  for (int tick = 0; tick < 4; ++tick) EXPECT_FALSE(deal.Next().finished);
  EXPECT_TRUE(deal.Next().finished);
  DealSchedule stopped(std::string(13, '\x01'));
  stopped.Stop();
  // A stopped deal gives the others nothing, unlike an empty local hand, whose first tick still
  // deals them four.
  DealSchedule::Tick t = stopped.Next();
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(t.counts[1], 0);
}

TEST(MJDeal, AnEmptyLocalHandEndsOnTheFirstTickAfterDealingTheOthers) {
  DealSchedule deal("");
  DealSchedule::Tick t = deal.Next();
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(t.counts[0], 0);
  EXPECT_EQ(t.counts[2], 4);
}
