/*
 * Turns a card byte into the name of its picture.
 */
#include "ClimbCard.h"

#include <cstdio>

std::string PokerCardImageName(uint8_t card, const char* back) {
  if (card == 0 || !IsValidLordCard(card)) {
    return back;
  }
  const int value = LordCardValue(card);
  // Fits values 1 to 11: byte 0x12 has value 1 and suit 2, giving face 3 and PokerCard_203.png.
  int face = value + 2;
  if (value == LORD_VALUE_ACE) {
    face = 1;
  } else if (value == LORD_VALUE_TWO) {
    face = 2;
  } else if (value == LORD_VALUE_JOKER) {
    face = 14;
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s%d%02d.png", "poker/PokerCard_", LordCardSuit(card), face);
  return name;
}
