// The TRSX table through the real client against the loopback test server: whole
// games (banker, deal, the arrangement by the hint, by dragging and by the timer
// running out, the stages with their scores, the great hands, the game end and the
// end buttons), reconnects while arranging and while showing, a seat taken
// mid-game, and the refusals of hostile messages.
#include "TieRenGame.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameEngine/CNetManage.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/ServiceClock.h"
#include "TieRenAutoPlay.h"
#include "TieRenDealer.h"
#include "android/log_capture.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "loopback_server/Messages.h"
#include "TieRenTableFixture.h"
#include "testkit/GameTableEnv.h"

namespace {

using namespace trsx_test;

// ---- whole games ----

TEST_F(TieRenTableTest, AWholeGameByTheHint) {
  CTieRenGame* game = Seat(0, {1, 3});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_TABLE_READY_REQUEST::kOpcode) >= 1; }));
  EXPECT_EQ(game->GetBaseGoldLabel()->getString(), "10");

  // The banker: the frame mark at once, the banker mark when the pick's animation ends.
  Banker(3);
  CTieRenPlayer* banker = game->GetSeat(3);
  ASSERT_NE(banker->GetSelectMark(), nullptr);
  EXPECT_TRUE(banker->GetSelectMark()->isVisible());
  EXPECT_FALSE(banker->IsBanker());
  env.Advance(1.1);
  EXPECT_TRUE(banker->IsBanker());
  EXPECT_NE(banker->GetBankerMark(), nullptr);

  // The deal: three players, eighteen cards from 1.0 s to 2.7 s; the local cards turn
  // up at 2.95 s.
  Deal(kHand);
  EXPECT_FALSE(banker->IsBanker());  // the deal resets every seat
  ASSERT_EQ(me->GetHandCards().size(), 6u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 6u);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().size(), 0u);
  EXPECT_EQ(Bytes(me->GetHandCards()), std::string(6, '\0'));
  const CTieRenCard* last = game->GetSeat(3)->GetHandCards()[5];
  EXPECT_EQ(last->getParent(), game->GetCardLayer());
  EXPECT_EQ(last->getLocalZOrder(), -2);  // offsets 15 down to -2
  env.Advance(2.65);
  EXPECT_EQ(last->getParent(), game->GetCardLayer());
  env.Advance(0.1);
  EXPECT_EQ(last->getParent(), game->GetTopLayer());
  EXPECT_EQ(Bytes(me->GetHandCards()), std::string(6, '\0'));
  env.Advance(0.25);
  EXPECT_EQ(Bytes(me->GetHandCards()), kHand);

  // Matching: the 20 s countdown, the board and its buttons.
  Matching();
  EXPECT_TRUE(game->GetTimerDigits()->isVisible());
  EXPECT_TRUE(me->IsArranging());
  ASSERT_NE(me->GetBoardFrame(), nullptr);
  ASSERT_NE(me->GetTypeRow(), nullptr);
  EXPECT_FALSE(me->GetSlotFrame(0)->isVisible());
  env.Advance(1.0);
  EXPECT_EQ(game->GetTimerDigits()->getString(), "19");

  // The hint: every card to its slot in 0.5 s; nothing is sent yet.
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[0]);
  EXPECT_TRUE(me->GetHandCards().empty());
  EXPECT_EQ(Bytes(me->GetSlotCards()), kHinted);
  env.Advance(0.5);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(me->GetSlotCards()[k]->getPosition(), me->GetSlotFrame(k)->getPosition()) << k;
  }
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 0u);
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[1]);  // finish
  MSG_TRSX_SHOWFINISH_REQUEST request;
  ASSERT_TRUE(NextSent(&request));
  EXPECT_EQ(request.chair.Get(), 0);
  EXPECT_TRUE(request.finished.Get());
  EXPECT_EQ(request.cards.Get(), kHinted);
  EXPECT_EQ(request.jhType.Get(), TRSX::TRSX_JH_TONGHUASHUN);
  EXPECT_FALSE(me->IsArranging());
  EXPECT_TRUE(me->IsSubmitted());
  EXPECT_EQ(me->GetBoardFrame(), nullptr);
  EXPECT_FALSE(me->GetTypeRow()->isVisible());
  EXPECT_TRUE(me->GetFinishMark()->isVisible());
  env.Advance(0.2);
  EXPECT_FLOAT_EQ(me->GetSlotCards()[2]->getPositionX(), me->GetNextHandCardPos().x + 90 + 126);
  EXPECT_FLOAT_EQ(me->GetSlotCards()[2]->getScale(), 0.6f);

  Finished(1);
  Finished(3);
  EXPECT_TRUE(game->GetSeat(1)->GetFinishMark()->isVisible());

  // The stages: each chair's group, then each chair's score for it.
  const std::string chair1 = Cards({0xD0, 0xA1, 0x12, 0x71, 0x72, 0x73});  // K | 10 A | 7 7 7
  const std::string chair3 = Cards({0x51, 0xD1, 0xA2, 0x41, 0x31, 0x21});  // 5 | K 10 | 4 3 2
  Shown(0, 1, 2, kHinted);
  EXPECT_TRUE(game->GetDimLayer()->isVisible());
  EXPECT_FALSE(game->GetTimerDigits()->isVisible());
  EXPECT_EQ(game->GetRemainingTime(), 0);
  EXPECT_TRUE(me->GetSlotCards().empty());
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0x12}));
  EXPECT_FALSE(me->GetFinishMark()->isVisible());
  Shown(1, 1, 1, chair1);
  Shown(3, 1, 2, chair3);
  StageScore(0, 1, -10);
  StageScore(1, 1, 10);
  StageScore(3, 1, 0);
  EXPECT_EQ(ScoreTexts(game->GetTopLayer()), (std::vector<std::string>{"-10", "+10", "-0"}));
  Shown(0, 2, 2, kHinted);
  Shown(1, 2, 1, chair1);
  Shown(3, 2, 2, chair3);
  ASSERT_NE(game->GetSeat(3)->GetGroupAnimation(), nullptr);  // K + 10 = 10.5
  EXPECT_EQ(game->GetSeat(3)->GetGroupAnimation()->getAnimation()->getCurrentMovementID(), "shidianban");
  EXPECT_EQ(game->GetSeat(1)->GetGroupAnimation(), nullptr);  // 10 + A = 11
  Shown(0, 3, 2, kHinted);
  Shown(1, 3, 1, chair1);
  Shown(3, 3, 2, chair3);
  EXPECT_EQ(Bytes(me->GetHandCards()), kHinted);
  EXPECT_EQ(game->GetSeat(1)->GetGroupAnimation()->getAnimation()->getCurrentMovementID(), "baozi");
  EXPECT_EQ(me->GetGroupAnimation()->getAnimation()->getCurrentMovementID(), "tonghuashun");

  // A great hand, then the game end: chair 1 takes from the banker, chair 0 pays;
  // the buttons at 2.8333 + 0.8 + 0.8 s.
  MSG_TRSX_GREAT great;
  for (int amount : {-20, 40, 0, -20, 0}) great.amountsByChair.Get().emplace_back(amount);
  Send(great);
  EXPECT_EQ(ScoreTexts(game->GetMainLayer()), (std::vector<std::string>{"-20", "+40", "-20"}));
  GameEnd(3, {-30, 30, 0, 0, 0});
  EXPECT_EQ(Coins(game), 25);
  env.Advance(2.1);
  EXPECT_EQ(ScoreTexts(game->GetMainLayer()).size(), 0u);  // the great amounts rose and left
  env.Advance(2.2);
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  env.Advance(0.2);
  ASSERT_NE(game->GetEndButtons(), nullptr);
  EXPECT_FALSE(me->IsGaming());
  EXPECT_EQ(Coins(game), 0);

  const size_t readies = CountSent(MSG_TABLE_READY_REQUEST::kOpcode);
  engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);  // start
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_TABLE_READY_REQUEST::kOpcode) > readies; }));
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  EXPECT_TRUE(me->GetHandCards().empty());
  EXPECT_FALSE(game->GetDimLayer()->isVisible());
  EXPECT_EQ(game->GetTopLayer()->getChildrenCount(), 0u);
}

