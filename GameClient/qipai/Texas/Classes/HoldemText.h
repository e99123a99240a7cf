// What the Hold'em table shows of amounts and cards: its own short amount text,
// the split of an amount into chip images, a card's image and the action bar a
// turn offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Holdem {

// 10000 and more: amount / 10000 with up to two decimals and "万"; 1000..9999 the
// same by 1000 and "千"; below (negative amounts too) the plain number. 9999
// gives "10千", as the table has always shown it.
std::string GetGoldText(int amount);

// The chip images (1..6) that show an amount, largest first; a remainder of 5
// or less makes no chip.
std::vector<int> ChipImages(int amount);
std::string ChipImagePath(int image);

// "poker/PokerCard_0.png" for 0 (the back), else "poker/PokerCard_<s><rr>.png".
std::string CardResId(uint8_t card);

// The action bar's buttons (CHoldemBtnInGame::BTN_TYPE: 0 check, 1 call, 2 bet,
// 3 raise, 4 all-in, 5 fold), from the right, with its bet and call amounts.
struct ActionBar {
  std::vector<int> buttons;
  int betAmount = 0;
  int callAmount = 0;
};
// chips M of the local seat, highest round bet H, the acting player's round bet
// A, minimum raise R; onlyOneWithChips: exactly one seat in the hand has chips.
ActionBar ChooseActionBar(int chips, int highestBet, int actingBet, int minRaise, int bigBlind,
                          bool onlyOneWithChips);

// The automatic buy-in: the middle of the limits, or the gold when it is less.
int AutoBuyIn(int minimum, int maximum, int gold);
// The buy-in dialog's amount at fraction p of the way from minimum to maximum.
int TakeinAmount(int minimum, int maximum, int gold, float p);
// The raise slider's knob height for a value (80..490); 80 when the range is
// empty (maximum not above minimum), which has one value only.
float SlideY(int minimum, int maximum, int value);
int SlideValue(int minimum, int maximum, float y);

// a + b held within the range of an int: amounts from the server are sums the
// table keeps, and a hostile stream must not overflow them.
int AddAmount(int a, int64_t b);

// The turn sign's angle pointing at a view (0..8).
float TurnAngle(int view);
// How far a visible sign turns from current to target: never backwards.
float TurnBy(float current, float target);

}  // namespace Holdem
