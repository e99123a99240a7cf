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

#include "BankerCardByte.h"
#include "NiuNiuHand.h"
#include "NiuNiuProtocol.h"
#include "android/log_capture.h"

namespace {

void CheckCards(const std::string& cards, size_t count) {
  if (cards.size() != count) std::abort();
  for (char c : cards) {
    const uint8_t card = static_cast<uint8_t>(c);
    if (card != 0 && !nnfamily::IsValidCard(card)) std::abort();
  }
}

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

template <class Message>
bool Parse(const uint8_t* body, size_t size, Message* m) {
  std::vector<uint8_t> payload(4 + size);
  const uint32_t opcode = static_cast<uint32_t>(Message::kOpcode);
  for (int i = 0; i < 4; ++i) payload[static_cast<size_t>(i)] = static_cast<uint8_t>(opcode >> (8 * i));
  std::copy(body, body + size, payload.begin() + 4);
  return m->Unserialize(payload.data(), payload.data() + payload.size(), tproto::WIRETYPE_NONE);
}

void CheckRestore(const niuniu::HandRestore& r) {
  for (const niuniu::ChairState& c : r.chairs) {
    CheckCards(c.shownCards, 5);
    if (c.bet < -128 || c.bet > 127 || c.bid < 0 || c.bid > 255) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  if (size < 1) return 0;
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 5) {
    case 0: {
      trelon::MSG_NN_RECONNECT m;
      if (!Parse(body, length, &m)) return 0;
      const niuniu::HandRestore r = niuniu::ReadRestore(m);
      if (!r.hasLocalHand) std::abort();
      CheckCards(r.localCards, 5);
      CheckRestore(r);
      Declare(r.localCards);
      break;
    }
    case 1: {
      trelon::MSG_NN_GAMESTATE m;
      if (!Parse(body, length, &m)) return 0;
      const niuniu::HandRestore r = niuniu::ReadRestore(m);
      if (r.hasLocalHand || !r.localCards.empty()) std::abort();
      CheckRestore(r);
      break;
    }
    case 2: {
      trelon::MSG_NN_SENDCARD m;
      if (!Parse(body, length, &m)) return 0;
      CheckCards(niuniu::ReadCards(m.cards.Get(), 4, "fuzz"), 4);
      break;
    }
    case 3: {
      trelon::MSG_NN_DOWNCHIP_FINISHED m;
      if (!Parse(body, length, &m)) return 0;
      const std::string hand = niuniu::ReadCards(m.cards.Get(), 5, "fuzz");
      CheckCards(hand, 5);
      Declare(hand);
      break;
    }
    default: {
      trelon::MSG_NN_SHOWCARD m;
      if (!Parse(body, length, &m)) return 0;
      CheckCards(niuniu::ReadCards(m.cards.Get(), 5, "fuzz"), 5);
      break;
    }
  }
  return 0;
}
