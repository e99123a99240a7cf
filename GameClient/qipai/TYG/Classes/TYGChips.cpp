/*
 * Turns chip ids into values and frame names, splits a total into ids and scatters chips over a
 * door, all without state, with randomness passed in as a function.
 */
#include "TYGChips.h"

#include <cstdio>

#include "util/Random.h"

namespace TYG {

namespace {
// Must stay ascending: SplitChips searches from the end for the largest value that fits.
const int kChipValues[kChipKinds] = {100, 500, 1000, 5000, 10000, 100000};
}  // namespace

int GetChipValue(int chipId) { return chipId >= 1 && chipId <= kChipKinds ? kChipValues[chipId - 1] : 0; }

std::string GetChipFrameName(int chipId) {
  char name[32];
  std::snprintf(name, sizeof name, "zhuma%d.png", chipId);
  return name;
}

// 12650 gives ids 5, 3, 3, 2, 1 and leaves 50; a total below 100, negative included, gives an
// empty list.
std::vector<int> SplitChips(int total) {
  std::vector<int> chips;
  int left = total;
  while (left >= kChipValues[0]) {
    for (int id = kChipKinds; id >= 1; --id) {
      if (kChipValues[id - 1] <= left) {
        chips.push_back(id);
        left -= kChipValues[id - 1];
        break;
      }
    }
  }
  return chips;
}

RandomSource ClientRandom() {
  return [] { return static_cast<unsigned int>(Kestov::RandomDraw()); };
}

ChipPoint RandChipPoint(ChipPoint doorCorner, const RandomSource& random) {
  const unsigned int r1 = random();
  const unsigned int r2 = random();
  const unsigned int r3 = random();
  const unsigned int r4 = random();
  // The offsets reach from 20 to 165 across and 40 to 180 up.
  return ChipPoint{doorCorner.x + 24.0f * (r1 % 6) + 20.0f + (r2 % 26),
                   doorCorner.y + 23.0f * (r3 % 6) + 40.0f + (r4 % 26)};
}

ChipPoint RandChipPointOnDoor(int door, const ChipPoint doorCorners[3], const RandomSource& random) {
  if (door < 0 || door > 2) return ChipPoint{0.0f, 0.0f};
  return RandChipPoint(doorCorners[door], random);
}

int FindChipId(const float buttonX[kChipKinds], float markerX) {
  for (int id = 1; id <= kChipKinds; ++id) {
    if (static_cast<int>(buttonX[id - 1]) == static_cast<int>(markerX)) return id;
  }
  return 0;
}

}  // namespace TYG
