/*
 * Picks a move for the local side from a logic model of the board and plays it as two cell taps.
 * Choose fills a fresh GameLogic from the board on each call, so no plan is carried from one turn
 * to the next. Move checks the phase, asks Choose, then taps the source before the target. The
 * board's phase afterwards tells whether the move went out.
 */
#include "ZHZSeatDriver.h"

#include <vector>

#include "Chessboard.h"
#include "ChessboardTables.h"
#include "GameLogic.h"
#include "ZHZCommon.h"

namespace ZedIdeDer {

namespace {

// Cells are numbered row by row: index kBoardWidth + 2 is x 2, y 1.
SMALL_POINT At(int index) {
  return SMALL_POINT{static_cast<uint8_t>(index % kBoardWidth), static_cast<uint8_t>(index / kBoardWidth)};
}

}  // namespace

void ZHZSeatDriver::TapCell(SMALL_POINT cell) {
  Events().DispatchEvent(EVENT_CELL_TOUCH_BEGAN, cell.x, cell.y);
  Events().DispatchEvent(EVENT_CELL_TOUCH_ENDED, cell.x, cell.y);
}

bool ZHZSeatDriver::Choose(SMALL_POINT& from, SMALL_POINT& to) const {
  GameLogic logic;
  m_board->fillLogicChess(logic);
  std::vector<SMALL_POINT> own;
  for (int i = 0; i < kCellCount; ++i) {
    if (logic.GetSide(At(i)) == 0 && logic.IsMovable(0, At(i))) own.push_back(At(i));
  }
  std::vector<SMALL_POINT> path;
  // path is scratch space, cleared so that one search leaves nothing for the next; only the yes or
  // no is used.
  auto can = [&logic, &path](SMALL_POINT a, SMALL_POINT b) {
    path.clear();
    return logic.FindPath(0, a, b, path);
  };
  // 1. Into the headquarters.
  for (SMALL_POINT a : own) {
    for (int x = 3; x <= 7; ++x) {
      const SMALL_POINT hq{static_cast<uint8_t>(x), 16};
      if (can(a, hq)) {
        from = a;
        to = hq;
        return true;
      }
    }
  }
  // 2. An air piece on land flies before the headquarters.
  for (SMALL_POINT a : own) {
    if (ChessSuitOf(logic.GetChess(a)) != SUIT_AIR || (TraitsAt(a) & BOARD_LAND) == 0) continue;
    for (int x = 3; x <= 7; ++x) {
      const SMALL_POINT b{static_cast<uint8_t>(x), 15};
      if (can(a, b)) {
        from = a;
        to = b;
        return true;
      }
    }
  }
  // 3. An air piece on sea steps onto land.
  for (SMALL_POINT a : own) {
    if (ChessSuitOf(logic.GetChess(a)) != SUIT_AIR || (TraitsAt(a) & BOARD_SEA) == 0) continue;
    const int steps[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
    for (const auto& step : steps) {
      const SMALL_POINT b{static_cast<uint8_t>(a.x + step[0]), static_cast<uint8_t>(a.y + step[1])};
      if ((TraitsAt(b) & BOARD_LAND) != 0 && logic.GetSide(b) < 0 && can(a, b)) {
        from = a;
        to = b;
        return true;
      }
    }
  }
  // 4. The move that gets farthest forward, an attack counting two rows more.
  int best = -1000;
  for (SMALL_POINT a : own) {
    for (int i = 0; i < kCellCount; ++i) {
      const SMALL_POINT b = At(i);
      if (b == a || TraitsAt(b) == 0) continue;
      // From row 5 to row 7 scores 2 * 4 + 7 = 15, or 23 as an attack. The score is compared
      // before can runs, so paths are searched only for improvements.
      const int score = (b.y - a.y) * 4 + b.y + (logic.GetSide(b) == 1 ? 8 : 0);
      if (score > best && can(a, b)) {
        best = score;
        from = a;
        to = b;
      }
    }
  }
  return best > -1000;
}

bool ZHZSeatDriver::Move() {
  if (m_board->phase() != Chessboard::PHASE_MY_TURN) return false;
  SMALL_POINT from, to;
  if (!Choose(from, to)) return false;
  TapCell(from);
  TapCell(to);
  // Relies on both taps being handled during the dispatch; a refused tap leaves another phase and
  // gives false.
  return m_board->phase() == Chessboard::PHASE_MOVE_SENT;
}

}  // namespace ZedIdeDer
