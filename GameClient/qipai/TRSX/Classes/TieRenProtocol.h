// Reading the TRSX messages with every length and range checked (the readers of
// BankerReaders.h). The server sends five entries for every list by chair and six
// bytes for every card field (the deal, a shown hand, the cards of the restore
// messages); a hostile or broken stream may send less, or bytes that are no cards.
// A missing list element reads as false or 0, a missing card as face-down, a byte
// that is neither 0 nor a card as face-down (logged), and a chair outside 0..4 is
// refused by the caller (IsChair).
#pragma once

#include <cstdint>
#include <string>

#include "BankerReaders.h"
#include "TRSX/trsx_messages.h"

namespace TRSX {

using nnfamily::IsChair;
using nnfamily::kChairCount;
using nnfamily::ListAt;
using nnfamily::ReadCards;

constexpr size_t kHandSize = 6;

// Six card bytes of a card field.
inline std::string ReadHand(const std::string& bytes, const char* what) {
  return ReadCards(bytes, kHandSize, what);
}

// What a reconnect or a game-state message says of one chair.
struct ChairState {
  bool playing = false;
  bool finished = false;
  bool shown[3] = {false, false, false};  // groups 1, 2 and 3 revealed
  int jhType = 0;
  std::string cards;  // six bytes in group order; face-down when the server sent none
  int score1 = 0;     // the group-1 and group-2 scores
  int score2 = 0;
};

struct HandRestore {
  int phase = 0;  // 3 arranging (reconnect only), 4 showing
  int banker = -1;
  bool hasLocalHand = false;  // reconnect only
  int cardType = 0;
  std::string localCards;  // six bytes
  int remainingMs = 0;
  ChairState chairs[kChairCount];
};

HandRestore ReadRestore(const trelon::MSG_TRSX_RECONNECT& message);
HandRestore ReadRestore(const trelon::MSG_TRSX_GAMESTATE& message);

}  // namespace TRSX
