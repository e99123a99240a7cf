// Hold'em hands played through the real client against the loopback test server:
// the local player with two scripted opponents, every record on the table's route.
#include <gtest/gtest.h>

#include <vector>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/LayoutTraits.h"
#include "util/SingletonObject.h"
#include "HoldemGame.h"
#include "UI/Button.h"
#include "component/tablechat/ChatBubble.h"
#include "engine/TestSupport.h"
#include "protocol/trelon_messages.h"
#include "testkit/GameTableEnv.h"
#include "testkit/ScreenReader.h"

using namespace Holdem;

namespace {

const uint32_t kMe = testkit::GameTableEnv::kLocalUserId;
const uint32_t kOpp1 = 8001;
const uint32_t kOpp2 = 8002;

// Each test gets its own server and client, logged in and at a Hold'em table. The usual order is
// SitDown, StartHand, then Turn and Acted for each move. Send plays the server, and Next takes
// what the client sent in reply. A failed ASSERT inside a helper leaves only that helper, so the
// test body carries on.
class HoldemTable : public ::testing::Test {
 protected:
  // Each step needs the one before it: registration, login, table, then the cast. A fatal failure
  // here makes gtest skip the test body, so tests may use env and game unchecked.
  void SetUp() override {
    ASSERT_NE(IGameModule_get5008(), nullptr);  // links the module's registration in
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(trelon::PID_TEXAS, testkit::GameTableEnv::Opponents(9, 0, 2)));
    game = dynamic_cast<CHoldemGame*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  // Drains after sending, so the client has handled the record by the time the next line looks at
  // the table.
  template <class R>
  void Send(const R& record) {
    env->ServerSendsBytes(record.Write(), testkit::TableTestEnv::TableRoute());
    ASSERT_TRUE(env->Drain());
  }

  // The next record of its kind the client sent (after those taken before).
  template <class R>
  bool Next(R* record) {
    // The counter starts at zero on first use and is held by reference, so the increment below is
    // kept for the next call. The braces make a temporary for the key, so kOpcode itself is not
    // bound to a reference.
    size_t& taken = taken_[uint32_t{R::kOpcode}];
    // Waits for one more than were taken. If two were taken, it returns once the client has sent a
    // third in all, at once if that one is already there.
    if (!env->WaitForSent(R::kOpcode, taken + 1)) return false;
    // The counter moves on before the record is read, so one that fails to read is used up too.
    const loopback::ReceivedMessage m = env->Sent(R::kOpcode)[taken++];
    return record->Read(m.payload.data(), m.payload.size());
  }

  // Everything sent of the kind so far is taken.
  template <class R>
  void Skip() {
    // Call this before an action when earlier records of the kind must not be mistaken for its
    // answer.
    taken_[uint32_t{R::kOpcode}] = env->Sent(R::kOpcode).size();
  }

  // A table with the opponents at seats 1 and 2 and the local player at none, so seat 0 is the
  // first free one. Tests change single fields before sending it.
  static HelloToMe Table(int stage = 0) {
    HelloToMe hello;
    hello.smallBlind = 50;
    hello.bigBlind = 100;
    hello.userId[1] = kOpp1;
    hello.userId[2] = kOpp2;
    hello.chips[1] = 4000;
    hello.chips[2] = 4000;
    hello.stage = stage;
    hello.minBuyIn = 1000;
    // The middle of this range is 6001 / 2 = 3000 in whole numbers, the amount SitDown expects the
    // client to buy.
    hello.maxBuyIn = 5001;
    hello.dealerUserId = kOpp1;
    return hello;
  }

  // Takes the local player from watching to seat 0 with 3000 chips. The hello alone makes the
  // client report stage 0 and ask for a seat, and the later steps are server records, each
  // answering or prompting the client. Tests that use the amounts below rely on this end state.
  void SitDown() {
    Send(Table());
    AniFinishedNotify ani;
    ASSERT_TRUE(Next(&ani));
    EXPECT_EQ(ani.stage, 0);
    SitDownRequest sit;
    ASSERT_TRUE(Next(&sit));
    EXPECT_EQ(sit.seat, 0);
    SitOnSeatResponse seated;
    seated.userId = kMe;
    seated.seat = 0;
    Send(seated);
    ASSERT_EQ(game->GetLocalSeat(), 0);
    Send(ChipPurchaseAsk());
    ChipPurchaseRequest buy;
    ASSERT_TRUE(Next(&buy));
    EXPECT_EQ(buy.amount, 3000);  // the middle of 1000..5001, the user's 3000 gold
    // Zero marks a purchase the client made by itself when asked. One sent from the dialog carries
    // 1.
    EXPECT_EQ(buy.manual, 0);
    ChipPurchaseResponse bought;
    bought.userId = kMe;
    bought.seat = 0;
    bought.chips = 3000;
    Send(bought);
    EXPECT_EQ(game->GetChips(0), 3000);
  }

