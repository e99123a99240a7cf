// Card byte of NiuNiu and TRSX: the value in the high nibble (1 = A, 2..10, 11 = J,
// 12 = Q, 13 = K), the suit 0..3 in the low nibble, as numbered by the card pictures.
// 0 is a face-down card; every other byte that is not a card comes from a hostile or
// broken stream and is shown face-down too (logged by whoever refuses it).
#pragma once

#include <cstdint>
#include <string>

namespace nnfamily {

inline uint8_t CardValue(uint8_t card) { return card >> 4; }
inline uint8_t CardSuit(uint8_t card) { return card & 0x0F; }

inline bool IsValidCard(uint8_t card) {
  return CardValue(card) >= 1 && CardValue(card) <= 13 && CardSuit(card) <= 3;
}

// "poker/PokerCard_<suit><value, two digits>.png"; 0 and any byte that is not a card
// give `back`.
std::string CardImageName(uint8_t card, const char* back);

// The byte itself when it is 0 or a card, else 0 with a log line naming `where`.
uint8_t CardOrFaceDown(uint8_t card, const char* where);

}  // namespace nnfamily
