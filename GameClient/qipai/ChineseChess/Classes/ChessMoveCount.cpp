/*
 * Counts move sequences by plain recursion: each legal move is played on a copy, the position is
 * handed to the other side, and the count goes on one level shallower until the depth runs out.
 */
#include "ChessMoveCount.h"

namespace CCHESS {

ChessRules PositionAfter(const ChessRules& position, const ChessRules::Move& move) {
  ChessRules played = position;
  bool capture = played.GetStoneByXY(move.toX, move.toY) != nullptr;
  played.MoveStone(move.fromX, move.fromY, move.toX, move.toY, capture, true);
  ChessRules other;
  other.InitStone(played.ToBoardList(), !played.IsLocalRed());
  return other;
}

uint64_t CountLegalMoves(const ChessRules& position, int depth) {
  if (depth <= 0) return 1;
  ChessRules board = position;
  std::vector<ChessRules::Move> moves;
  board.LegalMoves(moves);
  // The last level need not play its moves: the list's size already equals the sum of ones that
  // depth 0 would return.
  if (depth == 1) return moves.size();
  uint64_t total = 0;
  for (const ChessRules::Move& m : moves) total += CountLegalMoves(PositionAfter(board, m), depth - 1);
  return total;
}

std::vector<DivideEntry> DivideLegalMoves(const ChessRules& position, int depth) {
  std::vector<DivideEntry> out;
  if (depth <= 0) return out;
  ChessRules board = position;
  std::vector<ChessRules::Move> moves;
  board.LegalMoves(moves);
  for (const ChessRules::Move& m : moves)
    out.push_back(DivideEntry{m, CountLegalMoves(PositionAfter(board, m), depth - 1)});
  return out;
}

}  // namespace CCHESS
