#include "TieRenAutoPlay.h"

#include "TieRenGame.h"
#include "engine/TestSupport.h"

std::string TieRenAutoPlay::Step(TRSX::CTieRenGame* game) {
  if (!game) return "";
  TRSX::CTieRenPlayer0* me = game->GetLocalSeat();
  TRSX::CTieRenCardBtn* row = me->GetTypeRow();
  if (!row || !row->isVisible() || !me->IsArranging()) {
    m_hinted = false;
    return "";
  }
  // The row's first button is the hint (it reports 1), the second the finish (0).
  if (!m_hinted) {
    m_hinted = true;
    engine::test::tapNode(row->GetButtons()[0]);
    return "hint";
  }
  engine::test::tapNode(row->GetButtons()[1]);
  return "finish";
}
