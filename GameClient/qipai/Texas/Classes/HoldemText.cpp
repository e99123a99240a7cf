/*
 * Works out what the table displays from plain numbers: short amount texts, chip images, card
 * image paths, the action bar, buy-in amounts, and slider and turn-sign positions. The functions
 * keep no state and call nothing on screen, so each result depends on the arguments alone.
 * Differences and sums of amounts are formed in 64 bits or floating point and brought back to int
 * afterwards, since amounts near the int limits would otherwise overflow.
 */
#include "HoldemText.h"

#include <cstdint>
#include <cstdio>

#include "engine/Log.h"

namespace Holdem {

namespace {

std::string Short(float value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out + unit;
}

struct ChipKind {
  int value;
  int image;
};

// Must stay in descending order, because ChipImages takes the first chip that fits as the largest.
const ChipKind kChips[] = {
    {200000000, 6}, {100000000, 5}, {50000000, 4}, {20000000, 3}, {10000000, 2}, {5000000, 1},
    {2000000, 6},   {1000000, 5},   {500000, 4},   {200000, 3},   {100000, 2},   {50000, 1},
    {20000, 6},     {10000, 5},     {5000, 4},     {2000, 3},     {1000, 2},     {500, 1},
    {200, 6},       {100, 5},       {50, 4},       {20, 3},       {10, 2},       {5, 1},
};

// The integer part, held within the range of an int.
int ToInt(double value) {
  // The comparisons are negated so that a NaN, which fails every comparison, ends here too instead
  // of reaching the cast, which is undefined for values outside int.
  if (!(value < 2147483647.0)) return INT32_MAX;
  if (!(value > -2147483648.0)) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

std::string GetGoldText(int amount) {
  if (amount >= 10000) return Short(static_cast<float>(amount) / 10000, "万");
  if (amount >= 1000) return Short(static_cast<float>(amount) / 1000, "千");
  return std::to_string(amount);
}

std::vector<int> ChipImages(int amount) {
  std::vector<int> images;
  int rest = amount;
  // Above 5 the smallest chip always fits, so each pass lowers rest and the loop ends. 1234 takes
  // 1000, 200, 20 and 10, giving images 2, 6, 3, 2 and leaving 4 unshown.
  while (rest > 5) {
    for (const ChipKind& chip : kChips) {
      if (chip.value <= rest) {
        images.push_back(chip.image);
        rest -= chip.value;
        break;
      }
    }
  }
  return images;
}

std::string ChipImagePath(int image) { return "game/holdem/chip/chip" + std::to_string(image) + ".png"; }

std::string CardResId(uint8_t card) {
  if (card == 0) return "poker/PokerCard_0.png";
  // The last digit is the suit, moved from 1..4 to 0..3, and rank 14 is filed as 01. So 102 gives
  // PokerCard_110.png and 141 gives PokerCard_001.png.
  int suit = card % 10;
  if (suit >= 1 && suit <= 4) suit -= 1;
  int rank = card / 10;
  if (rank == 14) rank = 1;
  char path[64];
  std::snprintf(path, sizeof path, "%s%d%02d.png", "poker/PokerCard_", suit, rank);
  return path;
}

ActionBar ChooseActionBar(int chips, int highestBet, int actingBet, int minRaise, int bigBlind,
                          bool onlyOneWithChips) {
  enum { CHECK = 0, CALL = 1, BET = 2, RAISE = 3, ALL_IN = 4, FOLD = 5 };
  ActionBar bar;
  // call is what matches the highest bet and raise adds the minimum raise. With highest 200,
  // acting 50 and minimum 100 they are 150 and 250: 1000 chips offer raise, call and fold, 200
  // chips all-in, call and fold, and 150 chips only all-in and fold.
  const int64_t call = static_cast<int64_t>(highestBet) - actingBet;
  const int64_t raise = call + minRaise;
  const int callAmount = static_cast<int>(call);
  if (highestBet == 0) {
    if (minRaise >= chips) {
      bar.buttons = {ALL_IN, CHECK, FOLD};
    } else {
      bar.buttons = {BET, CHECK, FOLD};
      bar.betAmount = bigBlind;
    }
  } else if (call >= chips) {
    bar.buttons = {ALL_IN, FOLD};
  } else if (chips <= raise) {
    if (call == 0) {
      bar.buttons = {ALL_IN, CHECK, FOLD};
    } else {
      bar.buttons = {ALL_IN, CALL, FOLD};
      bar.callAmount = callAmount;
    }
  } else if (call == 0) {
    bar.buttons = {RAISE, CHECK, FOLD};
    bar.betAmount = static_cast<int>(raise);
  } else {
    bar.buttons = onlyOneWithChips ? std::vector<int>{CALL, FOLD} : std::vector<int>{RAISE, CALL, FOLD};
    bar.betAmount = static_cast<int>(raise);
    bar.callAmount = callAmount;
  }
  return bar;
}

int AutoBuyIn(int minimum, int maximum, int gold) {
  const int amount = static_cast<int>(minimum + (static_cast<int64_t>(maximum) - minimum) / 2);
  return gold < amount ? gold : amount;
}

int TakeinAmount(int minimum, int maximum, int gold, float p) {
  int amount =
      ToInt(minimum + static_cast<double>(static_cast<float>(static_cast<int64_t>(maximum) - minimum) * p));
  // Gold is applied last, so it wins over both limits, even when it lies below minimum.
  if (amount >= maximum) amount = maximum;
  if (amount >= gold) amount = gold;
  return amount;
}

float SlideY(int minimum, int maximum, int value) {
  const int64_t range = static_cast<int64_t>(maximum) - minimum;
  if (range <= 0) return 80;
  return 80 + static_cast<float>(static_cast<int64_t>(value) - minimum) / static_cast<float>(range) * 410;
}

int SlideValue(int minimum, int maximum, float y) {
  const int64_t range = static_cast<int64_t>(maximum) - minimum;
  if (range <= 0) return minimum;
  // Cuts the knob position to whole hundredths, so the slider moves in steps: for 100..300,
  // heights 285 and 287 both give 200.
  const float f = static_cast<float>(static_cast<int>((y - 80) / 410 * 100)) / 100;
  return ToInt(minimum + static_cast<double>(static_cast<float>(range) * f));
}

int AddAmount(int a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int>(sum);
}

float TurnAngle(int view) {
  static const float kAngles[9] = {0, 43, 75, 100, 125, 235, 260, 285, 318};
  // A view outside 0..8 gets the same angle as view 0.
  return view >= 0 && view < 9 ? kAngles[view] : 0;
}

float TurnBy(float current, float target) {
  float by = target - current;
  while (by < 0) by += 360;
  return by;
}

}  // namespace Holdem
