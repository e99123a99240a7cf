/*
 * Checks the chip helpers on their own: chip values, the split of a door total, random spots on a
 * door and the chip under a marker. Counting lambdas stand in for chance, so the expected
 * coordinates can be worked out by hand.
 */
#include "TYGChips.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/Random.h"

namespace {

TEST(TYGChips, ValuesAndFrames) {
  const int values[] = {0, 100, 500, 1000, 5000, 10000, 100000, 0};
  for (int id = 0; id <= 7; ++id) EXPECT_EQ(TYG::GetChipValue(id), values[id]);
  EXPECT_EQ(TYG::GetChipFrameName(6), "zhuma6.png");
}

TEST(TYGChips, GreedySplitOfADoorTotal) {
  const struct {
    int total;
    std::vector<int> chips;
  } cases[] = {
      {0, {}},
      {-500, {}},
      {99, {}},
      {250, {1, 1}},  // 50 left unshown
      {600, {2, 1}},
      {111100, {6, 5, 3, 1}},
      {300000, {6, 6, 6}},
  };
  // The largest chip that fits goes first: 111100 = 100000 + 10000 + 1000 + 100, ids 6, 5, 3, 1.
  for (const auto& c : cases) EXPECT_EQ(TYG::SplitChips(c.total), c.chips) << c.total;
}

TEST(TYGChips, RandomSpotStaysOnTheDoorGrid) {
  unsigned int next = 0;
  const TYG::RandomSource counting = [&next] { return next++; };
  const TYG::ChipPoint corners[3] = {{100, 200}, {300, 200}, {500, 200}};
  // Draws 0, 1, 2, 3: x = 300 + 24*0 + 20 + 1, y = 200 + 23*2 + 40 + 3.
  const TYG::ChipPoint p = TYG::RandChipPointOnDoor(1, corners, counting);
  EXPECT_FLOAT_EQ(p.x, 321);
  EXPECT_FLOAT_EQ(p.y, 289);
  const TYG::RandomSource largest = [] { return 0xFFFFFFFFu; };
  const TYG::ChipPoint far = TYG::RandChipPoint({0, 0}, largest);
  EXPECT_LE(far.x, 24 * 5 + 20 + 25);
  EXPECT_LE(far.y, 23 * 5 + 40 + 25);
  // Doors count from 0 here, so 3 is past the last corner and gives the origin.
  const TYG::ChipPoint none = TYG::RandChipPointOnDoor(3, corners, counting);
  EXPECT_FLOAT_EQ(none.x, 0);
  EXPECT_FLOAT_EQ(none.y, 0);
}

TEST(TYGChips, WithoutASourceTheSpotDrawsFromTheClientsOne) {
  long next = 0;
  Kestov::SetRandomSource([&next] { return next++; });
  const TYG::ChipPoint corners[3] = {{100, 200}, {300, 200}, {500, 200}};
  const TYG::ChipPoint p = TYG::RandChipPointOnDoor(1, corners);
  // The source captures the local counter by reference, so it must be gone before the test
  // returns.
  Kestov::SetRandomSource(nullptr);
  EXPECT_FLOAT_EQ(p.x, 321);
  EXPECT_FLOAT_EQ(p.y, 289);
}

TEST(TYGChips, ChipUnderTheMarker) {
  const float buttons[TYG::kChipKinds] = {100.2f, 200.9f, 300.0f, 400.5f, 500.0f, 600.0f};
  // Only whole parts are compared: 200.1 finds the button at 200.9.
  EXPECT_EQ(TYG::FindChipId(buttons, 200.1f), 2);
  EXPECT_EQ(TYG::FindChipId(buttons, 600.99f), 6);
  EXPECT_EQ(TYG::FindChipId(buttons, 250.0f), 0);
}

}  // namespace
