// What the family's GAMEEND layouts share, both ways: the outcome (1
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

// The scripted dealer's side of the same fields.
template <class M>
void FillOutcome(M& m, const MJCore::GameEnd& end, uint8_t winTile) {
  m.outcome = end.kind == MJCore::kSelfDrawn ? 1 : end.kind == MJCore::kWonOnDiscard ? 2 : 0;
  m.provider = end.kind == MJCore::kSelfDrawn ? end.winner : end.discarder;
  m.winner = end.winner;
  m.winTile = winTile;
}

template <class List>
void FillColumns(List& score, List& gold, const MJCore::GameEnd& end) {
  for (int c = 0; c < 4; ++c) {
    score.Get().push_back(end.score[c]);
    gold.Get().push_back(end.gold[c]);
  }
}

}  // namespace MJFamilyB
