// Reading the TYG messages with every length and range checked. The server sends
// two cards per hand, 7 seat bytes, 40 trend codes, a byte per door and a byte per
// chair; a hostile or broken stream may send less or more, or numbers out of range.
// Here a byte string is read only as far as it reaches (a missing byte reads as 0,
// or as the empty value the caller names), and the ranges a message's numbers must
// lie in are checked by the callers with the tests below, each refusal logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TYGLogic.h"

namespace TYG {

const int kSeats = 7;  // the board's seats
const int kDoors = 3;  // 出门, 天门, 末门

inline bool IsChair(int chair) { return chair >= 0 && chair < kPlayerSlots; }
inline bool IsSeat(int seat) { return seat >= 0 && seat < kSeats; }
inline bool IsDie(int die) { return die >= 1 && die <= 6; }
// A door as the bet notice numbers it, 1..3.
inline bool IsDoor(int door) { return door >= 1 && door <= kDoors; }
inline bool IsChipId(int chip) { return chip >= 1 && chip <= 6; }
// 0xFFFF and -1 both name nobody.
inline bool IsNoChair(int chair) { return chair == kNoChair || chair == -1; }

// Byte i of bytes, or `missing` when the string is shorter.
int ByteAt(const std::string& bytes, size_t i, int missing = 0);

// A dealt hand: exactly two card bytes from the front, a missing one 0 (shown
// face-down; getCard gives " " for it).
struct Hand {
  uint8_t cards[2] = {0, 0};
};
Hand ReadHand(const std::string& bytes);

// The trend table: 40 codes, row-major (banker, 出门, 天门, 末门 by the last ten
// games), each byte widened; missing codes 0 (no game recorded).
void ReadTrend(const std::string& bytes, uint16_t codes[kTrendRows][kTrendColumns]);

// The banker queue, one chair a byte widened to 16 bits, the banker first.
std::vector<uint16_t> ReadQueue(const std::string& bytes);

// The seat table of a reconnect: 7 chairs as signed bytes (0xFF, -1, an empty seat);
// a missing byte is an empty seat, a chair outside 0..29 is refused as empty (logged).
void ReadSeats(const std::string& bytes, int seats[kSeats]);

// One flag per door from the compare or settlement bytes: non-zero (compare) or
// equal to 1 (settlement); missing bytes false.
void ReadDoorsNonZero(const std::string& bytes, bool doors[kDoors]);
void ReadDoorsOne(const std::string& bytes, bool doors[kDoors]);

// A nickname for a label: whole when it has 12 bytes or fewer, else cut at the last
// UTF-8 character boundary within 12 bytes and followed by "...".
std::string CutNickName(const std::string& name);

// Gold as the players panel shows it: "%d" below 100000, else "%d万" of value / 10000.
std::string GoldText(long long gold);

}  // namespace TYG
