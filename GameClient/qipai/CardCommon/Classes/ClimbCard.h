// Card byte of the Dou Di Zhu family (Dou Di Zhu and the Tangshan climbing game).
//
// One byte per card: the value in the high nibble, which is also the rank order
// (1 = "3" ... 11 = K, 12 = A, 13 = "2", 14 = joker), the suit 0..3 in the low
// nibble. 0xE0 is the small joker, 0xE1 the big joker, 0 a face-down card. The
// Tangshan game uses the same byte without jokers.
#pragma once

#include <cstdint>
#include <string>

enum : uint8_t {
  LORD_VALUE_ACE = 12,
  LORD_VALUE_TWO = 13,
  LORD_VALUE_JOKER = 14,
  LORD_SMALL_JOKER = 0xE0,
  LORD_BIG_JOKER = 0xE1,
};

inline uint8_t LordCardValue(uint8_t card) { return card >> 4; }
inline uint8_t LordCardSuit(uint8_t card) { return card & 0x0F; }

// A byte is a card when its suit is 0..3 and its value 1..14.
inline bool IsValidLordCard(uint8_t card) {
  return LordCardSuit(card) <= 3 && LordCardValue(card) >= 1 && LordCardValue(card) <= 14;
}

// "poker/PokerCard_<suit><face>.png": the picture sheet numbers faces from the ace
// (1), the two (2), then 3..13 for "3".."K" and 14 for both jokers. Any byte that
// is not a card shows `back`.
std::string PokerCardImageName(uint8_t card, const char* back);