TEST_F(TieRenTableTest, DraggingPlacesCardsAndTheModelOrdersTheGroups) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  // 2♦ 3♥ 5♠ for group 3 (type 7), 10♣ and 4♦ for group 2, K♥ for group 1.
  DealAndMatch(1, Cards({0x20, 0x32, 0x53, 0xA1, 0x40, 0xD2}), 2.5);
  ASSERT_TRUE(me->IsArranging());
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0x20, 0x32, 0x53, 0xA1, 0x40, 0xD2}));
  auto handCard = [me](int byte) -> CTieRenCard* {
    for (CTieRenCard* card : me->GetHandCards()) {
      if (card->GetCard() == byte) return card;
    }
    return nullptr;
  };
  auto frame = [me](int k) { return me->GetSlotFrame(k)->getPosition(); };

  Drag(handCard(0x20), frame(3));
  EXPECT_EQ(me->GetArrange().GetSlotCard(3), 0x20);
  // The hand row closes up, highest first, on the home positions.
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0xD2, 0xA1, 0x53, 0x40, 0x32}));
  EXPECT_EQ(me->GetHandCards()[0]->getPosition(), me->GetHomePos(0));
  Drag(handCard(0x32), frame(4));
  Drag(handCard(0x53), frame(5));
  // A hand-made 5 3 2 of mixed suits: type 7, shown 5, 3, 2.
  EXPECT_EQ(me->GetArrange().GetJHType(), TRSX::TRSX_JH_FIVE_THREE_TWO);
  EXPECT_EQ(Bytes(me->GetSlotCards()).substr(3), Cards({0x53, 0x32, 0x20}));
  env.Advance(0.2);
  EXPECT_EQ(me->GetSlotCards()[3]->getPosition(), frame(3));

  // A card onto an occupied slot: the occupant goes to the lowest empty slot.
  Drag(handCard(0x40), frame(4));
  EXPECT_EQ(me->GetArrange().GetSlotCard(0), 0x32);
  EXPECT_EQ(me->GetArrange().GetSlotCard(4), 0x40);
  // A slot card dropped outside every frame goes back to the hand row.
  Drag(me->GetSlotCards()[0], engine::Point(10, 400));
  EXPECT_EQ(me->GetArrange().GetSlotCard(0), 0);
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0xD2, 0xA1, 0x32}));

  // The finish with an empty slot: nothing sent, the board stays.
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[1]);
  EXPECT_TRUE(me->IsArranging());
  EXPECT_NE(me->GetBoardFrame(), nullptr);

  // Group 2 of 4 and 10: the 10 stands first.
  Drag(handCard(0x32), frame(4));  // back into group 3; the 4 goes to slot 0
  Drag(handCard(0xA1), frame(2));
  Drag(me->GetSlotCards()[0], frame(1));  // the 4 from slot 0 to slot 1
  Drag(handCard(0xD2), frame(0));
  EXPECT_EQ(Bytes(me->GetSlotCards()), Cards({0xD2, 0xA1, 0x40, 0x53, 0x32, 0x20}));
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[1]);
  MSG_TRSX_SHOWFINISH_REQUEST request;
  ASSERT_TRUE(NextSent(&request));
  EXPECT_EQ(request.cards.Get(), Cards({0xD2, 0xA1, 0x40, 0x53, 0x32, 0x20}));
  EXPECT_EQ(request.jhType.Get(), TRSX::TRSX_JH_FIVE_THREE_TWO);
  // The timer running out after a submit sends nothing more.
  AdvanceTalking(20.5);
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 1u);
}

