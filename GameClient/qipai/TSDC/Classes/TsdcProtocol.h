// What the Tangshan table believes of a server message before any view sees it,
// and the readers of its byte fields.
//
// Every card byte and list length is checked here, once, so that the handlers can
// build card sprites and fill the result rows without a second thought:
//   - a card field holds at most kMaxCards bytes, each one of the 52 cards (values
//     1..13, suits 0..3); the chu cards are at most two;
//   - a chair list holds at most four chairs;
//   - a per-chair list (gold, counts, automatic play) holds an entry for every
//     chair; a per-chair list of kick answers may be shorter (a missing entry is
//     "no answer yet", -1), its entries are signed bytes;
//   - a hand count is at most kMaxCards.
// A message that breaks any of this is refused whole, with a log line naming the
// field: a card the deck has not is no card to show or play. Chairs are not
// refused: the table finds a chair's seat view (GetPlayerByChairId) and skips a
// chair without one (255 or -1 for nobody, or any other number), in a chair field
// or in a list, the rest of the message still applying. Check* return false on
// refusal; CHUAI and AUTO name only chairs and have nothing to check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TSDC/tsdc_messages.h"

namespace TsdcProtocol {

constexpr int kChairCount = 4;
constexpr int kNoChair = 255;
// A hand is 13 cards; no play, count or show is ever larger.
constexpr size_t kMaxCards = 13;
constexpr size_t kChuCards = 2;

// Declaring stages (SENDCARD 2, SELECT 6, CNEXT 3, RECONNECT 3).
enum Stage {
  kStageNone = 0,
  kStageMengXuan = 1,
  kStageMengChuai = 2,
  kStagePingXuan = 3,
  kStageJiuChu = 4,
  kStageChengChu = 5,
  kStageChuai = 6,
  kStageGenChuai = 7,
  kStageAnswer = 8,
  kStagePlay = 9,
};

// Declaration kinds (SELECT and MC field 5).
enum Kind { kMengXuan = 1, kMengChuai = 2, kPingXuan = 3, kJiuChu = 4, kChengChu = 5, kChuai = 6 };

// Kick answers.
enum Answer { kNoAnswer = -1, kPingDa = 0, kChuaiAnswer = 1, kTouXiang = 2 };

// GAMEEND field 7.
enum Outcome { kChuWinsAll = 0, kChuWinsHalf = 1, kDraw = 2, kOthersWinHalf = 3, kOthersWinAll = 4 };

// One of the 52 cards.
bool IsDeckCard(uint8_t card);

// The bytes of a card or chair field, unchanged.
std::vector<uint8_t> Cards(const std::string& field);
std::vector<int> Chairs(const std::string& field);
// The signed kick answer of a chair in a per-chair answer list; -1 when the list
// has no entry for it.
int AnswerOf(const std::string& answers, int chair);
// Whether a chair list names the chair.
bool Lists(const std::string& chairs, int chair);

bool CheckSendCard(const trelon::MSG_TSDC_SENDCARD& msg);
bool CheckSelect(const trelon::MSG_TSDC_SELECT& msg);
bool CheckMC(const trelon::MSG_TSDC_MC& msg);
bool CheckCNext(const trelon::MSG_TSDC_CNEXT& msg);
bool CheckRanking(const trelon::MSG_TSDC_RANKING& msg);
bool CheckGameStart(const trelon::MSG_TSDC_GAMESTART& msg);
bool CheckPushCard(const trelon::MSG_TSDC_PUSHCARD& msg);
bool CheckShowCard(const trelon::MSG_TSDC_SHOWCARD& msg);
bool CheckGameEnd(const trelon::MSG_TSDC_GAMEEND& msg);
// Stage 0 restores nothing and is always accepted.
bool CheckReconnect(const trelon::MSG_TSDC_RECONNECT& msg);

}  // namespace TsdcProtocol
