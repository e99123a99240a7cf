#include "TieRenCard.h"

#include <cstdio>

#include "util/MyLog.h"

namespace TRSX {

std::string CardImageName(uint8_t card) {
  if (card == 0) {
    return "game/tierensanxiang/Pokerbei.png";
  }
  if (!IsValidCard(card)) {
    Kestov::MyLogError("TRSX", "refused card byte 0x%02x: shown face down", card);
    return "game/tierensanxiang/Pokerbei.png";
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s%d%02d.png", "poker/PokerCard_", CardSuit(card), CardValue(card));
  return name;
}

}  // namespace TRSX