TEST_F(TieRenTableTest, TheTimerRunningOutFillsTheEmptySlotsFromTheHandRowAndSends) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  DealAndMatch(1, Cards({0x20, 0x32, 0x53, 0xA1, 0x40, 0xD2}), 2.5);
  for (int k : {0, 2, 3, 5}) {
    Drag(me->GetHandCards().back(), me->GetSlotFrame(k)->getPosition());
  }
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0xA1, 0x53}));
  AdvanceTalking(19.9);
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 0u);
  EXPECT_EQ(game->GetTimerDigits()->getString(), "00");
  AdvanceTalking(0.2);
  // Slots 1 and 4 take the 10 and the 5 in row order; then group 3 becomes the
  // straight 5 4 3, shown from the lowest.
  MSG_TRSX_SHOWFINISH_REQUEST request;
  ASSERT_TRUE(NextSent(&request));
  EXPECT_EQ(request.cards.Get(), Cards({0xD2, 0xA1, 0x20, 0x32, 0x40, 0x53}));
  EXPECT_EQ(request.jhType.Get(), TRSX::TRSX_JH_SHUNZI);
  EXPECT_FALSE(game->GetTimerDigits()->isVisible());
  EXPECT_TRUE(me->IsSubmitted());
  AdvanceTalking(25);
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 1u);
}

