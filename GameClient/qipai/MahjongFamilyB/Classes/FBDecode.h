// What the family's GAMEEND layouts share: the outcome (1
// self-drawn, 2 on a discard, 0 drawn), the provider (the discarder, or the
// winner of a self-drawn win), the winner, and two per-chair columns, the
// score first and the gold second.
#pragma once

#include <cstdint>

#include "FBGame.h"
#include "MJRecords.h"

namespace MJFamilyB {

// The result, discarder and winner (-1 for a drawn game) of a game end.
template <class M>
MJCore::GameEnd DecodeOutcome(const M& m) {
  MJCore::GameEnd e;
  e.kind = KindOfOutcome(m.outcome);
  e.discarder = m.provider;
  e.winner = m.outcome != 0 ? m.winner.Get() : -1;
  return e;
}

template <class List>
void DecodeColumns(const List& score, const List& gold, MJCore::GameEnd& e) {
  for (int c = 0; c < 4; ++c) {
    e.score[c] = MJCore::At(score.Get(), c);
    e.gold[c] = MJCore::At(gold.Get(), c);
  }
}

}  // namespace MJFamilyB
