// The scripted dealer's side of the fields the family's GAMEEND layouts share
// (their decoders are FBDecode.h): the outcome, the provider, the winner, the
// winning tile and the two per-chair columns, score first and gold second.
#pragma once

#include <cstdint>

#include "FBDecode.h"
#include "MJRecords.h"

namespace MJFamilyB {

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
