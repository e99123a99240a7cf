/*
 * Chooses a move for the local player and plays it as two taps, one on the stone and one on the
 * target point. The board's rules core is only read; the move itself is left to the touch handling
 * of the board view. Act does nothing while another side is to move or a sent move is still
 * unanswered, so it can be called repeatedly.
 */
#include "ChessSeatDriver.h"

#include <vector>

#include "ChessBoardGeometry.h"
#include "ChessPlayer.h"
#include "ChessStone.h"
#include "engine/Director.h"
#include "engine/TestSupport.h"
#include "engine/Types.h"

namespace CCHESS {

namespace {

const int kValue[7] = {1000, 2, 2, 4, 9, 5, 1};

}  // namespace

bool ChessSeatDriver::Act(CChessPlayer0* local, ChessRules::Move* move) {
  if (local == nullptr) return false;
  const ChessRules& rules = local->Rules();
  // A move sent keeps the stone selected until the server's report.
  if (!rules.IsMyTurn() || (rules.GetSelectedID() >= 0 && !rules.IsSelectionActive())) return false;
  // The moves are worked out on a copy, which leaves the view's own core untouched.
  ChessRules probe = rules;
  std::vector<ChessRules::Move> moves;
  probe.LegalMoves(moves);
  if (moves.empty()) return false;
  size_t pick = m_random() % moves.size();
  int best = 0;
  for (size_t i = 0; i < moves.size(); ++i) {
    const StoneState* target = rules.GetStoneByXY(moves[i].toX, moves[i].toY);
    // The strict comparison keeps the first of equal captures, and a stone worth 9 replaces one
    // worth 5.
    if (target != nullptr && kValue[target->type] > best) {
      best = kValue[target->type];
      pick = i;
    }
  }
  const ChessRules::Move& m = moves[pick];
  Stone* stone = local->GetStone(m.slot);
  if (stone == nullptr) return false;
  // A second tap on the selected stone would drop it.
  if (!stone->IsSelected() || !rules.IsSelectionActive())
    engine::test::tap(
        engine::Point(static_cast<float>(stone->getRealX()), static_cast<float>(stone->getRealY())));
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::test::tap(engine::Point(PointCentreX(win.width, m.toX), PointCentreY(win.height, m.toY)));
  ++m_moves;
  if (move != nullptr) *move = m;
  return true;
}

}  // namespace CCHESS
