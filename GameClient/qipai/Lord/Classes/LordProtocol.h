// What the Dou Di Zhu table believes of a server message before any view sees it.
//
// Every card byte is checked here, once, so that the handlers can build card
// sprites without a second thought:
//   - a card field holds at most kMaxCards bytes, each a card of the deck (values
//     1..13 with suits 0..3, or one of the two jokers 0xE0, 0xE1); the bottom
//     cards are exactly three such bytes;
//   - a per-chair list holds an entry for every chair the table reads.
// A message that breaks any of this is refused whole, with a log line naming the
// field: a card the deck has not is no card to show or play. Chairs are not
// refused: the table finds a chair's seat view (GetPlayerByChairId) and skips a
// chair without one (255 for nobody, or any other number), the rest of the
// message still applying. Check* return false on refusal; CALL and AUTO name only
// chairs and have nothing to check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Lord/lord_messages.h"

namespace LordProtocol {

constexpr int kChairCount = 3;
constexpr int kNoChair = 255;
// A hand is 17 cards, the lord's 20; no play or count is ever larger.
constexpr size_t kMaxCards = 20;
constexpr size_t kBottomCards = 3;

// One of the 54 cards of the deck (0xE2, 0xE3 pass IsValidLordCard but are not).
bool IsDeckCard(uint8_t card);

// The bytes of a card field, unchanged.
std::vector<uint8_t> Cards(const std::string& field);

bool CheckSendCard(const trelon::MSG_LORD_SENDCARD& msg);
bool CheckGameStart(const trelon::MSG_LORD_GAMESTART& msg);
bool CheckPushCard(const trelon::MSG_LORD_PUSHCARD& msg);
bool CheckShowCard(const trelon::MSG_LORD_SHOWCARD& msg);
bool CheckGameEnd(const trelon::MSG_LORD_GAMEEND& msg);
// Stage 0 restores nothing and is always accepted.
bool CheckReconnect(const trelon::MSG_LORD_RECONNECT& msg);

}  // namespace LordProtocol