  // Deals a hand to seats 0 to 2 and returns once the client has reported the deal as finished.
  // Chips are taken from the table, so seat 0 must already be bought in.
  void StartHand(uint8_t dealer = 0) {
    PreDeliverStage start;
    for (int i = 0; i < 3; ++i) start.inHand[i] = 1;
    start.holeCards[0][0] = 142;  // others' cards come zeroed
    start.holeCards[0][1] = 131;
    start.dealerSeat = dealer;
    // The blinds go round the three occupied seats: dealer 1 gives small blind 2 and big blind 0.
    start.smallBlindSeat = static_cast<uint8_t>((dealer + 1) % 3);
    start.bigBlindSeat = static_cast<uint8_t>((dealer + 2) % 3);
    start.smallBlind = 50;
    start.bigBlind = 100;
    for (int i = 0; i < 3; ++i) start.chips[i] = game->GetChips(i);
    // The record carries the stacks after the blinds are paid. With dealer 0, the stacks of 3000,
    // 4000 and 4000 go out as 3000, 3950 and 3900.
    start.chips[start.smallBlindSeat] -= 50;
    start.chips[start.bigBlindSeat] -= 100;
    Send(start);
    // Virtual time for the deal to play out, as the report for stage 1 is expected only after it.
    env->Advance(7.0);
    AniFinishedNotify ani;
    ASSERT_TRUE(Next(&ani));
    EXPECT_EQ(ani.stage, 1);
  }

  // Builds the record without sending it, so a test can change a field first.
  NeedAction Turn(uint8_t seat, int actingBet, int highest, int minRaise) {
    NeedAction need;
    need.actingUserId = game->GetSeatUser(seat);
    need.actingSeat = seat;
    need.actingRoundBet = actingBet;
    need.highestRoundBet = highest;
    need.minRaise = minRaise;
    // The record carries all nine stacks, so the current ones are repeated. Left at zero, they
    // would tell the client that everyone is out of chips.
    for (int i = 0; i < 9; ++i) need.chips[i] = game->GetChips(i);
    return need;
  }

  // The amount is what this move adds, not the seat's total for the round. The result stays 0,
  // since an action with another result may be ignored.
  void Acted(uint8_t seat, int action, int amount) {
    ActionExecuted done;
    done.seat = seat;
    done.action = action;
    done.amount = amount;
    Send(done);
  }

  // Gives null both when there is no bar and when the bar lacks that button, so a test can assert
  // on the result alone.
  CButton* BarButton(int type) {
    CHoldemBtnInGame* bar = game->GetActionBar();
    if (bar == nullptr) return nullptr;
    for (const auto& entry : bar->GetButtons())
      if (entry.first == type) return entry.second;
    return nullptr;
  }

  std::unique_ptr<testkit::GameTableEnv> env;
  // Not owned: the table belongs to the running client, so this must not be used once the table
  // has been left.
  CHoldemGame* game = nullptr;
  // How many records of each opcode the test has taken, which is also the index of the next one.
  std::map<uint32_t, size_t> taken_;
};

}  // namespace

TEST_F(HoldemTable, TheTableUsesItsOwnDesignSize) {
  const engine::Size design = Kestov::SingletonObjectT<LayoutTraits>::instance().designSize();
  EXPECT_EQ(design.width, 1334);
  EXPECT_EQ(design.height, 750);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(game->GetSeat(i)->isVisible()) << i;
  // Removing the node drops its parent's reference. The extra one keeps the table alive until the
  // checks on the lobby are done.
  game->retain();
  game->removeFromParent();  // leaving: the lobby's size again
  const engine::Size lobby = Kestov::SingletonObjectT<LayoutTraits>::instance().designSize();
  EXPECT_EQ(lobby.width, 1024);
  EXPECT_EQ(lobby.height, 768);
  game->release();
  game = nullptr;
}

