// Plays the local side of the Chinese chess table as a player would: on its
// turn it picks a legal move of the board's own rules core (a capture of the
// most valuable stone first, else the first move or one picked from the seed)
// and taps the stone, then the target, through the engine's touches. For the
// end-to-end tests and the desktop host's --play 7002.
#pragma once

#include <cstdint>
#include <random>

#include "ChessRules.h"

namespace CCHESS {

class CChessPlayer0;

class ChessSeatDriver {
 public:
  explicit ChessSeatDriver(uint32_t seed = 1) : m_random(seed) {}
  // Taps one move when it is the local side's turn and no move is waiting for
  // the server's answer; true when it tapped one. *move gets the move.
  bool Act(CChessPlayer0* local, ChessRules::Move* move = nullptr);
  int moves() const { return m_moves; }

 private:
  std::mt19937 m_random;
  int m_moves = 0;
};

}  // namespace CCHESS