TEST_F(TieRenTableTest, TheBoardOpensWhenMatchingBeginsBeforeTheDealHasLanded) {
  CTieRenGame* game = Seat(0, {1, 3});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  Banker(3);
  Deal(kHand);
  Matching();  // the cards are still on the pile, face-down
  EXPECT_TRUE(me->IsArranging());
  ASSERT_NE(me->GetBoardFrame(), nullptr);
  ASSERT_NE(me->GetTypeRow(), nullptr);
  // The local cards land at once, face up, on their places in the hand row.
  ASSERT_EQ(me->GetHandCards().size(), 6u);
  EXPECT_EQ(Bytes(me->GetHandCards()), kHand);
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const float w = engine::Director::getInstance()->getWinSize().width;
  for (int i = 0; i < 6; ++i) {
    const CTieRenCard* card = me->GetHandCards()[i];
    EXPECT_EQ(card->getParent(), game->GetTopLayer()) << i;
    const engine::Point place(w / 2 - 220 * s + 85 * s * i, 84 * s);
    EXPECT_EQ(card->getPosition(), place) << i;
    EXPECT_EQ(me->GetHomePos(i), place) << i;
  }
  // The ace of hearts to group 1; the deal's own turn-up later leaves the row as it is.
  Drag(me->GetHandCards().back(), me->GetSlotFrame(0)->getPosition());
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0xD3, 0xC3, 0x32, 0x22, 0x13}));
  env.Advance(3.5);
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0xD3, 0xC3, 0x32, 0x22, 0x13}));
  // The timer runs out: the hand is submitted.
  AdvanceTalking(17);
  MSG_TRSX_SHOWFINISH_REQUEST request;
  ASSERT_TRUE(NextSent(&request));
  EXPECT_EQ(request.cards.Get(), Cards({0x12, 0xC3, 0xD3, 0x13, 0x22, 0x32}));
  EXPECT_EQ(request.jhType.Get(), TRSX::TRSX_JH_SHUNZI);
  EXPECT_TRUE(me->IsSubmitted());
}

TEST_F(TieRenTableTest, ACountdownLandingExactlyOnZeroStillSubmits) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  DealAndMatch(1, kHand, 2.5);
  engine::Director::getInstance()->setAnimationInterval(0.25);
  game->StartTimer(1.0f);
  env.Advance(1.0);
  EXPECT_EQ(game->GetRemainingTime(), 0);
  MSG_TRSX_SHOWFINISH_REQUEST request;
  ASSERT_TRUE(NextSent(&request));
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 1u);
}

TEST_F(TieRenTableTest, AShownGroupStopsTheCountdownWithoutATimeOut) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  DealAndMatch(1, kHand, 2.5);
  Shown(1, 1, 6, Cards({0x11, 0x21, 0x31, 0x41, 0x51, 0x61}));
  AdvanceTalking(25);
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 0u);
  Shown(0, 1, 2, kHinted);  // the local groups end the board: a later time-out does nothing
  game->StartTimer(1);
  env.Advance(2);
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 0u);
}