// Plays one hand to a showdown and a second one won by folding, then stands up. Chips and taken
// records carry over from step to step, so a change to an early amount moves the later ones.
TEST_F(HoldemTable, WholeHands) {
  SitDown();
  // Seated at 0: the views turn so that the local player sits at view 0.
  EXPECT_EQ(game->GetSeat(0)->GetViewId(), 0);
  EXPECT_EQ(game->GetSeat(1)->GetViewId(), 1);
  EXPECT_TRUE(game->GetSeat(1)->isVisible());
  EXPECT_FALSE(game->GetSeat(5)->isVisible());  // empty seats hidden
  ASSERT_NE(game->GetNotInGameBar(), nullptr);
  EXPECT_NE(game->GetNotInGameBar()->GetButton(CHoldemBtnNotInGame::BTN_STAND_UP), nullptr);

  Send(StartNextGameCountdown());
  EXPECT_FALSE(testkit::FindAll<CNextCountDown>(game).empty());

  // Hand one: dealer 0, small blind 1, big blind 2.
  StartHand(0);
  EXPECT_TRUE(testkit::FindAll<CNextCountDown>(game).empty());  // counted down and gone
  ASSERT_EQ(game->GetSeat(0)->GetHandCards().size(), 2u);
  EXPECT_EQ(game->GetSeat(0)->GetHandCards()[0]->GetCard(), 142);
  EXPECT_EQ(game->GetSeat(0)->GetHandCards()[1]->GetCard(), 131);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 2u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards()[0]->GetCard(), 0);
  EXPECT_EQ(game->GetChips(1), 3950);
  EXPECT_EQ(game->GetChips(2), 3900);
  EXPECT_EQ(game->GetSeat(2)->GetBetTotal(), 100);
  EXPECT_NE(game->GetSeat(0)->GetBanker(), nullptr);
  EXPECT_EQ(game->GetButtonBar(), nullptr);  // waiting in the hand: no bar

  // My turn: call the big blind with a tap on the bar.
  Send(Turn(0, 0, 100, 100));
  EXPECT_TRUE(game->GetSeat(0)->GetTimer()->isVisible());
  EXPECT_TRUE(game->GetTurnSign()->isVisible());
  ASSERT_NE(BarButton(CHoldemBtnInGame::BTN_RAISE), nullptr);
  ASSERT_NE(BarButton(CHoldemBtnInGame::BTN_CALL), nullptr);
  // The call costs the highest bet less the player's own, 100 - 0 = 100. The raise offered is the
  // highest bet plus the minimum raise, 100 + 100 = 200.
  EXPECT_EQ(game->GetActionBar()->GetButtonLabel(CHoldemBtnInGame::BTN_CALL)->getString(), "跟注100");
  EXPECT_EQ(game->GetActionBar()->GetButtonLabel(CHoldemBtnInGame::BTN_RAISE)->getString(), "加注200");
  env->Tap(BarButton(CHoldemBtnInGame::BTN_CALL));
  DoActionRequest action;
  ASSERT_TRUE(Next(&action));
  EXPECT_EQ(action.action, ACTION_CALL);
  EXPECT_EQ(action.amount, 100);
  Acted(0, ACTION_CALL, 100);
  EXPECT_EQ(game->GetChips(0), 2900);
  EXPECT_EQ(game->GetSeat(0)->GetStateLabel()->getString(), "跟注");
  EXPECT_FALSE(game->GetSeat(0)->GetTimer()->isVisible());
  EXPECT_EQ(game->GetButtonBar(), nullptr);
  // The small blind already has 50 in, so calling 100 adds only 50. The big blind has the full 100
  // and can check.
  Send(Turn(1, 50, 100, 100));
  Acted(1, ACTION_CALL, 50);
  Send(Turn(2, 100, 100, 100));
  Acted(2, ACTION_CHECK, 0);
  EXPECT_EQ(game->GetSeat(2)->GetStateLabel()->getString(), "看牌");

  SetPotValue pots;
  // Three players with 100 each.
  pots.pot[0] = 300;
  pots.potCount = 1;
  pots.seatLists = {{0, 1, 2}};
  Send(pots);
  // The chips need this time to move from the seats into the pot, after which the seats hold no
  // bet.
  env->Advance(2.1);
  ASSERT_EQ(game->GetPoolWidgets().size(), 1u);
  EXPECT_EQ(game->GetPoolWidgets()[0]->getGold(), 300);
  EXPECT_EQ(game->GetSeat(2)->GetBetTotal(), 0);
  EXPECT_EQ(game->GetSeat(2)->GetBetChipCount(), 0u);

  DeliverStage flop;
  flop.stage = 2;
  flop.cards[0] = 102;
  flop.cards[1] = 113;
  flop.cards[2] = 124;
  Send(flop);
  env->Advance(3.6);
  ASSERT_EQ(game->GetBoardCards().size(), 3u);
  EXPECT_EQ(game->GetBoardCards()[2]->GetCard(), 124);

  // Nobody has bet: bet, check, fold; a chip button opens the raise slider.
  Send(Turn(0, 0, 0, 100));
  ASSERT_NE(BarButton(CHoldemBtnInGame::BTN_BET), nullptr);
  env->Tap(game->GetActionBar()->GetChipButton(0));
  CChipSlide* slide = game->GetActionBar()->GetChipSlide();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->GetValue(), 600);  // the big blind and 500
  slide->addChip(1000);
  EXPECT_EQ(slide->GetValue(), 1600);
  // Confirming sends the slider's total as the bet, with no further tap on the bar.
  slide->Confirm();
  ASSERT_TRUE(Next(&action));
  EXPECT_EQ(action.action, ACTION_BET);
  EXPECT_EQ(action.amount, 1600);
  Acted(0, ACTION_BET, 1600);
  EXPECT_EQ(game->GetSeat(0)->GetStateLabel()->getString(), "加注");
  Acted(1, ACTION_FOLD, 0);
  EXPECT_FALSE(game->IsInHand(1));
  Acted(2, ACTION_CALL, 1600);

  // One card each, on top of the three already out: 3 + 1 + 1 = 5. Each deal is given time to
  // finish before the next.
  for (int stage : {3, 4}) {
    DeliverStage next;
    next.stage = stage;
    next.cards[0] = static_cast<uint8_t>(stage == 3 ? 61 : 72);
    Send(next);
    env->Advance(3.6);
  }
  ASSERT_EQ(game->GetBoardCount(), 5);
  EXPECT_EQ(game->GetBoardCards().size(), 5u);

  ResultStage result;
  result.holeCards[0][0] = 142;
  result.holeCards[0][1] = 131;
  result.holeCards[2][0] = 22;
  result.holeCards[2][1] = 33;
  result.handType[0] = CARD_TYPE_FLUSH;
  result.handType[2] = CARD_TYPE_ONE_PAIR;
  result.potResults.resize(1);
  // The pot of 300 plus the two bets of 1600: 300 + 3200 = 3500.
  result.potResults[0].winners = {{kMe, 3500}};
  Send(result);
  // The result plays in steps: by 2.1 seconds the cards and hand names show, by 3.1 the pot is
  // paid, and by 4.7 the client reports that it is done. The checks between the advances depend on
  // this order.
  env->Advance(2.1);
  ASSERT_EQ(game->GetSeat(2)->GetShownCards().size(), 2u);
  EXPECT_EQ(game->GetSeat(2)->GetShownCards()[1]->GetCard(), 33);
  EXPECT_EQ(game->GetSeat(2)->GetStateLabel()->getString(), "一对");
  ASSERT_NE(game->GetNotInGameBar(), nullptr);
  env->Advance(1.0);
  // Seat 0 had 2900 left after its call and bet 1600 of it, which leaves 1300 before the win.
  EXPECT_EQ(game->GetChips(0), 1300 + 3500);
  EXPECT_EQ(game->GetSeat(0)->GetStateLabel()->getString(), "同花赢");
  EXPECT_TRUE(game->GetPoolWidgets().empty());
  env->Advance(1.6);
  AniFinishedNotify ani;
  ASSERT_TRUE(Next(&ani));
  EXPECT_EQ(ani.stage, 0);

  // Hand two is won before any pot is set: the pot result has no widget.
  StartHand(1);
  // With dealer 1, seat 2 has posted 50 and seat 0 has posted 100. Both fold, so the dealer wins
  // those 150.
  Acted(2, ACTION_FOLD, 0);
  Acted(0, ACTION_FOLD, 0);
  ResultStage won;
  won.uncontested = 1;
  won.potResults.resize(1);
  won.potResults[0].winners = {{kOpp1, 150}};
  Send(won);
  env->Advance(3.1);
  EXPECT_TRUE(game->GetSeat(1)->GetShownCards().empty());
  // An uncontested win shows no cards, so the label has no hand name in front, unlike the flush
  // above.
  EXPECT_EQ(game->GetSeat(1)->GetStateLabel()->getString(), "赢");
  env->Advance(1.6);
  ASSERT_TRUE(Next(&ani));
  EXPECT_EQ(ani.stage, 0);

  // Standing up from the bar.
  ASSERT_NE(game->GetNotInGameBar(), nullptr);
  env->Tap(game->GetNotInGameBar()->GetButton(CHoldemBtnNotInGame::BTN_STAND_UP));
  ASSERT_TRUE(env->WaitForSent(StandUpRequest::kOpcode));
  StandUpResponse stood;
  stood.userId = kMe;
  stood.seat = 0;
  Send(stood);
  EXPECT_EQ(game->GetLocalSeat(), kNoSeat);
  // Without a seat of their own the player may choose one, so the empty seats are shown again.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(game->GetSeat(i)->isVisible()) << i;
  ASSERT_NE(game->GetNotInGameBar(), nullptr);
  EXPECT_EQ(game->GetNotInGameBar()->GetButton(CHoldemBtnNotInGame::BTN_STAND_UP), nullptr);
}

