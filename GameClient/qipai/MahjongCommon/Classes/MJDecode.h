// The parts of a rule set's GAMESTART, RECONNECT and GAMEEND decoders that
// every layout shares, over the field names the rule sets' descriptions use
// (banker, remain, hand; autoPlay, chairs, turnChair, mustDiscard, operates,
// tings; gold, score, gang). Each per-chair list is read with At(): a missing
// entry reads empty, false or 0.
#pragma once

#include <string>

#include "MJMessages.h"
#include "MJRecords.h"

namespace MJCore {

template <class M>
GameStart DecodeStartCommon(const M& m) {
  GameStart g;
  g.banker = m.banker;
  g.remain = m.remain;
  g.hand = m.hand.Get();
  return g;
}

template <class M>
Reconnect DecodeReconnectCommon(const M& m) {
  Reconnect r;
  r.banker = m.banker;
  r.remain = m.remain;
  for (int c = 0; c < 4; ++c) {
    ReconnectChair& chair = r.chairs[c];
    chair.autoPlay = At(m.autoPlay.Get(), c);
    if (static_cast<size_t>(c) < m.chairs.size()) {
      chair.discards = m.chairs[c].discards.Get();
      chair.melds = ToOperates(m.chairs[c].melds);
      chair.hand = m.chairs[c].hand.Get();
    }
  }
  r.turnChair = m.turnChair;
  r.mustDiscard = m.mustDiscard;
  r.offers = ToOperates(m.operates);
  r.tings = ToTings(m.tings);
  return r;
}

// Gold and score per chair.
template <class M>
void DecodeRows(const M& m, GameEnd& e) {
  for (int c = 0; c < 4; ++c) {
    e.gold[c] = At(m.gold.Get(), c);
    e.score[c] = At(m.score.Get(), c);
  }
}
template <class M>
void DecodeGang(const M& m, GameEnd& e) {
  for (int c = 0; c < 4; ++c) e.gang[c] = At(m.gang.Get(), c);
}

// The one winner of a layout with a winner field.
template <class M>
Winner DecodeWinner(const M& m) {
  Winner w;
  w.chair = m.winner;
  w.melds = ToOperates(m.melds);
  w.hand = m.hand.Get();
  w.winTile = static_cast<uint8_t>(m.winTile.Get());
  return w;
}

// Whole decoders of the common layouts.
namespace detail {
template <class U>
auto DeclarationOf(const U& u, int) -> decltype(u.declaration.Get(), int()) {
  return u.declaration.Get();
}
template <class U>
int DeclarationOf(const U&, long) {
  return 0;
}
template <class M>
auto SubstitutesOf(const M& m, GameEnd& e, int) -> decltype(void(m.substitutes.Get())) {
  e.substitutes = m.substitutes.Get();
}
template <class M>
void SubstitutesOf(const M&, GameEnd&, long) {}
}  // namespace detail

// A layout with the reveal tile and the wild tile.
template <class M>
GameStart DecodeGameStart(const M& m) {
  GameStart g = DecodeStartCommon(m);
  g.indicator = static_cast<uint8_t>(m.indicator.Get());
  g.wild = static_cast<uint8_t>(m.wild.Get());
  return g;
}

// A layout with the wild tile, and a declaration per chair where it has one.
template <class M>
Reconnect DecodeReconnect(const M& m) {
  Reconnect r = DecodeReconnectCommon(m);
  r.wild = static_cast<uint8_t>(m.wild.Get());
  for (size_t c = 0; c < 4 && c < m.chairs.size(); ++c)
    r.chairs[c].declaration = detail::DeclarationOf(m.chairs[c], 0);
  return r;
}

// Result, banker, winner and the winner's tiles: what every one-winner
// layout reads (one that carries a discarder may leave it unread).
template <class M>
GameEnd DecodeResult(const M& m) {
  GameEnd e;
  e.kind = m.kind;
  e.banker = m.banker;
  e.winner = m.winner;
  if (e.kind != kDrawn) e.winners.push_back(DecodeWinner(m));
  return e;
}

// The result with the discarder, what the winner's wild tiles stand for
// (where the layout has them), gold and score; no fan line.
template <class M>
GameEnd DecodeGameEnd(const M& m) {
  GameEnd e = DecodeResult(m);
  e.discarder = m.discarder;
  detail::SubstitutesOf(m, e, 0);
  DecodeRows(m, e);
  return e;
}

}  // namespace MJCore