TEST_F(TieRenTableTest, ScriptedOpponentsPlayWholeGamesAgainstTheHintAndTheTimer) {
  CTieRenGame* game = Seat(0, {1, 2});
  ASSERT_NE(game, nullptr);
  std::mutex mutex;
  std::unique_ptr<TieRenDealer> dealer;
  testkit::ServerStopper stopper(env);  // before the dealer goes: the server answers with it
  const loopback::Route table = Route();
  env.Answer(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode,
             [&, table](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
               std::lock_guard<std::mutex> lock(mutex);
               for (const TieRenDealer::Payload& p :
                    dealer->OnRequest(TieRenDealer::Payload(m.payload.begin(), m.payload.end()))) {
                 out->push_back({table, loopback::Bytes(p.begin(), p.end())});
               }
             });
  auto push = [&](const std::vector<TieRenDealer::Payload>& payloads) {
    for (const TieRenDealer::Payload& p : payloads) SendBytes(loopback::Bytes(p.begin(), p.end()));
  };
  for (int hand = 0; hand < 3; ++hand) {
    SCOPED_TRACE(hand);
    TieRenDealer::Options options;
    options.opponentChairs = {1, 2};
    options.seed = 11 + static_cast<uint32_t>(hand);
    std::vector<TieRenDealer::Payload> deal, matching;
    {
      std::lock_guard<std::mutex> lock(mutex);
      dealer.reset(new TieRenDealer(options));
      deal = dealer->Deal();
    }
    push(deal);
    env.Advance(3.0);
    {
      std::lock_guard<std::mutex> lock(mutex);
      matching = dealer->Matching();
    }
    push(matching);
    ASSERT_TRUE(game->GetLocalSeat()->IsArranging());
    if (hand == 1) {
      // Back from a lost connection while arranging: the server's state of the game.
      TieRenDealer::Payload state;
      {
        std::lock_guard<std::mutex> lock(mutex);
        state = dealer->Reconnect();
      }
      SendBytes(loopback::Bytes(state.begin(), state.end()));
      EXPECT_TRUE(game->GetLocalSeat()->IsArranging());
      EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 6u);
      EXPECT_TRUE(game->GetSeat(1)->GetFinishMark()->isVisible());
      EXPECT_FLOAT_EQ(game->GetRemainingTime(), 20.0f);
    }
    TieRenAutoPlay play;
    if (hand == 2) {
      AdvanceTalking(20.1);  // the last game by the timer running out
    } else {
      EXPECT_EQ(play.Step(game), "hint");
      EXPECT_EQ(play.Step(game), "finish");
    }
    ASSERT_TRUE(Pump([&] {
      std::lock_guard<std::mutex> lock(mutex);
      return dealer->stage() == TieRenDealer::kOver;
    }));
    ASSERT_TRUE(Pump([&] { return game->GetEffectsLayer()->getChildrenCount() > 0; }))
        << "end buttons " << (game->GetEndButtons() != nullptr) << " dim " << game->GetDimLayer()->isVisible()
        << " seat1 " << game->GetSeat(1)->GetHandCards().size() << " finish requests "
        << CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode) << " " << [&] {
             std::string all;
             for (const std::string& line : dealer->log()) all += line + "\n";
             return all;
           }();
    env.Advance(5);
    ASSERT_NE(game->GetEndButtons(), nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    for (int chair = 0; chair < 3; ++chair) {
      CTieRenPlayer* seat = game->GetSeat(chair);
      EXPECT_EQ(Bytes(seat->GetHandCards()),
                std::string(dealer->arranged(chair).begin(), dealer->arranged(chair).end()));
    }
    if (hand == 0) {
      // Back while showing: every group and the scores of groups 1 and 2 again.
      const TieRenDealer::Payload state = dealer->Reconnect();
      const size_t texts = ScoreTexts(game->GetTopLayer()).size();
      SendBytes(loopback::Bytes(state.begin(), state.end()));
      for (int chair = 0; chair < 3; ++chair) {
        EXPECT_EQ(Bytes(game->GetSeat(chair)->GetHandCards()),
                  std::string(dealer->arranged(chair).begin(), dealer->arranged(chair).end()));
      }
      EXPECT_EQ(ScoreTexts(game->GetTopLayer()).size(), texts + 6);
    }
    engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);  // start
  }
}

// ---- reconnect and a seat taken mid-game ----

TEST_F(TieRenTableTest, AReconnectWhileArrangingRestoresTheBoardOrTheSubmittedHand) {
  const int kInGame = 1 << 11;
  CTieRenGame* game = Seat(0, {1, 3}, kInGame);
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished);
    MSG_TRSX_RECONNECT m;
    m.phase = 3;
    m.banker = 1;
    m.cards = kHand;
    m.remainingMs = 12345;
    for (int chair = 0; chair < 5; ++chair) {
      m.playingByChair.Get().emplace_back(chair == 0 || chair == 1 || chair == 3);
      m.finishedByChair.Get().emplace_back(chair == 3 || (chair == 0 && finished));
    }
    const std::string before = game->GetTimerDigits()->getString();
    Send(m);
    EXPECT_TRUE(game->GetSeat(1)->IsBanker());
    EXPECT_EQ(Bytes(game->GetSeat(1)->GetHandCards()), std::string(6, '\0'));
    EXPECT_TRUE(game->GetSeat(3)->GetFinishMark()->isVisible());
    EXPECT_FALSE(game->GetSeat(1)->GetFinishMark()->isVisible());
    EXPECT_EQ(Bytes(me->GetHandCards()), kHand);
    EXPECT_FLOAT_EQ(game->GetRemainingTime(), 12.0f);
    EXPECT_EQ(game->GetTimerDigits()->getString(), before);
    env.Frame();
    EXPECT_EQ(game->GetTimerDigits()->getString(), "11");
    EXPECT_EQ(me->IsArranging(), !finished);
    EXPECT_EQ(me->GetTypeRow() != nullptr, !finished);
    if (finished) {
      EXPECT_TRUE(me->GetFinishMark()->isVisible());
      EXPECT_FLOAT_EQ(me->GetHandCards()[0]->getPositionX(), me->GetNextHandCardPos().x - 420);
    }
  }
}

