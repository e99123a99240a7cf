// Counting legal moves over the rules core the way play runs: the side to
// move is always the local side at the bottom; after each move the turn passes
// as it does between the two clients, by handing the position to the other
// side's board (InitStone of the board list with the other colour).
#pragma once

#include <cstdint>
#include <vector>

#include "ChessRules.h"

namespace CCHESS {

// Leaves of the legal-move tree of the given depth (depth 0 counts 1).
uint64_t CountLegalMoves(const ChessRules& position, int depth);

struct DivideEntry {
  ChessRules::Move move;
  uint64_t count;  // leaves below this first move
};
// The count split by the first move, moves in the order LegalMoves gives.
std::vector<DivideEntry> DivideLegalMoves(const ChessRules& position, int depth);

// The position the other side sees after the local side played `move`.
ChessRules PositionAfter(const ChessRules& position, const ChessRules::Move& move);

}  // namespace CCHESS