TEST_F(HoldemTable, AResultWithNoPotsEndsThreeSecondsLater) {
  SitDown();
  // Brings the counter level with what has been sent, so the comparison below means that nothing
  // new went out.
  Skip<AniFinishedNotify>();
  Send(ResultStage());
  // 2.9 seconds is just short of the delay, and the 0.2 below goes just past it.
  env->Advance(2.9);
  EXPECT_EQ(env->CountSent(AniFinishedNotify::kOpcode), taken_[uint32_t{AniFinishedNotify::kOpcode}]);
  env->Advance(0.2);
  AniFinishedNotify ani;
  ASSERT_TRUE(Next(&ani));
  EXPECT_EQ(ani.stage, 0);
}

TEST_F(HoldemTable, AReconnectRebuildsTheRunningHand) {
  SitDown();
  // SitDown and its hello sent records of both kinds. Without these two calls, Next could return
  // an old one instead of the answer to the reconnect.
  Skip<SitDownRequest>();
  Skip<AniFinishedNotify>();
  HelloToMe hello = Table(2);
  hello.userId[0] = kMe;
  hello.chips[0] = 2500;
  for (int i = 0; i < 3; ++i) hello.inHand[i] = 1;
  hello.roundBet[1] = 200;
  hello.lastAction[1] = ACTION_BET;
  hello.lastAction[2] = ACTION_CALL;
  hello.ownCards[0] = 142;
  hello.ownCards[1] = 131;
  hello.board[0] = 102;
  hello.board[1] = 113;
  hello.board[2] = 124;
  hello.actingUserId = kMe;
  hello.pot[0] = 600;
  hello.pot[1] = 0;
  hello.pot[2] = 100;
  hello.potCount = 3;
  Send(hello);
  EXPECT_EQ(game->GetLocalSeat(), 0);
  EXPECT_EQ(game->GetBoardCount(), 3);
  ASSERT_EQ(game->GetBoardCards().size(), 3u);
  // The three board cards and two cards for each of the three players in the hand have left the
  // deck: 23 - 3 - 6 = 14.
  EXPECT_EQ(game->GetDeck().size(), 23u - 3 - 3 * 2);
  ASSERT_EQ(game->GetSeat(0)->GetHandCards().size(), 2u);
  EXPECT_EQ(game->GetSeat(0)->GetHandCards()[0]->GetCard(), 142);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 2u);
  // A bet rebuilt from the hello has this label, while a bet played live in WholeHands shows the
  // raise label.
  EXPECT_EQ(game->GetSeat(1)->GetStateLabel()->getString(), "下注");
  EXPECT_EQ(game->GetSeat(2)->GetStateLabel()->getString(), "跟注");
  EXPECT_EQ(game->GetSeat(1)->GetBetTotal(), 200);
  ASSERT_EQ(game->GetPoolWidgets().size(), 2u);  // the pot of 0 is skipped
  EXPECT_EQ(game->GetPoolWidgets()[1]->getGold(), 100);
  // The hello names the dealer by user id, and the client has to find the seat: kOpp1 sits at 1.
  EXPECT_NE(game->GetSeat(1)->GetBanker(), nullptr);
  // Stage 2 sends no AniFinished; the automatic sit runs all the same.
  EXPECT_EQ(env->CountSent(AniFinishedNotify::kOpcode), taken_[uint32_t{AniFinishedNotify::kOpcode}]);
  SitDownRequest sit;
  ASSERT_TRUE(Next(&sit));
  // Seats 0 to 2 are taken, so 3 is the first free one.
  EXPECT_EQ(sit.seat, 3);
}