TEST_F(TieRenTableTest, AReconnectWhileShowingRestoresTheRevealedGroupsAndTheirScores) {
  const int kInGame = 1 << 11;
  CTieRenGame* game = Seat(0, {1}, kInGame);
  ASSERT_NE(game, nullptr);
  MSG_TRSX_RECONNECT m;
  m.phase = 4;
  m.banker = 1;
  for (int chair = 0; chair < 5; ++chair) {
    m.playingByChair.Get().emplace_back(chair < 2);
    m.finishedByChair.Get().emplace_back(chair < 2);
    m.shown1ByChair.Get().emplace_back(chair < 2);
    m.shown2ByChair.Get().emplace_back(chair < 2);
    m.shown3ByChair.Get().emplace_back(false);
    m.jhTypeByChair.Get().emplace_back(2);
    m.score1ByChair.Get().emplace_back(chair == 0 ? 10 : -10);
    m.score2ByChair.Get().emplace_back(chair == 0 ? 20 : -20);
  }
  m.cardsByChair[0] = kHinted;
  m.cardsByChair[1] = Cards({0x11, 0x21, 0x31, 0x41, 0x51, 0x61});
  Send(m);
  EXPECT_EQ(Bytes(game->GetLocalSeat()->GetHandCards()), kHinted.substr(0, 3));
  EXPECT_TRUE(game->GetSeat(1)->IsBanker());
  // Groups 1 and 2 are out: the group-1 scores, no group-2 score.
  EXPECT_EQ(ScoreTexts(game->GetTopLayer()), (std::vector<std::string>{"+10", "-10"}));

  // Back in the middle of stage 2, chair 1's group 2 still to come: its group-1
  // score was shown before the stage began, so it is restored too.
  MSG_TABLE_WELCOME_NOTIFY welcome = Welcome(false);
  Send(welcome);  // the table starts over, as after a new login
  m.shown2ByChair[1] = false;
  Send(m);
  EXPECT_EQ(Bytes(game->GetSeat(1)->GetHandCards()), Cards({0x11}));
  EXPECT_EQ(ScoreTexts(game->GetTopLayer()), (std::vector<std::string>{"+10", "-10"}));
}

TEST_F(TieRenTableTest, APlayerSeatedMidGameSeesEveryoneFaceDown) {
  CTieRenGame* game = Seat(4, {0, 2});
  ASSERT_NE(game, nullptr);
  MSG_TRSX_GAMESTATE m;
  m.phase = 3;
  m.banker = 2;
  for (int chair = 0; chair < 5; ++chair) {
    m.playingByChair.Get().emplace_back(chair == 0 || chair == 2);
    m.finishedByChair.Get().emplace_back(chair == 2);
  }
  Send(m);
  CTieRenPlayer* chair0 = game->GetSeat(1);  // (0 + 5 - 4) mod 5
  CTieRenPlayer* chair2 = game->GetSeat(3);
  EXPECT_EQ(Bytes(chair0->GetHandCards()), std::string(6, '\0'));
  EXPECT_TRUE(chair2->IsBanker());
  EXPECT_TRUE(chair2->GetFinishMark()->isVisible());
  EXPECT_FALSE(chair0->GetFinishMark()->isVisible());
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
  EXPECT_EQ(game->GetLocalSeat()->GetTypeRow(), nullptr);
}

