// The table's own texts and sums: the short amounts, the chip split, the card
// images, the action bar a turn offers, the buy-in and slider amounts and the turn
// sign's angles.
#include <gtest/gtest.h>

#include "HoldemText.h"

using namespace Holdem;

TEST(HoldemText, GoldTextShortForms) {
  const struct {
    int amount;
    const char* text;
  } cases[] = {{100000, "10万"}, {12340, "1.23万"}, {15000, "1.5万"}, {25000, "2.5万"},
               {10000, "1万"},   {1000, "1千"},     {2000, "2千"},    {9999, "10千"},
               {999, "999"},     {0, "0"},          {-500, "-500"}};
  for (const auto& c : cases) EXPECT_EQ(GetGoldText(c.amount), c.text) << c.amount;
}

TEST(HoldemText, ChipSplit) {
  const struct {
    int amount;
    std::vector<int> images;
  } cases[] = {{15, {2}},     {5, {}},     {17, {2, 1}},        {0, {}}, {-40, {}},
               {300, {6, 5}}, {1000, {2}}, {250000000, {6, 4}}, {6, {1}}};
  for (const auto& c : cases) EXPECT_EQ(ChipImages(c.amount), c.images) << c.amount;
  EXPECT_EQ(ChipImagePath(3), "game/holdem/chip/chip3.png");
}

TEST(HoldemText, CardImages) {
  EXPECT_EQ(CardResId(142), "poker/PokerCard_101.png");
  EXPECT_EQ(CardResId(43), "poker/PokerCard_204.png");
  EXPECT_EQ(CardResId(21), "poker/PokerCard_002.png");
  EXPECT_EQ(CardResId(134), "poker/PokerCard_313.png");
  EXPECT_EQ(CardResId(0), "poker/PokerCard_0.png");
}

TEST(HoldemText, ActionBarByBets) {
  enum { CHECK = 0, CALL = 1, BET = 2, RAISE = 3, ALL_IN = 4, FOLD = 5 };
  const struct {
    int chips, highest, acting, minRaise;
    bool onlyOne;
    std::vector<int> buttons;
    int bet, call;
  } cases[] = {
      {150, 0, 0, 200, false, {ALL_IN, CHECK, FOLD}, 0, 0},       // H = 0, R >= M
      {3000, 0, 0, 200, false, {BET, CHECK, FOLD}, 100, 0},       // H = 0, R < M: the big blind
      {300, 400, 0, 200, false, {ALL_IN, FOLD}, 0, 0},            // call >= M
      {300, 400, 400, 400, false, {ALL_IN, CHECK, FOLD}, 0, 0},   // call 0 < M <= raise
      {500, 400, 100, 400, false, {ALL_IN, CALL, FOLD}, 0, 300},  // call < M <= raise
      {3000, 400, 400, 200, false, {RAISE, CHECK, FOLD}, 200, 0},
      {3000, 400, 100, 200, true, {CALL, FOLD}, 500, 300},
      {3000, 400, 100, 200, false, {RAISE, CALL, FOLD}, 500, 300},
  };
  for (const auto& c : cases) {
    const ActionBar bar = ChooseActionBar(c.chips, c.highest, c.acting, c.minRaise, 100, c.onlyOne);
    EXPECT_EQ(bar.buttons, c.buttons) << c.chips << " " << c.highest << " " << c.acting;
    EXPECT_EQ(bar.betAmount, c.bet) << c.chips << " " << c.highest;
    EXPECT_EQ(bar.callAmount, c.call) << c.chips << " " << c.highest;
  }
}

TEST(HoldemText, BuyInAmounts) {
  EXPECT_EQ(AutoBuyIn(1000, 5001, 10000), 3000);
  EXPECT_EQ(AutoBuyIn(1000, 5001, 2000), 2000);
  // Gold below the minimum buys in the gold, as the table always did.
  EXPECT_EQ(AutoBuyIn(1000, 5000, 500), 500);
  EXPECT_EQ(TakeinAmount(1000, 5000, 100000, 0.5f), 3000);
  EXPECT_EQ(TakeinAmount(1000, 5000, 100000, 0.3f), 2200);
  EXPECT_EQ(TakeinAmount(1000, 5000, 100000, 1.0f), 5000);
  EXPECT_EQ(TakeinAmount(1000, 5000, 2500, 0.5f), 2500);
  EXPECT_EQ(TakeinAmount(1000, 5000, 100000, 0.55f), 3200);
}

TEST(HoldemText, RaiseSliderAmounts) {
  EXPECT_NEAR(SlideY(400, 3000, 900), 80 + 500.0f / 2600 * 410, 0.01);
  EXPECT_EQ(SlideValue(400, 3000, 490), 3000);
  EXPECT_EQ(SlideValue(400, 3000, 80), 400);
  // A range of 0 or less (a big blind of at least the chips) keeps its one value.
  EXPECT_EQ(SlideY(3000, 3000, 3000), 80);
  EXPECT_EQ(SlideY(3000, 2000, 2000), 80);
  EXPECT_EQ(SlideValue(3000, 2000, 300), 3000);
}

TEST(HoldemText, TurnSignNeverTurnsBack) {
  EXPECT_EQ(TurnAngle(0), 0);
  EXPECT_EQ(TurnAngle(1), 43);
  EXPECT_EQ(TurnAngle(8), 318);
  EXPECT_EQ(TurnBy(318, TurnAngle(1)), 85);
  EXPECT_EQ(TurnBy(43, TurnAngle(8)), 275);
  EXPECT_EQ(TurnBy(100, 100), 0);
}
