// The Tangshan table's readers of server bytes over arbitrary payloads: every
// server message parsed as the table parses it, then its checks (TsdcProtocol.h)
// and the byte-field readers; and the card rules' recognition of any card string
// (the plays and shows of the server). Beyond "no crash": what the checks accept
// holds deck cards and lists of at most one entry per chair (the chairs are the
// table's to skip), and a recognised play is made of deck cards, its groups adding
// up to the cards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ClimbFuzz.h"
#include "TSDC/tsdc_messages.h"
#include "TsdcProtocol.h"
#include "TsdcTipHelp.h"
#include "android/log_capture.h"

namespace {

using climbfuzz::Check;
using climbfuzz::Parse;

const climbfuzz::Table kTable = {TsdcProtocol::kChairCount, TsdcProtocol::kMaxCards,
                                 TsdcProtocol::IsDeckCard};

// At most one per chair; the chairs themselves are the table's to skip.
void ChairsListed(const std::string& field) { Check(field.size() <= 4); }

void Answers(const std::string& field) {
  Check(field.size() <= 4);
  for (int chair = -1; chair <= 5; ++chair) {
    const int answer = TsdcProtocol::AnswerOf(field, chair);
    Check(answer >= -128 && answer <= 127);
    if (chair < 0 || static_cast<size_t>(chair) >= field.size()) Check(answer == -1);
  }
}

void Messages(const uint8_t* data, size_t size) {
  using namespace trelon;
  using namespace TsdcProtocol;
  {
    MSG_TSDC_SENDCARD m;
    if (Parse(m, data, size) && CheckSendCard(m)) kTable.DeckCards(m.cards.Get(), kMaxCards);
  }
  {
    MSG_TSDC_SELECT m;
    if (Parse(m, data, size) && CheckSelect(m)) {
      kTable.DeckCards(m.cards.Get(), kMaxCards);
      kTable.DeckCards(m.chuCards.Get(), kChuCards);
      ChairsListed(m.chuChairs.Get());
    }
  }
  {
    MSG_TSDC_MC m;
    if (Parse(m, data, size) && CheckMC(m)) kTable.DeckCards(m.cards.Get(), kMaxCards);
  }
  {
    MSG_TSDC_CNEXT m;
    if (Parse(m, data, size) && CheckCNext(m)) {
      Answers(m.answersByChair.Get());
      ChairsListed(m.chairs.Get());
    }
  }
  {
    MSG_TSDC_RANKING m;
    if (Parse(m, data, size) && CheckRanking(m)) ChairsListed(m.order.Get());
  }
  {
    MSG_TSDC_GAMESTART m;
    if (Parse(m, data, size) && CheckGameStart(m)) {
      ChairsListed(m.surrendered.Get());
      ChairsListed(m.chuChairs.Get());
      kTable.DeckCards(m.chuCards.Get(), kChuCards);
    }
  }
  {
    MSG_TSDC_PUSHCARD m;
    if (Parse(m, data, size) && CheckPushCard(m)) kTable.Play(m);
  }
  {
    MSG_TSDC_SHOWCARD m;
    if (Parse(m, data, size) && CheckShowCard(m)) kTable.Shown(m);
  }
  {
    MSG_TSDC_GAMEEND m;
    if (Parse(m, data, size) && CheckGameEnd(m)) {
      Check(m.goldByChair.size() >= 4);
      ChairsListed(m.rows.Get());
      ChairsListed(m.surrendered.Get());
    }
  }
  {
    MSG_TSDC_RECONNECT m;
    if (Parse(m, data, size) && CheckReconnect(m) && m.stage != 0) {
      kTable.Counts(m.cardCountByChair.Get());
      kTable.DeckCards(m.cards.Get(), kMaxCards);
      kTable.DeckCards(m.chuCards.Get(), kChuCards);
      kTable.DeckCards(m.chuCards5.Get(), kChuCards);
      kTable.DeckCards(m.lastCards.Get(), kMaxCards);
      ChairsListed(m.chuChairs.Get());
      ChairsListed(m.chuChairs5.Get());
      Answers(m.chuaiAnswers.Get());
      Answers(m.genchuaiAnswers.Get());
      Answers(m.answerAnswers.Get());
    }
  }
}

// The first two bytes are the chu cards, the rest a play: any bytes for the
// recognition; for the hints, the distinct deck cards among them as a hand and two
// aces of one colour as the chu cards, as the checked messages give them.
void Rules(const uint8_t* data, size_t size) {
  if (size < 2) return;
  TSDC::CTipHelp::m_chuCards = {data[0], data[1]};
  const std::vector<uint8_t> cards(data + 2, data + size);
  uint8_t key = 0;
  const TSDC::TSDC_CARD_TYPE type = TSDC::CTipHelp::GetCardType(cards, key);
  if (type != TSDC::TSDC_CT_INVALID) {
    for (uint8_t card : cards) Check((card & 0x0F) <= 3 && (card >> 4) >= 1 && (card >> 4) <= 14);
    std::vector<TSDC::CardDef> groups;
    TSDC::CTipHelp::GetCardStruct(cards, groups);
    size_t total = 0;
    for (const TSDC::CardDef& group : groups) total += group.count;
    Check(total == cards.size());
  }
  const int suit = data[0] & 3;
  TSDC::CTipHelp::m_chuCards = {static_cast<uint8_t>(0xC0 | suit), static_cast<uint8_t>(0xC0 | (suit ^ 2))};
  std::vector<uint8_t> hand;
  for (uint8_t card : cards) {
    if (TsdcProtocol::IsDeckCard(card) && std::find(hand.begin(), hand.end(), card) == hand.end() &&
        hand.size() < TsdcProtocol::kMaxCards) {
      hand.push_back(card);
    }
  }
  std::sort(hand.begin(), hand.end(), [](uint8_t a, uint8_t b) { return a > b; });
  const size_t half = hand.size() / 2;
  const std::vector<uint8_t> last(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(half));
  const std::vector<uint8_t> mine(hand.begin() + static_cast<std::ptrdiff_t>(half), hand.end());
  TSDC::CTipHelp rules;
  rules.SetPushCard(last);
  rules.CalcTip(mine);
  for (const std::vector<uint8_t>& hint : rules.GetTipCards()) Check(rules.CheckWithCard(hint));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  Messages(data, size);
  Rules(data, size);
  return 0;
}
