// Reading the NiuNiu messages with every length and range checked. The server sends
// five entries for every list by chair, five cards per hand (four in the deal) and a
// shown-cards entry for every chair it marks as shown; a hostile or broken stream may
// send less, or bytes that are no cards. Here a missing element reads as false or 0,
// a missing card as face-down, a byte that is neither 0 nor a card as face-down
// (logged), and a chair outside 0..4 is refused by the caller (IsChair).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "NiuNiu/niuniu_messages.h"

namespace niuniu {

constexpr int kChairCount = 5;

inline bool IsChair(int chair) { return chair >= 0 && chair < kChairCount; }

// Element `i` of a list by chair, or the empty value when the list is shorter.
template <class List>
auto ListAt(const List& list, int i) -> decltype(list[0].Get()) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return {};
  return list[static_cast<size_t>(i)].Get();
}

// Byte `i` of a byte string by chair, 0 when the string is shorter.
uint8_t ByteAt(const std::string& bytes, int i);

// Exactly `count` card bytes from the front of `bytes`: missing ones face-down, bytes
// that are no cards face-down with a log line naming `what`.
std::string ReadCards(const std::string& bytes, size_t count, const char* what);

// What a reconnect or a game-state message says of the running hand.
struct ChairState {
  bool playing = false;
  bool hasBid = false;
  int bid = 0;
  bool hasBet = false;
  int bet = 0;  // a signed byte
  bool hasShown = false;
  int shownType = 0;
  std::string shownCards;  // five bytes; face-down when the server sent none
};

struct HandRestore {
  int phase = 0;  // 1 robbing the banker, 2 betting, 3 showing
  int banker = -1;
  bool hasLocalHand = false;  // reconnect only
  int localType = 0;
  std::string localCards;  // five bytes
  ChairState chairs[kChairCount];
};

HandRestore ReadRestore(const trelon::MSG_NN_RECONNECT& message);
HandRestore ReadRestore(const trelon::MSG_NN_GAMESTATE& message);

}  // namespace niuniu
