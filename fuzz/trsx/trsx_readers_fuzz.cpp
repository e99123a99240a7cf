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

#include "BankerFuzz.h"
#include "TieRenArrange.h"
#include "TieRenProtocol.h"
#include "android/log_capture.h"

namespace {

using TRSX::Cards;

void CheckHand(const std::string& hand) { banker_fuzz::CheckCards(hand, TRSX::kHandSize); }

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

void CheckRestore(const TRSX::HandRestore& r) {
  for (const TRSX::ChairState& c : r.chairs) {
    CheckHand(c.cards);
    Arrange(c.cards);
  }
}

// A message whose card field is a whole hand (the deal, a shown group).
template <class Message>
void HandOf(const uint8_t* body, size_t length) {
  Message m;
  if (!banker_fuzz::ParseBody(body, length, &m)) return;
  const std::string hand = TRSX::ReadHand(m.cards.Get(), "fuzz");
  CheckHand(hand);
  Arrange(hand);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return banker_fuzz::OnInput(data, size, [](uint8_t which, const uint8_t* body, size_t length) {
    switch (which % 4) {
      case 0: {
        trelon::MSG_TRSX_RECONNECT m;
        if (!banker_fuzz::ParseBody(body, length, &m)) return;
        const TRSX::HandRestore r = TRSX::ReadRestore(m);
        if (!r.hasLocalHand) std::abort();
        CheckHand(r.localCards);
        Arrange(r.localCards);
        CheckRestore(r);
        break;
      }
      case 1: {
        trelon::MSG_TRSX_GAMESTATE m;
        if (!banker_fuzz::ParseBody(body, length, &m)) return;
        const TRSX::HandRestore r = TRSX::ReadRestore(m);
        if (r.hasLocalHand) std::abort();
        CheckRestore(r);
        break;
      }
      case 2:
        HandOf<trelon::MSG_TRSX_SHOWCARD>(body, length);
        break;
      default:
        HandOf<trelon::MSG_TRSX_SENDCARD>(body, length);
        break;
    }
  });
}
