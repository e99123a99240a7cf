// What the Dou Di Zhu table believes of a server message before any view sees it.
//
// Every chair and card byte is checked here, once, so that the handlers can index
// seats and build card sprites without a second thought:
//   - a chair field holds 0..2, or 255 for nobody; nobody (and a chair without a
//     seat view) is skipped by the table;
//   - a card field holds at most kMaxCards bytes, each a card of the deck (values
//     1..13 with suits 0..3, or one of the two jokers 0xE0, 0xE1); the bottom
//     cards are exactly three such bytes;
//   - a per-chair list holds an entry for every chair the table reads.
// A message that breaks any of this is refused whole, with a log line naming the
// field: nothing of a corrupted message is half believed. Check* return false
// on refusal.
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
bool CheckCall(const trelon::MSG_LORD_CALL& msg);
bool CheckGameStart(const trelon::MSG_LORD_GAMESTART& msg);
bool CheckPushCard(const trelon::MSG_LORD_PUSHCARD& msg);
bool CheckShowCard(const trelon::MSG_LORD_SHOWCARD& msg);
bool CheckGameEnd(const trelon::MSG_LORD_GAMEEND& msg);
// Stage 0 restores nothing and is always accepted.
bool CheckReconnect(const trelon::MSG_LORD_RECONNECT& msg);
bool CheckAuto(const trelon::MSG_LORD_AUTO& msg);

}  // namespace LordProtocol