TEST_F(HoldemTable, ARecordIsReadByItsOffsetsAndOnlyAShortOneIsRefused) {
  std::vector<uint8_t> hello = Table().Write();
  // One byte short of its layout: refused, nothing read.
  env->ServerSendsBytes(std::vector<uint8_t>(hello.begin(), hello.end() - 1),
                        testkit::TableTestEnv::TableRoute());
  ASSERT_TRUE(env->Drain());
  // Zero means that nobody sits there. The refused hello must leave no trace, neither a seated
  // player nor an automatic request for a seat.
  EXPECT_EQ(game->GetSeatUser(1), 0u);
  EXPECT_EQ(env->CountSent(SitDownRequest::kOpcode), 0u);
  // Longer than its layout: the bytes past it are not read.
  hello.insert(hello.end(), 16, 0xEE);
  env->ServerSendsBytes(hello, testkit::TableTestEnv::TableRoute());
  ASSERT_TRUE(env->Drain());
  EXPECT_EQ(game->GetSeatUser(1), kOpp1);
  EXPECT_EQ(game->GetChips(2), 4000);
  SitDownRequest sit;
  ASSERT_TRUE(Next(&sit));
  EXPECT_EQ(sit.seat, 0);
}

TEST_F(HoldemTable, ADealerWithoutASeatShowsNoMarker) {
  HelloToMe hello = Table(1);
  // No seat holds this id, so the lookup finds nothing and must end in kNoSeat, not in a default
  // such as seat 0.
  hello.dealerUserId = 4242;
  hello.inHand[1] = hello.inHand[2] = 1;
  Send(hello);
  EXPECT_EQ(game->GetDealerSeat(), kNoSeat);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(game->GetSeat(i)->GetBanker(), nullptr) << i;
}

