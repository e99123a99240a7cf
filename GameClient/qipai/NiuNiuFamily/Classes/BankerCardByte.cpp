/*
 * Turns card bytes into picture names and filters out bytes that are no card.
 */
#include "BankerCardByte.h"

#include <cstdio>

#include "util/MyLog.h"

namespace nnfamily {

std::string CardImageName(uint8_t card, const char* back) {
  if (!IsValidCard(card)) return back;
  char name[64];
  // Byte 0xB2 is value 11, suit 2: poker/PokerCard_211.png.
  std::snprintf(name, sizeof name, "%s%d%02d.png", "poker/PokerCard_", CardSuit(card), CardValue(card));
  return name;
}

uint8_t CardOrFaceDown(uint8_t card, const char* where) {
  if (card == 0 || IsValidCard(card)) return card;
  Kestov::MyLogError("NiuNiuFamily", "%s: refused card byte 0x%02x, shown face down", where, card);
  return 0;
}

}  // namespace nnfamily
