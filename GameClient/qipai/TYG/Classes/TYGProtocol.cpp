/*
 * Turns the raw byte strings of the messages into fixed arrays and vectors, and formats names and
 * gold for labels. The fixed-size readers go through ByteAt, so a short string yields default
 * values and surplus bytes are ignored.
 */
#include "TYGProtocol.h"

#include <cstdio>

#include "util/MyLog.h"
#include "util/Utf8.h"

namespace TYG {

// The cast to uint8_t keeps a byte such as 0xFF at 255 where char is signed; without it the result
// could be -1.
int ByteAt(const std::string& bytes, size_t i, int missing) {
  return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : missing;
}

Hand ReadHand(const std::string& bytes) {
  Hand hand;
  for (size_t i = 0; i < 2; ++i) hand.cards[i] = static_cast<uint8_t>(ByteAt(bytes, i));
  return hand;
}

void ReadTrend(const std::string& bytes, uint16_t codes[kTrendRows][kTrendColumns]) {
  for (int row = 0; row < kTrendRows; ++row) {
    for (int column = 0; column < kTrendColumns; ++column) {
      // Row 2, column 3 is read from byte 2 * 10 + 3 = 23.
      codes[row][column] =
          static_cast<uint16_t>(ByteAt(bytes, static_cast<size_t>(row * kTrendColumns + column)));
    }
  }
}

std::vector<uint16_t> ReadQueue(const std::string& bytes) {
  std::vector<uint16_t> queue;
  queue.reserve(bytes.size());
  // Widened through uint8_t so that high bytes do not sign-extend. Chairs are not range-checked
  // here.
  for (char c : bytes) queue.push_back(static_cast<uint8_t>(c));
  return queue;
}

void ReadSeats(const std::string& bytes, int seats[kSeats]) {
  for (int i = 0; i < kSeats; ++i) {
    // A missing byte becomes 0xFF and so -1, an empty seat. Byte 200 becomes -56 and is refused
    // below.
    const int chair = static_cast<int8_t>(ByteAt(bytes, static_cast<size_t>(i), 0xFF));
    if (chair != -1 && !IsChair(chair)) {
      Kestov::MyLogError("TYG", "reconnect: refused chair %d on seat %d", chair, i);
      seats[i] = -1;
      continue;
    }
    seats[i] = chair;
  }
}

void ReadDoorsNonZero(const std::string& bytes, bool doors[kDoors]) {
  for (int i = 0; i < kDoors; ++i) doors[i] = ByteAt(bytes, static_cast<size_t>(i)) != 0;
}

// Stricter than ReadDoorsNonZero: a byte of 2 is true there and false here.
void ReadDoorsOne(const std::string& bytes, bool doors[kDoors]) {
  for (int i = 0; i < kDoors; ++i) doors[i] = ByteAt(bytes, static_cast<size_t>(i)) == 1;
}

// name[cut] is the first byte dropped, so a continuation byte there means the cut falls inside a
// character. One ASCII letter and four 3-byte characters make 13 bytes; the cut moves from 12 back
// to 10 and keeps the letter and three characters.
std::string CutNickName(const std::string& name) {
  const size_t kLimit = 12;
  if (name.size() <= kLimit) return name;
  // Back off continuation bytes so that no character is split.
  size_t cut = kLimit;
  while (cut > 0 && (static_cast<uint8_t>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "...";
}

std::string GoldText(long long gold) {
  char text[32];
  if (gold < 100000) {
    std::snprintf(text, sizeof text, "%lld", gold);
  } else {
    // Integer division drops the remainder, so 123456 is shown as 12万.
    std::snprintf(text, sizeof text, "%lld万", gold / 10000);
  }
  return text;
}

}  // namespace TYG
