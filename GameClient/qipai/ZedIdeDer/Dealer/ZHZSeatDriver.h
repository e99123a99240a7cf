// ZHZSeatDriver: plays the local player's turns of a ZedIdeDer table as a
// player tapping the board would, for the end-to-end tests and the desktop
// host's --play 7001. It taps an own piece and then its target (EventD 40, what
// the board's touches raise); the board's router finds the path and the table
// sends it.
//
// It goes for the opponent's headquarters: a piece next to it steps in; an air
// piece on land flies to the row before it; an air piece on sea steps onto
// land; else it takes the move that gets farthest forward, attacks first.
#pragma once

#include "ChessDefines.h"

namespace ZedIdeDer {

class Chessboard;

class ZHZSeatDriver {
 public:
  explicit ZHZSeatDriver(Chessboard* board) : m_board(board) {}

  // The move it would make now, in the view frame; false when there is none.
  bool Choose(SMALL_POINT& from, SMALL_POINT& to) const;
  // On our turn (phase 4): taps the move of Choose. True when it tapped.
  bool Move();
  // Taps a cell as a touch on the board would.
  static void TapCell(SMALL_POINT cell);

 private:
  Chessboard* m_board;
};

}  // namespace ZedIdeDer
