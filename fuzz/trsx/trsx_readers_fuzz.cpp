// The TRSX readers over arbitrary payloads. The first byte picks the message (the
// reconnect, the game state, a shown group, the deal); the rest is its body. What
// parses is read as the table reads it: every hand comes out as six bytes, each 0
// or a card; every chair's state is read within its lists. A hand of six distinct
// cards then goes through the arrangement by the hint and by the time-out: the
// result is always the hand itself in another order, group 2 in display order and
// group 3 typed as the server would type it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TieRenArrange.h"
#include "TieRenProtocol.h"
#include "android/log_capture.h"

namespace {

using TRSX::Cards;

void CheckHand(const std::string& hand) {
  if (hand.size() != TRSX::kHandSize) std::abort();
  for (char c : hand) {
    const uint8_t card = static_cast<uint8_t>(c);
    if (card != 0 && !TRSX::IsValidCard(card)) std::abort();
  }
}

void CheckArrangement(const Cards& hand, const TRSX::Arrangement& done, bool hinted) {
  Cards a = hand, b = done.cards;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b) std::abort();
  const uint8_t v1 = TRSX::CardValue(done.cards[1]), v2 = TRSX::CardValue(done.cards[2]);
  // Group 2: a 10 first, else the lower value (equal values as placed).
  if (v1 != v2 && v1 != 10 && (v2 == 10 || v1 > v2)) std::abort();
  const TRSX::TRSX_JH_TYPE typed =
      TRSX::CTieRenArrange::ClassifyThree(Cards(done.cards.begin() + 3, done.cards.end()));
  // The hint ranks by its finders, which know no 5-3-2: that one is a 单张 to them.
  const bool agrees = done.type == typed || (hinted && done.type == TRSX::TRSX_JH_DANZHANG &&
                                             typed == TRSX::TRSX_JH_FIVE_THREE_TWO);
  if (!agrees) std::abort();
}

void Arrange(const std::string& bytes) {
  const Cards hand(bytes.begin(), bytes.end());
  TRSX::CTieRenArrange hint;
  if (!hint.StartMakeNiu(hand)) return;
  TRSX::Arrangement done;
  if (!hint.OnTipNiuClick() || !hint.Finish(done)) std::abort();
  CheckArrangement(hand, done, true);
  // Left alone, the time-out fills the slots in row order.
  TRSX::CTieRenArrange timeout;
  if (!timeout.StartMakeNiu(hand)) std::abort();
  TRSX::Arrangement late;
  if (!timeout.OnTimeOverSendFinish(late)) std::abort();
  CheckArrangement(hand, late, false);
  if (timeout.OnTimeOverSendFinish(late)) std::abort();  // once only
}

template <class Message>
bool Parse(const uint8_t* body, size_t size, Message* m) {
  std::vector<uint8_t> payload(4 + size);
  const uint32_t opcode = static_cast<uint32_t>(Message::kOpcode);
  for (int i = 0; i < 4; ++i) payload[static_cast<size_t>(i)] = static_cast<uint8_t>(opcode >> (8 * i));
  std::copy(body, body + size, payload.begin() + 4);
  return m->Unserialize(payload.data(), payload.data() + payload.size(), tproto::WIRETYPE_NONE);
}

void CheckRestore(const TRSX::HandRestore& r) {
  for (const TRSX::ChairState& c : r.chairs) {
    CheckHand(c.cards);
    Arrange(c.cards);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  if (size < 1) return 0;
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 4) {
    case 0: {
      trelon::MSG_TRSX_RECONNECT m;
      if (!Parse(body, length, &m)) return 0;
      const TRSX::HandRestore r = TRSX::ReadRestore(m);
      if (!r.hasLocalHand) std::abort();
      CheckHand(r.localCards);
      Arrange(r.localCards);
      CheckRestore(r);
      break;
    }
    case 1: {
      trelon::MSG_TRSX_GAMESTATE m;
      if (!Parse(body, length, &m)) return 0;
      const TRSX::HandRestore r = TRSX::ReadRestore(m);
      if (r.hasLocalHand) std::abort();
      CheckRestore(r);
      break;
    }
    case 2: {
      trelon::MSG_TRSX_SHOWCARD m;
      if (!Parse(body, length, &m)) return 0;
      const std::string hand = TRSX::ReadHand(m.cards.Get(), "fuzz");
      CheckHand(hand);
      Arrange(hand);
      break;
    }
    default: {
      trelon::MSG_TRSX_SENDCARD m;
      if (!Parse(body, length, &m)) return 0;
      const std::string hand = TRSX::ReadHand(m.cards.Get(), "fuzz");
      CheckHand(hand);
      Arrange(hand);
      break;
    }
  }
  return 0;
}
