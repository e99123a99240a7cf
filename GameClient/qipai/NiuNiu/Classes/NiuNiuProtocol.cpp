#include "NiuNiuProtocol.h"

namespace niuniu {

namespace {

// Both messages carry the same per-chair fields under different numbers.
template <class Message>
void ReadChairs(const Message& m, HandRestore* out) {
  out->phase = m.phase.Get();
  out->banker = m.banker.Get();
  for (int i = 0; i < kChairCount; ++i) {
    ChairState& c = out->chairs[i];
    c.playing = ListAt(m.playingByChair, i);
    c.hasBid = ListAt(m.hasBidByChair, i);
    c.bid = ByteAt(m.bidByChair.Get(), i);
    c.hasBet = ListAt(m.hasBetByChair, i);
    c.bet = static_cast<int8_t>(ByteAt(m.betByChair.Get(), i));
    c.hasShown = ListAt(m.hasShownByChair, i);
    c.shownType = ListAt(m.shownTypeByChair, i);
    c.shownCards = ReadCards(m.shownCardsByChair.At(i).Get(), 5, "shown cards");
  }
}

}  // namespace

HandRestore ReadRestore(const trelon::MSG_NN_RECONNECT& message) {
  HandRestore out;
  ReadChairs(message, &out);
  out.hasLocalHand = true;
  out.localType = message.cardType.Get();
  out.localCards = ReadCards(message.cards.Get(), 5, "reconnect hand");
  return out;
}

HandRestore ReadRestore(const trelon::MSG_NN_GAMESTATE& message) {
  HandRestore out;
  ReadChairs(message, &out);
  return out;
}

}  // namespace niuniu
