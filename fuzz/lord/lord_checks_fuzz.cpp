// The Dou Di Zhu table's readers of server bytes over arbitrary payloads: every
// server message parsed as the table parses it, then its checks (LordProtocol.h);
// and the card rules' recognition of any card string (the plays and shows of the
// server) with the hints against it. Beyond "no crash": what the checks accept
// holds deck cards within a hand's size, three bottom cards, a score and a count
// for every chair (ClimbFuzz.h; chairs are the table's to skip); a
// recognised play is made of cards whose groups add up to it; every hint is a play
// out of the hand that beats the last one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ClimbDealerKit.h"
#include "ClimbFuzz.h"
#include "Lord/lord_messages.h"
#include "LordProtocol.h"
#include "LordTipHelp.h"
#include "android/log_capture.h"

namespace {

using climbfuzz::Check;
using climbfuzz::Parse;

const climbfuzz::Table kTable = {LordProtocol::kChairCount, LordProtocol::kMaxCards,
                                 LordProtocol::IsDeckCard};

void Bottom(const std::string& field) {
  Check(field.size() == LordProtocol::kBottomCards);
  kTable.DeckCards(field, LordProtocol::kBottomCards);
}

void Messages(const uint8_t* data, size_t size) {
  using namespace trelon;
  using namespace LordProtocol;
  {
    MSG_LORD_SENDCARD m;
    if (Parse(m, data, size) && CheckSendCard(m)) kTable.DeckCards(m.cards.Get(), kMaxCards);
  }
  {
    MSG_LORD_GAMESTART m;
    if (Parse(m, data, size) && CheckGameStart(m)) Bottom(m.bottomCards.Get());
  }
  {
    MSG_LORD_PUSHCARD m;
    if (Parse(m, data, size) && CheckPushCard(m)) kTable.Play(m);
  }
  {
    MSG_LORD_SHOWCARD m;
    if (Parse(m, data, size) && CheckShowCard(m)) kTable.Shown(m);
  }
  {
    MSG_LORD_GAMEEND m;
    if (Parse(m, data, size) && CheckGameEnd(m)) Check(m.scoreByChair.size() >= kChairCount);
  }
  {
    MSG_LORD_RECONNECT m;
    if (Parse(m, data, size) && CheckReconnect(m) && m.stage != 0) {
      kTable.Counts(m.cardCountByChair.Get());
      kTable.DeckCards(m.cards.Get(), kMaxCards);
      if (m.stage == 3) {
        kTable.DeckCards(m.lastCards.Get(), kMaxCards);
        Bottom(m.bottomCards.Get());
      }
    }
  }
}

// Any bytes for the recognition; for the hints, the distinct deck cards among them,
// highest first, split into a last play (the higher half) and a hand (the rest), as
// the checked messages give them.
void Rules(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> cards(data, data + size);
  uint8_t key = 0;
  if (CTipHelp::GetCardType(cards, key) != LORD_CT_INVALID) {
    for (uint8_t card : cards) Check(IsValidLordCard(card));
    std::vector<CardDef> groups;
    CTipHelp::GetCardStruct(cards, groups);
    size_t total = 0;
    for (const CardDef& group : groups) total += group.count;
    Check(total == cards.size());
  }
  std::vector<uint8_t> deck;
  for (uint8_t card : cards) {
    if (LordProtocol::IsDeckCard(card) && std::find(deck.begin(), deck.end(), card) == deck.end() &&
        deck.size() < 2 * LordProtocol::kMaxCards) {
      deck.push_back(card);
    }
  }
  std::sort(deck.begin(), deck.end(), [](uint8_t a, uint8_t b) { return a > b; });
  const size_t half = deck.size() / 2;
  const std::vector<uint8_t> last(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(half));
  const std::vector<uint8_t> hand(deck.begin() + static_cast<std::ptrdiff_t>(half), deck.end());
  CTipHelp rules;
  rules.SetPushCard(last);
  rules.CalcTip(hand);
  for (const std::vector<uint8_t>& hint : rules.GetTipCards()) {
    std::vector<uint8_t> rest = hand;
    Check(ClimbDealerKit::TakeFrom(rest, hint));
    Check(CTipHelp::GetCardType(hint, key) != LORD_CT_INVALID);
    Check(rules.CheckWithCard(hint));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  Messages(data, size);
  Rules(data, size);
  return 0;
}
