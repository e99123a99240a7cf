// The NiuNiu readers over arbitrary payloads. The first byte picks the message (the
// reconnect, the game state, the deal, the fifth card, shown cards); the rest is
// its body. What parses is read as the table reads it: every hand comes out at its
// length (four cards of the deal, five of the others), each byte 0 or a card, and
// every chair's state is read within its lists. A hand then goes through the local
// seat's model: the hint picks a niu exactly when some triple makes one, and every
// declaration carries five bytes, the niu a reordering of the hand whose first
// three make the niu.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BankerFuzz.h"
#include "NiuNiuHand.h"
#include "NiuNiuProtocol.h"
#include "android/log_capture.h"

namespace {

using banker_fuzz::CheckCards;
using banker_fuzz::ParseBody;

bool AnyNiu(const std::string& cards) {
  for (size_t i = 0; i < cards.size(); ++i)
    for (size_t j = i + 1; j < cards.size(); ++j)
      for (size_t k = j + 1; k < cards.size(); ++k) {
        const int sum = niuniu::GetCardMark(static_cast<uint8_t>(cards[i])) +
                        niuniu::GetCardMark(static_cast<uint8_t>(cards[j])) +
                        niuniu::GetCardMark(static_cast<uint8_t>(cards[k]));
        if (sum % 10 == 0) return true;
      }
  return false;
}

std::string Sorted(std::string s) {
  std::sort(s.begin(), s.end());
  return s;
}

// The local seat's model over a five-card hand, as the type row drives it.
void Declare(const std::string& cards) {
  niuniu::CNiuNiuHand hand;
  for (char c : cards) hand.Add(static_cast<uint8_t>(c));
  hand.EnableSelection(true);
  for (int index = 0; index <= 5; ++index) {
    const niuniu::Declaration d = hand.Declare(index, true);
    if (d.outcome == niuniu::Declaration::kNotVip) std::abort();
    if (d.outcome == niuniu::Declaration::kSend && d.cards.size() != 5) std::abort();
  }
  niuniu::CNiuNiuHand hint;
  for (char c : cards) hint.Add(static_cast<uint8_t>(c));
  hint.EnableSelection(true);
  const bool found = hint.Hint();
  if (found != AnyNiu(cards)) std::abort();
  if (!found) return;
  if (hint.SelectedCount() != 3 || !hint.IsSelectedNiu()) std::abort();
  const niuniu::Declaration niu = hint.Declare(1, true);
  if (niu.outcome != niuniu::Declaration::kSend || niu.type != 1) std::abort();
  if (Sorted(niu.cards) != Sorted(cards)) std::abort();
  if (niu.cards.substr(0, 3) != hint.Selected()) std::abort();
}

void CheckRestore(const niuniu::HandRestore& r) {
  for (const niuniu::ChairState& c : r.chairs) {
    CheckCards(c.shownCards, 5);
    if (c.bet < -128 || c.bet > 127 || c.bid < 0 || c.bid > 255) std::abort();
  }
}

// The readers, one a message: false when the body does not parse.
bool Reconnect(const uint8_t* body, size_t size) {
  trelon::MSG_NN_RECONNECT m;
  if (!ParseBody(body, size, &m)) return false;
  const niuniu::HandRestore r = niuniu::ReadRestore(m);
  if (!r.hasLocalHand) std::abort();
  CheckRestore(r);
  CheckCards(r.localCards, 5);
  Declare(r.localCards);
  return true;
}

bool GameState(const uint8_t* body, size_t size) {
  trelon::MSG_NN_GAMESTATE m;
  if (!ParseBody(body, size, &m)) return false;
  const niuniu::HandRestore r = niuniu::ReadRestore(m);
  if (r.hasLocalHand || !r.localCards.empty()) std::abort();
  CheckRestore(r);
  return true;
}

// A message with one card field of `count` cards: the deal (four), the fifth card
// (the local hand, declared too) and shown cards.
template <class Message, size_t count, bool declare>
bool CardsOf(const uint8_t* body, size_t size) {
  Message m;
  if (!ParseBody(body, size, &m)) return false;
  const std::string cards = niuniu::ReadCards(m.cards.Get(), count, "fuzz");
  CheckCards(cards, count);
  if (declare) Declare(cards);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool (*const kReaders[])(const uint8_t*, size_t) = {
      Reconnect, GameState, CardsOf<trelon::MSG_NN_SENDCARD, 4, false>,
      CardsOf<trelon::MSG_NN_DOWNCHIP_FINISHED, 5, true>, CardsOf<trelon::MSG_NN_SHOWCARD, 5, false>};
  return banker_fuzz::OnInput(data, size, [](uint8_t which, const uint8_t* body, size_t length) {
    kReaders[which % 5](body, length);
  });
}
