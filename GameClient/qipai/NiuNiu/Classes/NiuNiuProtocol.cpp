/*
 * Turns the two restore messages into one HandRestore through a shared template, so both are read
 * by the same rules.
 */
#include "NiuNiuProtocol.h"

namespace niuniu {

namespace {

// Both messages carry the same per-chair fields under different numbers.
template <class Message>
HandRestore ReadChairs(const Message& message) {
  return nnfamily::ReadRestoreChairs<HandRestore>(message, [](const Message& m, int i, ChairState& c) {
    c.hasBid = ListAt(m.hasBidByChair, i);
    c.bid = ByteAt(m.bidByChair.Get(), i);
    c.hasBet = ListAt(m.hasBetByChair, i);
    // The cast restores the sign: a byte of 0xFB reads as -5.
    c.bet = static_cast<int8_t>(ByteAt(m.betByChair.Get(), i));
    c.hasShown = ListAt(m.hasShownByChair, i);
    c.shownType = ListAt(m.shownTypeByChair, i);
    c.shownCards = ReadCards(m.shownCardsByChair.At(i).Get(), 5, "shown cards");
  });
}

}  // namespace

HandRestore ReadRestore(const trelon::MSG_NN_RECONNECT& message) {
  HandRestore out = ReadChairs(message);
  // Only the reconnect message brings the player's own cards; after a game state hasLocalHand
  // stays false and the local fields keep their defaults.
  out.hasLocalHand = true;
  out.localType = message.cardType.Get();
  out.localCards = ReadCards(message.cards.Get(), 5, "reconnect hand");
  return out;
}

HandRestore ReadRestore(const trelon::MSG_NN_GAMESTATE& message) { return ReadChairs(message); }

}  // namespace niuniu
