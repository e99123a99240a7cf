// Static description of the ZedIdeDer board in the view frame (our own
// headquarters row at y = 0, our half rows 1..5).
//
// CHESSBOARD_TRAITS: one byte per cell index, a set of BOARD_* bits; 0 marks a
// corner that is not part of the board. CHESSBOARD_RAILWAYS: one mask per cell,
// bit n set when railway line n passes through the cell. LAYOUT_POINTS: the 33
// cells of a layout string, in the order the string lists them.
#pragma once

#include <cstdint>

#include "ChessDefines.h"

namespace ZedIdeDer {

enum BoardTrait : uint8_t {
  BOARD_LAND = 1,
  BOARD_SEA = 2,
  BOARD_LAYOUT = 4,
  BOARD_HEADQUARTERS = 8,
};

extern const uint8_t CHESSBOARD_TRAITS[kCellCount];
extern const uint32_t CHESSBOARD_RAILWAYS[kCellCount];
extern const SMALL_POINT LAYOUT_POINTS[kLayoutCellCount];

// Out-of-board points read as 0 so that no caller indexes past the tables.
inline uint8_t TraitsAt(SMALL_POINT p) { return IsInsideBoard(p) ? CHESSBOARD_TRAITS[CellIndex(p)] : 0; }
inline uint32_t RailwaysAt(SMALL_POINT p) { return IsInsideBoard(p) ? CHESSBOARD_RAILWAYS[CellIndex(p)] : 0; }

}  // namespace ZedIdeDer
