/*
 * Tests the fields of server messages against the table's limits and turns byte fields into cards,
 * chairs and kick answers. The Check functions hand their fields to the shared kChecks object,
 * mostly through CardsOk and ChairsOk, and where there are several the first one that fails ends
 * the check. The readers below do not judge card or chair values, so a message should pass its
 * check before its fields are read.
 */
#include "TsdcProtocol.h"

#include "ClimbCard.h"
#include "ClimbChecks.h"

namespace TsdcProtocol {
namespace {

constexpr ClimbChecks kChecks("TSDC", kChairCount, kMaxCards, IsDeckCard);

// The default limit is a full hand. The chu fields pass kChuCards instead, so three valid cards
// are too many there.
bool CardsOk(const char* message, const char* field, const std::string& bytes, size_t most = kMaxCards) {
  return kChecks.CardsOk(message, field, bytes, most);
}

// A list of chairs, or of kick answers by chair.
bool ChairsOk(const char* message, const char* field, const std::string& list) {
  return kChecks.AtMostPerChairOk(message, field, list.size());
}

}  // namespace

// Thirteen values in four suits give 52 accepted bytes; value 0 and values above the "2" fail.
bool IsDeckCard(uint8_t card) {
  return LordCardSuit(card) <= 3 && LordCardValue(card) >= 1 && LordCardValue(card) <= LORD_VALUE_TWO;
}

std::vector<uint8_t> Cards(const std::string& field) {
  return std::vector<uint8_t>(field.begin(), field.end());
}

// Reading through unsigned char keeps byte 255 equal to kNoChair; a signed char would turn it into
// -1.
std::vector<int> Chairs(const std::string& field) {
  std::vector<int> chairs;
  for (unsigned char chair : field) chairs.push_back(chair);
  return chairs;
}

// The signed cast matters: byte 0xFF reads as -1, the same as kNoAnswer. With a list of two
// entries, chair 1 gets the second byte and chair 3 gets kNoAnswer, as does chair 255.
int AnswerOf(const std::string& answers, int chair) {
  if (chair < 0 || static_cast<size_t>(chair) >= answers.size()) return kNoAnswer;
  return static_cast<signed char>(answers[static_cast<size_t>(chair)]);
}

// Bytes compare as 0 to 255, so a listed 255 matches chair 255 but not chair -1.
bool Lists(const std::string& chairs, int chair) {
  for (unsigned char listed : chairs) {
    if (listed == chair) return true;
  }
  return false;
}

bool CheckSendCard(const trelon::MSG_TSDC_SENDCARD& msg) {
  return CardsOk("SENDCARD", "cards", msg.cards.Get());
}

bool CheckSelect(const trelon::MSG_TSDC_SELECT& msg) {
  const char kName[] = "SELECT";
  return CardsOk(kName, "cards", msg.cards.Get()) &&
         CardsOk(kName, "chuCards", msg.chuCards.Get(), kChuCards) &&
         ChairsOk(kName, "chuChairs", msg.chuChairs.Get());
}

bool CheckMC(const trelon::MSG_TSDC_MC& msg) { return CardsOk("MC", "cards", msg.cards.Get()); }

bool CheckCNext(const trelon::MSG_TSDC_CNEXT& msg) {
  return ChairsOk("CNEXT", "answersByChair", msg.answersByChair.Get()) &&
         ChairsOk("CNEXT", "chairs", msg.chairs.Get());
}

bool CheckRanking(const trelon::MSG_TSDC_RANKING& msg) {
  return ChairsOk("RANKING", "order", msg.order.Get());
}

bool CheckGameStart(const trelon::MSG_TSDC_GAMESTART& msg) {
  const char kName[] = "GAMESTART";
  return ChairsOk(kName, "surrendered", msg.surrendered.Get()) &&
         CardsOk(kName, "chuCards", msg.chuCards.Get(), kChuCards) &&
         ChairsOk(kName, "chuChairs", msg.chuChairs.Get());
}

bool CheckPushCard(const trelon::MSG_TSDC_PUSHCARD& msg) {
  return CardsOk("PUSHCARD", "cards", msg.cards.Get());
}

bool CheckShowCard(const trelon::MSG_TSDC_SHOWCARD& msg) {
  return kChecks.CardsByChairOk("SHOWCARD", msg.cardsByChair);
}

// Gold needs an entry for every chair, while rows and surrendered may be shorter.
bool CheckGameEnd(const trelon::MSG_TSDC_GAMEEND& msg) {
  const char kName[] = "GAMEEND";
  if (!kChecks.PerChairOk(kName, "goldByChair", msg.goldByChair.size())) return false;
  return ChairsOk(kName, "rows", msg.rows.Get()) && ChairsOk(kName, "surrendered", msg.surrendered.Get());
}

// With stage 0 the other fields are not looked at, so they may hold anything.
bool CheckReconnect(const trelon::MSG_TSDC_RECONNECT& msg) {
  if (msg.stage == 0) return true;
  const char kName[] = "RECONNECT";
  if (!kChecks.CountsOk(kName, "cardCountByChair", msg.cardCountByChair.Get())) return false;
  return CardsOk(kName, "cards", msg.cards.Get()) &&
         CardsOk(kName, "mengxuanCards", msg.mengxuanCards.Get()) &&
         ChairsOk(kName, "chuChairs5", msg.chuChairs5.Get()) &&
         CardsOk(kName, "chuCards5", msg.chuCards5.Get(), kChuCards) &&
         CardsOk(kName, "pingxuanCards", msg.pingxuanCards.Get()) &&
         ChairsOk(kName, "chuaiAnswers", msg.chuaiAnswers.Get()) &&
         ChairsOk(kName, "genchuaiAnswers", msg.genchuaiAnswers.Get()) &&
         ChairsOk(kName, "answerAnswers", msg.answerAnswers.Get()) &&
         CardsOk(kName, "lastCards", msg.lastCards.Get()) &&
         ChairsOk(kName, "chuChairs", msg.chuChairs.Get()) &&
         CardsOk(kName, "chuCards", msg.chuCards.Get(), kChuCards);
}

}  // namespace TsdcProtocol
