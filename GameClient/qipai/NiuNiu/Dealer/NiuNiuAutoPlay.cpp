/*
 * Plays the local seat by tapping its buttons, at most one per call, for whichever row is up. The
 * bid and bet members must be valid button indexes.
 */
#include "NiuNiuAutoPlay.h"

#include "NiuNiuGame.h"
#include "engine/TestSupport.h"

std::string NiuNiuAutoPlay::Step(CNiuNiuGame* game) {
  if (!game) return "";
  CNiuNiuPlayer0* me = game->GetLocalSeat();
  if (CNiuNiuCallBtn* row = me->GetCallRow()) {
    engine::test::tapNode(row->GetButtons()[static_cast<size_t>(bid)]);
    return "bid button " + std::to_string(bid);
  }
  if (CNiuNiuChipinBtn* row = me->GetChipRow()) {
    engine::test::tapNode(row->GetButtons()[static_cast<size_t>(bet)]);
    return "bet button " + std::to_string(bet);
  }
  CNiuNiuCardBtn* row = me->GetTypeRow();
  if (!row) {
    // Forgotten with the row, since a later row could get the same address and would then miss its
    // hint.
    m_hinted = nullptr;
    return "";
  }
  if (m_hinted != row) {
    m_hinted = row;
    engine::test::tapNode(row->GetButtons()[0]);
    return "hint";
  }
  if (me->GetSelHandCardCnt() == 3 && me->IsSelHandCardNiu()) {
    engine::test::tapNode(row->GetButtons()[1]);
    return "niu";
  }
  return "";
}