TEST_F(HoldemTable, SitResultsAndOthersStandingUp) {
  Send(Table());
  SitDownRequest sit;
  ASSERT_TRUE(Next(&sit));
  SitOnSeatResponse again;
  // Result 1 makes the client ask again for the same seat.
  again.result = 1;
  Send(again);
  ASSERT_TRUE(Next(&sit));
  EXPECT_EQ(sit.seat, 0);
  again.result = 7;
  Send(again);
  // Still two: the request after the hello and the one repeated for result 1. Result 7 must not
  // start another.
  EXPECT_EQ(env->CountSent(SitDownRequest::kOpcode), 2u);
  // Another player stands while I have no seat: the seat shows, a tap asks for it.
  StandUpResponse stood;
  stood.userId = kOpp2;
  stood.seat = 2;
  // A failed stand-up leaves the seat as it was. The same record with result 0 then empties it.
  stood.result = 3;
  Send(stood);
  EXPECT_EQ(game->GetSeatUser(2), kOpp2);
  stood.result = 0;
  Send(stood);
  EXPECT_EQ(game->GetSeatUser(2), 0u);
  ASSERT_TRUE(game->GetSeat(2)->isVisible());
  env->Tap(game->GetSeat(2)->GetHeadBk());
  ASSERT_TRUE(Next(&sit));
  EXPECT_EQ(sit.seat, 2);
}

TEST_F(HoldemTable, AllInLabelsAndTheTurnSign) {
  SitDown();
  StartHand(0);
  const struct {
    int chipsBefore, amount;
    // The label follows the share of the stack that goes in, and not only the action: 300 of 1000
    // still reads as a raise, while 600 and the full 1000 read as all in.
    const char* label;
  } cases[] = {{1000, 300, "加注"}, {1000, 600, "全下"}, {1000, 1000, "全下"}};
  for (const auto& c : cases) {
    NeedAction need = Turn(1, 0, 100, 100);
    // Sets the stack back to a known size before each move, because the previous case has already
    // taken chips from it.
    need.chips[1] = c.chipsBefore;
    Send(need);
    Acted(1, ACTION_ALL_IN, c.amount);
    EXPECT_EQ(game->GetSeat(1)->GetStateLabel()->getString(), c.label) << c.amount;
  }
  // The sign turns forward from view 8 to view 1.
  Send(Turn(8 % 3, 0, 0, 100));
  EXPECT_TRUE(game->GetTurnSign()->isVisible());
}

