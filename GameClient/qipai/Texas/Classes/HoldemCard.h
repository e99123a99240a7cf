// Hold'em codes: the decimal card byte (rank x 10 + suit, rank 2..14 with 14 the
// ace, suit 1..4; 0 no card or a face-down card), the seats, the action and the
// hand-type codes the records carry.
#pragma once

#include <cstdint>

namespace Holdem {

const int kSeatCount = 9;     // seats 0..8, the server's numbering
const uint8_t kNoSeat = 255;  // the client's "no seat"
const int kBoardCards = 5;
const int kMaxPots = 9;  // main pot and side pots

enum ClientActionCode {
  ACTION_CHECK = 1,
  ACTION_BET = 2,  // bet or raise
  ACTION_CALL = 3,
  ACTION_FOLD = 4,
  ACTION_ALL_IN = 5,
};

enum CardType {
  CARD_TYPE_HIGH_CARD = 1,
  CARD_TYPE_ONE_PAIR = 2,
  CARD_TYPE_TWO_PAIR = 3,
  CARD_TYPE_THREE = 4,
  CARD_TYPE_STRAIGHT = 5,
  CARD_TYPE_FLUSH = 6,
  CARD_TYPE_FULL_HOUSE = 7,
  CARD_TYPE_FOUR = 8,
  CARD_TYPE_STRAIGHT_FLUSH = 9,
  CARD_TYPE_ROYAL_FLUSH = 10,
};

inline int CardRank(uint8_t card) { return card / 10; }
inline int CardSuit(uint8_t card) { return card % 10; }
// A real card (not 0).
inline bool IsCard(uint8_t card) {
  return CardRank(card) >= 2 && CardRank(card) <= 14 && CardSuit(card) >= 1 && CardSuit(card) <= 4;
}
// What a card field may hold: a card or 0.
inline bool IsCardOrNone(uint8_t card) { return card == 0 || IsCard(card); }
inline bool IsSeat(uint8_t seat) { return seat < kSeatCount; }

// The name of a hand-type code ("高牌" ... "皇家同花顺"); "" for any other value.
const char* CardTypeName(int32_t type);

}  // namespace Holdem