TEST_F(TieRenTableTest, APlayerSeatedWhileShowingSeesTheRevealedGroups) {
  CTieRenGame* game = Seat(4, {0, 2});
  ASSERT_NE(game, nullptr);
  MSG_TRSX_GAMESTATE m;
  m.phase = 4;
  m.banker = 0;
  for (int chair = 0; chair < 5; ++chair) {
    m.playingByChair.Get().emplace_back(chair == 0 || chair == 2);
    m.shown1ByChair.Get().emplace_back(true);
    m.shown2ByChair.Get().emplace_back(true);
    m.shown3ByChair.Get().emplace_back(chair == 2);
    m.jhTypeByChair.Get().emplace_back(5);
    m.score1ByChair.Get().emplace_back(chair == 0 ? -10 : 10);
    m.score2ByChair.Get().emplace_back(chair == 0 ? 30 : -30);
  }
  m.cardsByChair[0] = kHinted;
  m.cardsByChair[2] = Cards({0x11, 0x21, 0x31, 0x41, 0x42, 0x51});
  Send(m);
  CTieRenPlayer* chair0 = game->GetSeat(1);
  CTieRenPlayer* chair2 = game->GetSeat(3);
  EXPECT_TRUE(chair0->IsBanker());
  EXPECT_EQ(Bytes(chair0->GetHandCards()), kHinted.substr(0, 3));
  EXPECT_EQ(Bytes(chair2->GetHandCards()), Cards({0x11, 0x21, 0x31, 0x41, 0x42, 0x51}));
  EXPECT_EQ(chair2->GetGroupAnimation()->getAnimation()->getCurrentMovementID(), "duizi");
  // Group 3 is out at chair 2: every stage-2 score has been shown, chair 0's too.
  EXPECT_EQ(ScoreTexts(game->GetTopLayer()), (std::vector<std::string>{"-10", "+30", "+10", "-30"}));
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
}

// ---- a hostile stream ----

TEST_F(TieRenTableTest, ChairsOutsideZeroToFourAreRefusedAndEmptyChairsIgnored) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  android_log::LogCapture log;
  Banker(7);
  Finished(-1);
  Shown(5, 1, 1, kHand);
  StageScore(1 << 30, 1, 10);
  Finished(3);  // no one sits there
  EXPECT_EQ(log.Count("TRSX", "refused chair"), 4u);
  for (int view = 0; view < 5; ++view) {
    EXPECT_EQ(game->GetSeat(view)->GetSelectMark(), nullptr);
    EXPECT_TRUE(game->GetSeat(view)->GetHandCards().empty());
  }
  EXPECT_FALSE(game->GetDimLayer()->isVisible());
}

TEST_F(TieRenTableTest, ShortCardFieldsReadFaceDownAndTheBoardOpensOnlyOverSixCards) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  android_log::LogCapture log;
  // Two of six cards: the rest face-down; no board over face-down cards.
  DealAndMatch(1, Cards({0x11, 0x21}), 2.5);
  EXPECT_EQ(Bytes(me->GetHandCards()), Cards({0x11, 0x21, 0, 0, 0, 0}));
  EXPECT_FALSE(me->IsArranging());
  EXPECT_EQ(me->GetBoardFrame(), nullptr);
  // A board never opened: the time-out sends nothing.
  AdvanceTalking(21);
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 0u);
  // A matching phase with no hand dealt at all.
  Banker(1);
  Matching();
  EXPECT_FALSE(me->IsArranging());
  // Stages out of order and short: no card read that is not there.
  Shown(1, 3, 3, Cards({0x11}));
  EXPECT_EQ(Bytes(game->GetSeat(1)->GetHandCards()), std::string(3, '\0'));
  StageScore(1, 3, 5);  // before the group-3 cards stood at card 5
  StageScore(1, 9, 5);
  Shown(1, 2, 2, "");
  Shown(1, 7, 2, kHand);
  Shown(1, 3, 99, kHand);
  Shown(1, 1, 1, Cards({0xEE}));  // no card: face-down, logged
  EXPECT_EQ(Bytes(game->GetSeat(1)->GetHandCards()), Cards({0}));
  EXPECT_TRUE(log.Contains("NiuNiuFamily", "0xee"));
  // A game end with a short list and an INT_MIN score.
  GameEnd(1, {-2147483647 - 1});
  bool huge = false;
  for (const std::string& text : ScoreTexts(game->GetEffectsLayer())) huge = huge || text == "-2147483648";
  EXPECT_TRUE(huge);
}

