/*
 * Picks a card's picture, logging a nonzero byte that is no card before passing it on.
 */
#include "TieRenCard.h"

#include "util/MyLog.h"

namespace TRSX {

std::string CardImageName(uint8_t card) {
  if (card != 0 && !IsValidCard(card)) {
    Kestov::MyLogError("TRSX", "refused card byte 0x%02x: shown face down", card);
  }
  return nnfamily::CardImageName(card, "game/tierensanxiang/Pokerbei.png");
}

}  // namespace TRSX
