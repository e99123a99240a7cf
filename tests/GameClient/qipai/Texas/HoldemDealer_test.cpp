#include "HoldemDealer.h"

#include <gtest/gtest.h>

#include <vector>

#include "HoldemRecords.h"

namespace {

using namespace Holdem;
typedef HoldemDealer::Bytes Bytes;

const uint32_t kMe = 7001;

uint32_t Opcode(const Bytes& payload) {
  uint32_t opcode = 0;
  ReadOpcode(payload.data(), payload.size(), opcode);
  return opcode;
}

// The local player sits, buys in and the first hand is dealt.
HoldemDealer Seated() {
  HoldemDealer dealer(kMe, 8001, 8002);
  dealer.Start();
  SitDownRequest sit;
  dealer.OnClient(sit.Write());
  ChipPurchaseRequest buy;
  buy.amount = 3000;
  dealer.OnClient(buy.Write());
  return dealer;
}

// The local player's move of a betting round: it calls the big blind before the
// flop and checks after it.
void Act(HoldemDealer& dealer, int round) {
  DoActionRequest action;
  action.action = round == 0 ? ACTION_CALL : ACTION_CHECK;
  action.amount = round == 0 ? 100 : 0;
  dealer.OnClient(action.Write());
}

void AnimationEnded(HoldemDealer& dealer, int stage) {
  AniFinishedNotify ani;
  ani.stage = stage;
  dealer.OnClient(ani.Write());
}

TEST(HoldemDealerReconnect, NothingBeforeTheFirstHandNorAfterAHandsResult) {
  HoldemDealer dealer(kMe, 8001, 8002);
  EXPECT_TRUE(dealer.Reconnect().empty());
  HoldemDealer played = Seated();
  AnimationEnded(played, 1);
  for (int round = 0; round < 4; ++round) {
    Act(played, round);
    played.TakeAfterBoard();
  }
  EXPECT_TRUE(played.Reconnect().empty());
}

// The running hand's table at each point a connection may drop, and whether the
// local player's turn comes with it.
TEST(HoldemDealerReconnect, RestoresTheRunningHandWithTheTurnWhenItIsDue) {
  struct Case {
    const char* name;
    int rounds;        // betting rounds the local player has acted in
    bool boardTurned;  // the turn after the new board cards went out
    int stage, boardCount, pot;
    bool turn;
  };
  const Case kCases[] = {
      {"dealt, animation cut short", 0, false, 1, 0, 0, true},
      {"flop, waiting for its animation", 1, false, 2, 3, 300, false},
      {"flop, turn given", 1, true, 2, 3, 300, true},
      {"river, turn given", 3, true, 4, 5, 300, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HoldemDealer dealer = Seated();
    if (c.rounds > 0) AnimationEnded(dealer, 1);
    for (int i = 0; i < c.rounds; ++i) {
      Act(dealer, i);
      if (i + 1 < c.rounds || c.boardTurned) dealer.TakeAfterBoard();
    }
    const std::vector<Bytes> out = dealer.Reconnect();
    ASSERT_EQ(out.size(), c.turn ? 2u : 1u);
    HelloToMe hello;
    ASSERT_TRUE(hello.Read(out[0].data(), out[0].size()));
    EXPECT_EQ(hello.stage, c.stage);
    EXPECT_EQ(hello.BoardCount(), c.boardCount);
    EXPECT_EQ(hello.userId[0], kMe);
    EXPECT_NE(hello.ownCards[0], 0);
    EXPECT_NE(hello.ownCards[1], 0);
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(hello.inHand[seat], 1);
    EXPECT_EQ(hello.potCount, c.pot > 0 ? 1 : 0);
    EXPECT_EQ(hello.pot[0], c.pot);
    EXPECT_EQ(hello.actingUserId, c.turn ? kMe : 0u);
    if (c.stage == 1) {
      // The blinds stand as this round's bets; the others did nothing yet.
      EXPECT_EQ(hello.roundBet[0] + hello.roundBet[1] + hello.roundBet[2], 150);
      EXPECT_EQ(hello.highestRoundBet, 100);
    } else {
      EXPECT_EQ(hello.lastAction[0], c.rounds > 1 ? ACTION_CHECK : ACTION_CALL);
      EXPECT_EQ(hello.roundBet[0] + hello.roundBet[1] + hello.roundBet[2], 0);
    }
    if (c.turn) {
      EXPECT_EQ(Opcode(out[1]), uint32_t{NeedAction::kOpcode});
      NeedAction need;
      ASSERT_TRUE(need.Read(out[1].data(), out[1].size()));
      EXPECT_EQ(need.actingUserId, kMe);
    }
  }
}

}  // namespace
