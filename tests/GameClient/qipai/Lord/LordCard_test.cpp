#include "LordCard.h"

#include <gtest/gtest.h>

namespace {

struct ImageCase {
  uint8_t card;
  const char* image;
};

TEST(LordCard, ImageNamesFollowTheSheetNumbering) {
  const ImageCase cases[] = {
      {0x10, "poker/PokerCard_003.png"},                                      // "3" of suit 0
      {0x23, "poker/PokerCard_304.png"},  {0xB1, "poker/PokerCard_113.png"},  // K
      {0xC2, "poker/PokerCard_201.png"},                                      // A is face 1
      {0xD3, "poker/PokerCard_302.png"},                                      // "2" is face 2
      {0xE0, "poker/PokerCard_014.png"},                                      // small joker
      {0xE1, "poker/PokerCard_114.png"},  // big joker differs only in the suit digit
      {0x00, "game/Lord/background.png"}, {0x14, "game/Lord/background.png"},  // suit 4 is no card
      {0xF0, "game/Lord/background.png"},                                      // value 15 is no card
  };
  for (const ImageCase& c : cases) {
    EXPECT_EQ(LordCardImageName(c.card), c.image) << std::hex << int(c.card);
  }
}

TEST(LordCard, DecodesValueHighSuitLow) {
  EXPECT_EQ(LordCardValue(0xC3), 12);
  EXPECT_EQ(LordCardSuit(0xC3), 3);
  EXPECT_TRUE(IsValidLordCard(0x10));
  EXPECT_TRUE(IsValidLordCard(0xE1));
  EXPECT_FALSE(IsValidLordCard(0x00));
  EXPECT_FALSE(IsValidLordCard(0x04));
  EXPECT_FALSE(IsValidLordCard(0xF0));
}

}  // namespace