TEST_F(HoldemTable, BuyInDialogFromTheBar) {
  SitDown();
  ASSERT_NE(game->GetNotInGameBar(), nullptr);
  env->Tap(game->GetNotInGameBar()->GetButton(CHoldemBtnNotInGame::BTN_BUY_CHIP));
  CHoldemTakein* takein = game->GetTakein();
  ASSERT_NE(takein, nullptr);
  EXPECT_EQ(takein->GetAmount(), 3000);
  takein->Reduce();
  takein->Reduce();
  // The two steps together take 800 off the suggested 3000 and stay above the minimum of 1000.
  EXPECT_EQ(takein->GetAmount(), 2200);
  takein->Confirm();
  EXPECT_EQ(game->GetTakein(), nullptr);
  ChipPurchaseRequest buy;
  ASSERT_TRUE(Next(&buy));
  EXPECT_EQ(buy.amount, 2200);
  EXPECT_EQ(buy.manual, 1);
}

TEST_F(HoldemTable, ABackgroundOfOverTenSecondsReconnects) {
  IAgent* agent = IAgent::sharedAgent();
  const size_t logins = env->CountSent(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode);
  agent->OnAppEnterBackground();
  env->Advance(5);
  agent->OnAppEnterForeground();
  env->Frame();
  // Five seconds away is short enough to keep the connection. The extra frame gives the client a
  // chance to log in again if it wrongly wanted to.
  EXPECT_EQ(env->CountSent(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode), logins);
  agent->OnAppEnterBackground();
  env->Advance(11);
  agent->OnAppEnterForeground();
  // A new connection logs in again.
  EXPECT_TRUE(env->PumpUntil([this] {
    for (const loopback::ReceivedMessage& m : env->Sent())
      if (m.connection > 0) return true;
    return false;
  }));
}

TEST_F(HoldemTable, AVoiceBubbleTheComponentRefusesIsNotAdded) {
  SitDown();
  ITablePlayer* opponent = game->GetTablePlayerById(static_cast<int32_t>(kOpp1));
  ASSERT_NE(opponent, nullptr);
  // Counted first, so the checks compare against what was there and do not assume an empty table.
  const size_t before = testkit::FindAll<CVoiceChatBubble>(game).size();
  game->OnEventAudioChat(opponent, 500);  // under a second: no bubble
  EXPECT_EQ(testkit::FindAll<CVoiceChatBubble>(game).size(), before);
  game->OnEventAudioChat(opponent, 3000);
  EXPECT_EQ(testkit::FindAll<CVoiceChatBubble>(game).size(), before + 1);
  game->OnEventPhraseChat(opponent, 1, "快！快！快！快点！");
  EXPECT_FALSE(testkit::FindAll<CTextChatBubble>(game).empty());
}

// The hello already places the local player at seat 3, so the views turn without a seat request
// being answered.
TEST_F(HoldemTable, ViewsTurnAroundTheLocalSeat) {
  HelloToMe hello = Table();
  hello.userId[3] = kMe;
  hello.chips[3] = 2000;
  Send(hello);
  ASSERT_EQ(game->GetLocalSeat(), 3);
  // The view is the seat counted on from the local one, modulo nine: seat 8 gives 8 - 3 = 5, and
  // seat 0 gives 0 - 3 + 9 = 6.
  const struct { int seat, view; } cases[] = {{3, 0}, {4, 1}, {8, 5}, {0, 6}, {1, 7}, {2, 8}};
  for (const auto& c : cases) EXPECT_EQ(game->GetSeat(c.seat)->GetViewId(), c.view) << c.seat;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Point at = game->GetSeat(1)->getPosition();
  // Positions are measured from the middle of the window, so they hold for any window size.
  EXPECT_EQ(at, engine::Point(win.width / 2 + 494, win.height / 2 - 57));  // view 7
  EXPECT_FALSE(game->GetSeat(4)->isVisible());                             // empty: hidden once I sit
}
