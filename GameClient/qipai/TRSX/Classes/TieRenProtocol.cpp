/*
 * Turns the two restore messages into one HandRestore. ReadChairs fills the per-chair part for
 * both; only the reconnect overload then adds the local hand, its type and the time left, so a
 * game-state restore keeps hasLocalHand false.
 */
#include "TieRenProtocol.h"

namespace TRSX {

namespace {

// Both messages carry the same per-chair fields under different numbers.
template <class Message>
HandRestore ReadChairs(const Message& message) {
  return nnfamily::ReadRestoreChairs<HandRestore>(message, [](const Message& m, int i, ChairState& c) {
    c.finished = ListAt(m.finishedByChair, i);
    c.shown[0] = ListAt(m.shown1ByChair, i);
    c.shown[1] = ListAt(m.shown2ByChair, i);
    c.shown[2] = ListAt(m.shown3ByChair, i);
    c.jhType = ListAt(m.jhTypeByChair, i);
    // A chair without cards still gets six face-down bytes, so the groups can be picked by
    // position.
    c.cards = ReadHand(m.cardsByChair.At(i).Get(), "restored cards");
    c.score1 = ListAt(m.score1ByChair, i);
    c.score2 = ListAt(m.score2ByChair, i);
  });
}

}  // namespace

HandRestore ReadRestore(const trelon::MSG_TRSX_RECONNECT& message) {
  HandRestore out = ReadChairs(message);
  out.hasLocalHand = true;
  out.cardType = message.cardType.Get();
  out.localCards = ReadHand(message.cards.Get(), "reconnect hand");
  out.remainingMs = message.remainingMs.Get();
  return out;
}

HandRestore ReadRestore(const trelon::MSG_TRSX_GAMESTATE& message) { return ReadChairs(message); }

}  // namespace TRSX
