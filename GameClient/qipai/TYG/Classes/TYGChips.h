// TYG chips: six chip ids with fixed values, the greedy split of a door total into
// chips (used when a reconnect restores what lies on the doors), the random spot of
// a chip on a door and the chip id under the selection marker. The board owns the
// sprites; these compute what it places.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace TYG {

const int kChipKinds = 6;

// Value of chip id 1..6 (100, 500, 1000, 5000, 10000, 100000); 0 for other ids.
int GetChipValue(int chipId);
// The sprite frame "zhuma%d.png" of a chip id.
std::string GetChipFrameName(int chipId);

// The chips of a door total, largest first; a remainder below 100 gets no chip.
std::vector<int> SplitChips(int total);

struct ChipPoint {
  float x;
  float y;
};

// A uniform non-negative random integer per call.
typedef std::function<unsigned int()> RandomSource;
// The client's one random source (util/Random.h).
RandomSource ClientRandom();

// A random spot on a 6 x 6 grid of 24 x 23 cells, jittered by up to 25, starting 20
// from the left and 40 from the bottom of the door whose lower-left corner is given.
ChipPoint RandChipPoint(ChipPoint doorCorner, const RandomSource& random = ClientRandom());
// The same for door index 0 出门, 1 天门, 2 末门; (0, 0) for any other index.
ChipPoint RandChipPointOnDoor(int door, const ChipPoint doorCorners[3],
                              const RandomSource& random = ClientRandom());

// The chip id 1..6 whose button's x position (integer part) equals the marker's; 0
// when none does.
int FindChipId(const float buttonX[kChipKinds], float markerX);

}  // namespace TYG