TEST_F(TieRenTableTest, TheLocalCardsTurnUpOnlyWhereTheyLie) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer0* me = game->GetLocalSeat();
  Deal(kHand);
  Banker(1);  // the seats are reset before the deal's cards turn up
  env.Advance(2.5);
  EXPECT_TRUE(me->GetHandCards().empty());
  // A deal whose six cards are gone before they turn up, three others in their place.
  Deal(kHand);
  me->Reset();
  me->SendHandCard(Cards({0x11, 0x21, 0x31}), 3);
  env.Advance(2.5);
  EXPECT_EQ(Bytes(me->GetHandCards()), kHand.substr(0, 3));
  // The board needs six: no board over three.
  Matching();
  EXPECT_FALSE(me->IsArranging());
  me->OnTimeOverSendFinish();
  me->ShowHandReconnect();
  EXPECT_EQ(CountSent(MSG_TRSX_SHOWFINISH_REQUEST::kOpcode), 0u);
}

TEST_F(TieRenTableTest, CoinsFlyOnlyBetweenOccupiedSeatsAndNobodyLostKeepsTheStartTime) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  Deal(kHand);
  env.Advance(2.5);
  GameEnd(4, {-10, 10, -5, 0, 0});  // the banker's chair is empty
  EXPECT_EQ(Coins(game), 0);
  env.Advance(2.9);
  ASSERT_NE(game->GetEndButtons(), nullptr);
  engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);
  Deal(kHand);
  env.Advance(2.5);
  // Nobody lost: the winners' coins start at 2.8333 s, the buttons at 3.6333 s.
  GameEnd(1, {20, -20, 15, 0, 0});  // chair 2 is empty
  EXPECT_EQ(Coins(game), 10);
  env.Advance(3.6);
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  env.Advance(0.1);
  EXPECT_NE(game->GetEndButtons(), nullptr);
}

TEST_F(TieRenTableTest, ChangeTableCleansUpAndAsksForANewTable) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  DealAndMatch(1, kHand, 2.5);
  Shown(0, 1, 2, kHinted);
  EXPECT_TRUE(game->GetDimLayer()->isVisible());
  GameEnd(1, {-10, 10, 0, 0, 0});
  env.Advance(4.0);
  ASSERT_NE(game->GetEndButtons(), nullptr);
  const size_t matches = CountSent(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode);
  engine::test::tapNode(game->GetEndButtons()->getChildren()[1]);
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode) > matches; }));
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  EXPECT_FALSE(game->GetDimLayer()->isVisible());
  EXPECT_EQ(game->GetTopLayer()->getChildrenCount(), 0u);
  EXPECT_EQ(game->GetEffectsLayer()->getChildrenCount(), 0u);
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
}

TEST_F(TieRenTableTest, LeavingTheTableDropsItsListeners) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  auto* net = dynamic_cast<CNetManage*>(INetManage::shareNetMgr());
  ASSERT_NE(net, nullptr);
  const uint32_t opcodes[] = {MSG_TRSX_BANKER::kOpcode,         MSG_TRSX_SENDCARD::kOpcode,
                              MSG_TRSX_MATCHINGCARD::kOpcode,   MSG_TRSX_SHOWCARD::kOpcode,
                              MSG_TRSX_SHOWFINISH::kOpcode,     MSG_TRSX_GAMEEND::kOpcode,
                              MSG_TRSX_RECONNECT::kOpcode,      MSG_TRSX_GAMESTATE::kOpcode,
                              MSG_TRSX_SHOWSTAGESCORE::kOpcode, MSG_TRSX_GREAT::kOpcode};
  for (uint32_t opcode : opcodes)
    EXPECT_EQ(net->dispatcher().ListenerCount(static_cast<int32_t>(opcode)), 1u);
  game->OnBackClick(nullptr);  // the server lets the player leave: back to the lobby
  ASSERT_TRUE(env.PumpUntil([&] { return env.ui.lobbyScenes == 1; }));
  game->removeFromParentAndCleanup(true);  // as the lobby's scene replaces the table's
  // A listener still linked would run on the freed table; the dead ones go once
  // their opcode is dispatched.
  for (uint32_t opcode : opcodes) SendBytes(loopback::MakePayload(opcode));
  for (uint32_t opcode : opcodes)
    EXPECT_EQ(net->dispatcher().ListenerCount(static_cast<int32_t>(opcode)), 0u);
}

}  // namespace
