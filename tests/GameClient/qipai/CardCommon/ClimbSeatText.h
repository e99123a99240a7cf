// How a climbing game's seat view (CClimbSeat) shows a seated player, read for the
// games' seat tests: whether the head went in under its background (added before
// it), and the gold widget's coin and text, by the player's head show type.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ClimbSeat.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "testkit/FakeTablePlayer.h"

namespace climbseat {

struct Seating {
  bool headUnderBack = false;
  bool coin = false;
  std::string shown;  // the gold widget's text
};

// The amounts the seated player holds: the gold, the match score, the card-and-board score.
constexpr int kGold = 321;
constexpr int kMatchScore = 654;
constexpr int kQipaiScore = 987;

// Seats a player of this head show type at the view, reads what it shows, and
// leaves the view empty again.
inline Seating SeatOfShowType(CClimbSeat* seat, int showType) {
  testkit::FakeTablePlayer player(7100, 1, seat->GetViewId(), "对手");
  player.gold = kGold;
  player.matchScore = kMatchScore;
  player.qipaiScore = kQipaiScore;
  player.headShowType = showType;
  seat->OnUserEnter(&player);
  Seating seating;
  const std::vector<engine::Node*>& children = seat->getChildren();
  auto at = [&](const engine::Node* node) { return std::find(children.begin(), children.end(), node); };
  seating.headUnderBack = at(seat->GetUserHead()) < at(seat->GetHeadBack());
  if (CGameHeadGold* gold = seat->GetHeadGold()) {
    seat->UpdateGold();
    seating.coin = gold->GetIcon() != nullptr;
    seating.shown = gold->GetLabel()->getString();
  }
  seat->OnUserLeave();
  return seating;
}

}  // namespace climbseat
