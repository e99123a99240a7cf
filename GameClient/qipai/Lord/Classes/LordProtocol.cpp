#include "LordProtocol.h"

#include "LordCard.h"
#include "util/MyLog.h"

namespace LordProtocol {
namespace {

const char kTag[] = "Lord";

bool Refuse(const char* message, const char* field, long long value) {
  MyLogError(kTag, "%s refused: %s = %lld out of range", message, field, value);
  return false;
}

bool ChairOk(const char* message, const char* field, int chair) {
  if ((chair >= 0 && chair < kChairCount) || chair == kNoChair) return true;
  return Refuse(message, field, chair);
}

// At most kMaxCards deck cards.
bool CardsOk(const char* message, const char* field, const std::string& bytes) {
  if (bytes.size() > kMaxCards) return Refuse(message, field, static_cast<long long>(bytes.size()));
  for (unsigned char card : bytes) {
    if (!IsDeckCard(card)) return Refuse(message, field, card);
  }
  return true;
}

// Three deck cards: the bottom is shown once the lord has it, and goes into the
// lord's hand.
bool BottomOk(const char* message, const char* field, const std::string& bytes) {
  if (bytes.size() != kBottomCards) return Refuse(message, field, static_cast<long long>(bytes.size()));
  return CardsOk(message, field, bytes);
}

}  // namespace

bool IsDeckCard(uint8_t card) {
  if (!IsValidLordCard(card)) return false;
  return LordCardValue(card) != LORD_VALUE_JOKER || card == LORD_SMALL_JOKER || card == LORD_BIG_JOKER;
}

std::vector<uint8_t> Cards(const std::string& field) {
  return std::vector<uint8_t>(field.begin(), field.end());
}

bool CheckSendCard(const trelon::MSG_LORD_SENDCARD& msg) {
  return ChairOk("SENDCARD", "firstCaller", msg.firstCaller) && CardsOk("SENDCARD", "cards", msg.cards.Get());
}

bool CheckCall(const trelon::MSG_LORD_CALL& msg) {
  return ChairOk("CALL", "chair", msg.chair) && ChairOk("CALL", "nextChair", msg.nextChair);
}

bool CheckGameStart(const trelon::MSG_LORD_GAMESTART& msg) {
  return ChairOk("GAMESTART", "lordChair", msg.lordChair) &&
         BottomOk("GAMESTART", "bottomCards", msg.bottomCards.Get());
}

bool CheckPushCard(const trelon::MSG_LORD_PUSHCARD& msg) {
  return ChairOk("PUSHCARD", "chair", msg.chair) && ChairOk("PUSHCARD", "nextChair", msg.nextChair) &&
         CardsOk("PUSHCARD", "cards", msg.cards.Get());
}

bool CheckShowCard(const trelon::MSG_LORD_SHOWCARD& msg) {
  for (const auto& entry : msg.cardsByChair) {
    const int chair = entry.first;
    if (chair < 0 || chair >= kChairCount) return Refuse("SHOWCARD", "chair", chair);
    if (!CardsOk("SHOWCARD", "cards", entry.second.Get())) return false;
  }
  return true;
}

bool CheckGameEnd(const trelon::MSG_LORD_GAMEEND& msg) {
  if (msg.scoreByChair.size() < static_cast<size_t>(kChairCount)) {
    return Refuse("GAMEEND", "scoreByChair size", static_cast<long long>(msg.scoreByChair.size()));
  }
  return true;
}

bool CheckReconnect(const trelon::MSG_LORD_RECONNECT& msg) {
  if (msg.stage == 0) return true;
  const char kName[] = "RECONNECT";
  const std::string& counts = msg.cardCountByChair.Get();
  if (counts.size() < static_cast<size_t>(kChairCount)) {
    return Refuse(kName, "cardCountByChair size", static_cast<long long>(counts.size()));
  }
  for (int chair = 0; chair < kChairCount; ++chair) {
    const unsigned char count = counts[chair];
    if (count > kMaxCards) return Refuse(kName, "cardCountByChair", count);
  }
  if (!CardsOk(kName, "cards", msg.cards.Get())) return false;
  if (!ChairOk(kName, "nextChair", msg.nextChair)) return false;
  if (msg.stage != 3) return true;
  return ChairOk(kName, "lordChair", msg.lordChair) && ChairOk(kName, "lastChair", msg.lastChair) &&
         CardsOk(kName, "lastCards", msg.lastCards.Get()) &&
         BottomOk(kName, "bottomCards", msg.bottomCards.Get());
}

bool CheckAuto(const trelon::MSG_LORD_AUTO& msg) { return ChairOk("AUTO", "chair", msg.chair); }

}  // namespace LordProtocol
