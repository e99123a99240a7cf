/*
 * Screens server messages for card lists the table could not show. Each Check function passes its
 * message's card, count or score fields to one shared kChecks object, which holds the chair count,
 * the size limit and the deck test; the first bad field settles the result.
 */
#include "LordProtocol.h"

#include "ClimbChecks.h"
#include "LordCard.h"

namespace LordProtocol {
namespace {

constexpr ClimbChecks kChecks("Lord", kChairCount, kMaxCards, IsDeckCard);

bool CardsOk(const char* message, const char* field, const std::string& bytes) {
  return kChecks.CardsOk(message, field, bytes);
}

// Three deck cards: the bottom is shown once the lord has it, and goes into the
// lord's hand.
bool BottomOk(const char* message, const char* field, const std::string& bytes) {
  // CardsOk alone would accept fewer than three cards, so the exact size is tested first.
  if (bytes.size() != kBottomCards)
    return kChecks.Refuse(message, field, static_cast<long long>(bytes.size()));
  return CardsOk(message, field, bytes);
}

}  // namespace

bool IsDeckCard(uint8_t card) {
  if (!IsValidLordCard(card)) return false;
  // Values below the jokers need no further test; 0xE2 carries the joker value but equals neither
  // joker byte, so it fails.
  return LordCardValue(card) != LORD_VALUE_JOKER || card == LORD_SMALL_JOKER || card == LORD_BIG_JOKER;
}

std::vector<uint8_t> Cards(const std::string& field) {
  return std::vector<uint8_t>(field.begin(), field.end());
}

bool CheckSendCard(const trelon::MSG_LORD_SENDCARD& msg) {
  return CardsOk("SENDCARD", "cards", msg.cards.Get());
}

bool CheckGameStart(const trelon::MSG_LORD_GAMESTART& msg) {
  return BottomOk("GAMESTART", "bottomCards", msg.bottomCards.Get());
}

bool CheckPushCard(const trelon::MSG_LORD_PUSHCARD& msg) {
  return CardsOk("PUSHCARD", "cards", msg.cards.Get());
}

bool CheckShowCard(const trelon::MSG_LORD_SHOWCARD& msg) {
  return kChecks.CardsByChairOk("SHOWCARD", msg.cardsByChair);
}

bool CheckGameEnd(const trelon::MSG_LORD_GAMEEND& msg) {
  return kChecks.PerChairOk("GAMEEND", "scoreByChair", msg.scoreByChair.size());
}

bool CheckReconnect(const trelon::MSG_LORD_RECONNECT& msg) {
  if (msg.stage == 0) return true;
  const char kName[] = "RECONNECT";
  if (!kChecks.CountsOk(kName, "cardCountByChair", msg.cardCountByChair.Get())) return false;
  if (!CardsOk(kName, "cards", msg.cards.Get())) return false;
  // The last play and the bottom count only in stage 3. LordDealer sends three zero bytes as the
  // bottom while calling, and BottomOk would refuse those.
  if (msg.stage != 3) return true;
  return CardsOk(kName, "lastCards", msg.lastCards.Get()) &&
         BottomOk(kName, "bottomCards", msg.bottomCards.Get());
}

}  // namespace LordProtocol
