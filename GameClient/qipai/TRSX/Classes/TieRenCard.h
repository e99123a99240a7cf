// Card byte of NiuNiu and TRSX: the value in the high nibble (1 = A, 2..10, 11 = J,
// 12 = Q, 13 = K), the suit 0..3 in the low nibble, as numbered by the card pictures.
// 0 is a face-down card. Comparing two bytes orders by value first, suit second.
#pragma once

#include <cstdint>
#include <string>

#include "BankerCardByte.h"

namespace TRSX {

// One card byte for both games of the family.
using nnfamily::CardSuit;
using nnfamily::CardValue;
using nnfamily::IsValidCard;

// Ten-and-a-half points: the value for A..10, half a point for J, Q and K.
inline float TenHalfPoints(uint8_t card) {
  return CardValue(card) > 10 ? 0.5f : static_cast<float>(CardValue(card));
}

// "poker/PokerCard_<suit><value>.png"; 0 (and a byte that is no card, refused in the
// log) shows the TRSX card back.
std::string CardImageName(uint8_t card);

}  // namespace TRSX
