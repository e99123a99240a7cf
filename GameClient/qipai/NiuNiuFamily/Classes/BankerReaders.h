// Reading the server's lists and card strings of NiuNiu and TRSX with every length
// checked. The server sends five entries for every list by chair and a full hand
// for every card field; a hostile or broken stream may send less, or bytes that are
// no cards. Here a missing element reads as false or 0, a missing card as
// face-down, a byte that is neither 0 nor a card as face-down (logged), and a chair
// outside 0..4 is refused by the caller (IsChair).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nnfamily {

constexpr int kChairCount = 5;

inline bool IsChair(int chair) { return chair >= 0 && chair < kChairCount; }

// Element `i` of a list by chair, or the empty value when the list is shorter.
template <class List>
auto ListAt(const List& list, int i) -> decltype(list[0].Get()) {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return {};
  return list[static_cast<size_t>(i)].Get();
}

// A reconnect or game-state message read into the game's record of the running
// hand: the phase, the banker, who plays, and the rest of each chair by
// readChair(message, chair, state).
template <class Restore, class Message, class ReadChair>
Restore ReadRestoreChairs(const Message& m, ReadChair readChair) {
  Restore out;
  out.phase = m.phase.Get();
  out.banker = m.banker.Get();
  for (int i = 0; i < kChairCount; ++i) {
    out.chairs[i].playing = ListAt(m.playingByChair, i);
    readChair(m, i, out.chairs[i]);
  }
  return out;
}

// Byte `i` of a byte string by chair, 0 when the string is shorter.
uint8_t ByteAt(const std::string& bytes, int i);

// Exactly `count` card bytes from the front of `bytes`: missing ones face-down, bytes
// that are no cards face-down with a log line naming `what`.
std::string ReadCards(const std::string& bytes, size_t count, const char* what);

}  // namespace nnfamily
