// The NiuNiu table through the real client against the loopback test server: whole
// hands (deal, bids, banker direct and by the spin, bets, declarations by the hint
// and by picking cards, shown cards, game end, the end buttons), reconnects in every
// phase, a seat taken mid-hand, and the refusals of hostile messages.
#include "NiuNiuGame.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/ServiceClock.h"
#include "NiuNiuAutoPlay.h"
#include "NiuNiuDealer.h"
#include "BankerTableFixture.h"
#include "GameEngine/CNetManage.h"
#include "testkit/GameTableEnv.h"
#include "android/log_capture.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "loopback_server/Messages.h"

namespace {

using namespace trelon;

using banker_test::Cards;

// Plays the server's side by hand: each helper below fills one server message and sends it to the
// client, so a test decides the order of events itself. What the client sends back is read with
// NextSent and CountSent.
class NiuNiuTableTest : public banker_test::BankerTableTest {
 protected:
  // Seats the local player on localChair and an opponent on each of `others`
  // (user ids 8001, 8002, ...); the local player is a VIP when asked.
  CNiuNiuGame* Seat(int localChair, const std::vector<int>& others, bool vip = true, int localState = 0) {
    // The cast gives null when the table is not a NiuNiu one, which is why each test asserts the
    // result before using it.
    return dynamic_cast<CNiuNiuGame*>(SeatAt(trelon::PID_NIUNIU, localChair, others, vip, localState));
  }

  // Carries the local player's cards only, four of the five. The opponents' cards and the local
  // fifth are still laid out, face down, without any byte for them.
  void Deal(const std::string& cards) {
    MSG_NN_SENDCARD deal;
    deal.cards = cards;
    Send(deal);
  }
  void Bid(int chair, int bid) {
    MSG_NN_QIANG m;
    m.chair = chair;
    m.bid = bid;
    Send(m);
  }
  // `tied` holds one byte per chair, nonzero for a chair that takes part in the draw. It matters
  // only together with `random`; a banker named directly needs no list.
  void Banker(int chair, bool random = false, const std::string& tied = "") {
    MSG_NN_BANKER m;
    m.banker = chair;
    m.betLimit = 25;
    m.random = random;
    m.tiedByChair = tied;
    Send(m);
  }
  void Bet(int chair, int bet) {
    MSG_NN_DOWNCHIP m;
    m.chair = chair;
    m.bet = bet;
    Send(m);
  }
  // Ends the betting: brings all five local cards, the last one new, and the type the server found
  // in them. This is what opens the type row, so no declaration can be tapped before it.
  void BetsFinished(int type, const std::string& cards) {
    MSG_NN_DOWNCHIP_FINISHED m;
    m.cardType = type;
    m.cards = cards;
    Send(m);
  }
  void Shown(int chair, int type, const std::string& cards) {
    MSG_NN_SHOWCARD m;
    m.chair = chair;
    m.cardType = type;
    m.cards = cards;
    Send(m);
  }
  void GameEnd(int banker, const std::vector<int>& scores) { SendGameEnd<MSG_NN_GAMEEND>(banker, scores); }

  int Coins(CNiuNiuGame* game) {
    return BankerTableTest::Coins(game->GetEffectsLayer(), "game/niuniu/game_head_goldIcon.png");
  }

  // A face-down card reads as 0, so comparing these bytes checks both which cards are shown and
  // which are still hidden.
  std::vector<uint8_t> HandBytes(CNiuNiuPlayer* seat) {
    std::vector<uint8_t> out;
    for (CNiuNiuCard* card : seat->GetHandCards()) out.push_back(card->GetCard());
    return out;
  }
};

// ---- whole hands ----

TEST_F(NiuNiuTableTest, AWholeHandWithTheDirectBankerAndTheHintsDeclaration) {
  CNiuNiuGame* game = Seat(0, {1, 3});
  ASSERT_NE(game, nullptr);
  CNiuNiuPlayer0* me = game->GetLocalSeat();
  // Not in a running game: ready at once.
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_TABLE_READY_REQUEST::kOpcode) >= 1; }));
  EXPECT_EQ(game->GetSeat(1)->GetUserId(), 8001);
  EXPECT_EQ(game->GetSeat(3)->GetUserId(), 8002);
  EXPECT_EQ(game->GetBaseStakeLabel()->getString(), "底分：10");

  // The deal: three players, fifteen cards from 1.0 s to 2.4 s; the local cards and
  // the bid row at 2.65 s.
  Deal(Cards({0xA1, 0x32, 0x73, 0xD0}));
  EXPECT_EQ(me->GetHandCards().size(), 5u);
  EXPECT_EQ(game->GetSeat(3)->GetHandCards().size(), 5u);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().size(), 0u);
  const CNiuNiuCard* last = game->GetSeat(3)->GetHandCards()[4];
  // Samples either side of two moments: at 2.35 s the last card is still in the deal layer, at 2.6
  // s it has landed but the bid row is not up, and at 2.7 s, past 2.65 s, the row is there.
  env.Advance(2.35);
  EXPECT_EQ(last->getParent(), game->GetDealLayer());
  env.Advance(0.25);
  EXPECT_EQ(last->getParent(), game->GetHandLayer());
  EXPECT_EQ(me->GetCallRow(), nullptr);
  env.Advance(0.1);
  ASSERT_NE(me->GetCallRow(), nullptr);
  ASSERT_NE(game->GetTip(), nullptr);
  EXPECT_EQ(game->GetTip()->GetTipType(), CNiuNiuTip::NN_TIP_QIANG);
  EXPECT_EQ(HandBytes(me), (std::vector<uint8_t>{0xA1, 0x32, 0x73, 0xD0, 0}));

  // A bid by a tap; the row stays until the server's bid for this chair arrives.
  engine::test::tapNode(me->GetCallRow()->GetButtons()[2]);
  MSG_NN_QIANG_REQUEST bid;
  ASSERT_TRUE(NextSent(&bid));
  EXPECT_EQ(bid.bid.Get(), 2);
  EXPECT_NE(me->GetCallRow(), nullptr);
  Bid(0, 2);
  EXPECT_EQ(me->GetCallRow(), nullptr);
  EXPECT_EQ(game->GetTip()->GetTipType(), CNiuNiuTip::NN_TIP_QIANG_WAIT);
  Bid(1, 0);
  Bid(3, 4);
  ASSERT_NE(game->GetSeat(3)->GetQiangSign(), nullptr);

  // The banker at once: chair 3; the others lose their bid signs and may bet.
  Banker(3);
  EXPECT_TRUE(game->GetSeat(3)->IsBanker());
  EXPECT_NE(game->GetSeat(3)->GetBankerMark(), nullptr);
  // The banker keeps the bid sign that won, while the other seats lose theirs.
  EXPECT_NE(game->GetSeat(3)->GetQiangSign(), nullptr);
  EXPECT_EQ(me->GetQiangSign(), nullptr);
  ASSERT_NE(me->GetChipRow(), nullptr);
  EXPECT_EQ(game->GetTip()->GetTipType(), CNiuNiuTip::NN_TIP_DOWNCHIP);

  engine::test::tapNode(me->GetChipRow()->GetButtons()[3]);
  MSG_NN_DOWNCHIP_REQUEST bet;
  ASSERT_TRUE(NextSent(&bet));
  EXPECT_EQ(bet.bet.Get(), 20);
  Bet(0, 20);
  Bet(1, 5);
  EXPECT_EQ(me->GetChipRow(), nullptr);
  EXPECT_NE(me->GetChipSign(), nullptr);
  EXPECT_EQ(game->GetTip()->GetTipType(), CNiuNiuTip::NN_TIP_DOWNCHIP_WAIT);

  // The fifth card and the type row; the hint picks 10, 3 and 7, the first triple.
  BetsFinished(6, Cards({0xA1, 0x32, 0x73, 0xD0, 0x61}));
  ASSERT_NE(me->GetTypeRow(), nullptr);
  EXPECT_EQ(game->GetTip()->GetTipType(), CNiuNiuTip::NN_TIP_SELNIU);
  EXPECT_TRUE(me->IsSelectionEnabled());
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[0]);  // the hint
  env.Advance(0.1);
  // With a niu in hand the hint only raises three cards; sending the declaration takes a second
  // tap, on the niu button.
  EXPECT_EQ(CountSent(MSG_NN_SHOWCARD_REQUEST::kOpcode), 0u);
  std::string picked;
  me->GetSelHandCard(picked);
  EXPECT_EQ(picked, Cards({0xA1, 0x32, 0x73}));
  // The fourth label is the sum of the picked cards: 10 + 3 + 7 = 20. Face cards count as 10 in
  // such sums.
  EXPECT_EQ(me->GetTypeRow()->GetMarkLabel(3)->getString(), "20");
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[1]);  // niu
  MSG_NN_SHOWCARD_REQUEST declared;
  ASSERT_TRUE(NextSent(&declared));
  EXPECT_EQ(declared.cardType.Get(), 1);
  // The three picked cards lead the string and the other two follow. The dealer's rule depends on
  // this order, since it looks for the niu in the first three cards.
  EXPECT_EQ(declared.cards.Get(), Cards({0xA1, 0x32, 0x73, 0xD0, 0x61}));

  // The row and the card picking end with the server's message for this chair, not with the tap
  // that declared.
  Shown(0, 6, Cards({0xA1, 0x32, 0x73, 0xD0, 0x61}));
  EXPECT_EQ(me->GetTypeRow(), nullptr);
  EXPECT_FALSE(me->IsSelectionEnabled());
  ASSERT_NE(me->GetTypeAnimation(), nullptr);
  Shown(1, 0, Cards({0x11, 0x21, 0x41, 0x51, 0x81}));
  Shown(3, 12, Cards({0xB1, 0xC1, 0xD1, 0xB2, 0xC2}));
  EXPECT_EQ(HandBytes(game->GetSeat(3)), (std::vector<uint8_t>{0xB1, 0xC1, 0xD1, 0xB2, 0xC2}));
  // A niu's last two cards stand 20 apart from the three; five-flower lies closed.
  EXPECT_FLOAT_EQ(me->GetHandCards()[3]->getPositionX() - me->GetHandCards()[2]->getPositionX(), 35 + 20);
  EXPECT_FLOAT_EQ(game->GetSeat(3)->GetHandCards()[3]->getPositionX() -
                      game->GetSeat(3)->GetHandCards()[2]->getPositionX(),
                  35);

  // Game end: chair 1 pays the banker, the banker pays chair 0; the buttons follow at
  // 0.8333 + 0.8 + 0.8 s.
  GameEnd(3, {20, -10, 0, -10, 0});
  EXPECT_EQ(game->GetTip(), nullptr);
  // One losing chair sends 15 coins to the banker and the banker sends 10 to one winning chair, 25
  // in all. The number follows the count of payers and winners, not the scores.
  EXPECT_EQ(Coins(game), 25);
  // The three delays add up to 2.4333 s, so the buttons must be absent at 2.4 s and present at 2.5
  // s.
  env.Advance(2.4);
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  env.Advance(0.1);
  ASSERT_NE(game->GetEndButtons(), nullptr);
  EXPECT_FALSE(me->IsGaming());
  EXPECT_EQ(Coins(game), 0);  // each coin leaves once it has landed

  // One ready was already sent on sitting down, so the test looks for growth over this count and
  // not for a first message.
  const size_t readies = CountSent(MSG_TABLE_READY_REQUEST::kOpcode);
  engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);  // start
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_TABLE_READY_REQUEST::kOpcode) > readies; }));
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  EXPECT_TRUE(me->GetHandCards().empty());
  EXPECT_EQ(game->GetEffectsLayer()->getChildrenCount(), 0u);
  EXPECT_FALSE(game->GetSeat(3)->IsBanker());
}

struct SpinCase {
  // One row per draw. The division is a whole-number one: three tied chairs and banker 0 give 3 x
  // 6 + 0 = 18 steps, and element 17 mod 3 = 2 of the list is chair 4. The chair lit last
  // therefore need not be the banker.
  std::vector<int> tied;  // chairs
  int banker;
  unsigned steps;  // n x (20 / n) + the banker's chair
  int lastLit;     // chair of list element (steps - 1) mod n
};

TEST_F(NiuNiuTableTest, ATieIsSettledByASpinWhoseLengthFollowsTheBankersChair) {
  const SpinCase cases[] = {
      {{1, 3}, 3, 23, 1},
      {{0, 2, 4}, 0, 18, 4},
      {{0, 1, 2, 3, 4}, 4, 24, 3},
  };
  CNiuNiuGame* game = Seat(0, {1, 2, 3, 4});
  ASSERT_NE(game, nullptr);
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.steps);
    // A fresh welcome clears the table between the cases, so one seated client can run them all.
    MSG_TABLE_WELCOME_NOTIFY welcome = Welcome(true);
    Send(welcome);
    Deal(Cards({0x11, 0x21, 0x31, 0x41}));
    env.Advance(2.7);
    std::string tied(5, '\0');
    for (int chair : c.tied) tied[static_cast<size_t>(chair)] = 1;
    Banker(c.banker, true, tied);
    EXPECT_EQ(game->GetTip(), nullptr);
    EXPECT_EQ(game->GetSpinList().size(), c.tied.size());
    // Eased out, the last step comes before the end: at (steps - 1) / steps squared.
    const double length = c.steps * 0.1;
    // For 23 steps the spin lasts 2.3 s and the last step falls at (22/23) squared of it, about
    // 2.1 s. Stopping 0.1 s short of the end, at 2.2 s, thus finds every step made but the banker
    // not yet named.
    env.Advance(length - 0.1);
    EXPECT_EQ(game->GetSpinCounter(), c.steps);
    for (int chair = 0; chair < 5; ++chair) {
      EXPECT_EQ(game->GetSeat(chair)->GetBankerHighlight()->isVisible(), chair == c.lastLit) << chair;
    }
    EXPECT_FALSE(game->GetSeat(c.banker)->IsBanker());
    env.Advance(0.2);
    // Only the end of the spin makes the banker, and it takes the chair the server named. In the
    // first case the light moves from chair 1 to chair 3 here.
    EXPECT_TRUE(game->GetSeat(c.banker)->IsBanker());
    for (int chair = 0; chair < 5; ++chair) {
      EXPECT_EQ(game->GetSeat(chair)->GetBankerHighlight()->isVisible(), chair == c.banker) << chair;
      if (chair != c.banker) {
        EXPECT_EQ(game->GetSeat(chair)->GetQiangSign(), nullptr);
      }
    }
    // The bet row has to wait for the spin as well, and a local banker gets none because the
    // banker does not bet.
    EXPECT_EQ(game->GetLocalSeat()->GetChipRow() != nullptr, c.banker != 0);
    EXPECT_EQ(game->GetTip()->GetTipType(),
              c.banker == 0 ? CNiuNiuTip::NN_TIP_DOWNCHIP_WAIT : CNiuNiuTip::NN_TIP_DOWNCHIP);
  }
}

TEST_F(NiuNiuTableTest, AResetDuringTheSpinStopsIt) {
  CNiuNiuGame* game = Seat(0, {1, 2});
  ASSERT_NE(game, nullptr);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  // Two tied chairs and banker 2 give 2 x 10 + 2 = 22 steps, a spin of 2.2 s. The reset at 0.5 s
  // falls well inside it.
  Banker(2, true, Cards({1, 0, 1}));
  env.Advance(0.5);
  MSG_TABLE_WELCOME_NOTIFY welcome = Welcome(true);
  Send(welcome);
  // Runs past the time the spin would have ended; a callback left over from it would make chair 2
  // the banker and open the bet row.
  env.Advance(3);
  EXPECT_FALSE(game->GetSeat(2)->IsBanker());
  EXPECT_EQ(game->GetLocalSeat()->GetChipRow(), nullptr);
}

TEST_F(NiuNiuTableTest, PickingCardsDeclaresANiuAndAFourthCardIsRefused) {
  CNiuNiuGame* game = Seat(2, {0, 4}, false);
  ASSERT_NE(game, nullptr);
  CNiuNiuPlayer0* me = game->GetLocalSeat();
  EXPECT_EQ(me->GetChairId(), 2);
  // GetSeat takes a place on the screen, not a chair. The local player has place 0 and the others
  // follow: with local chair 2, chair 0 sits at place 3. The two numbers agree only when the local
  // chair is 0, as in most tests here.
  EXPECT_EQ(game->GetSeat(3)->GetChairId(), 0);  // (0 + 5 - 2) mod 5
  Deal(Cards({0x51, 0x52, 0xC3, 0x21}));
  env.Advance(2.7);
  Bid(2, 0);
  Banker(2);  // the local player banks: no bet row, even when the server asks
  EXPECT_EQ(me->GetChipRow(), nullptr);
  EXPECT_EQ(game->GetTip()->GetTipType(), CNiuNiuTip::NN_TIP_DOWNCHIP_WAIT);
  BetsFinished(2, Cards({0x51, 0x52, 0xC3, 0x21, 0x91}));
  // Lets the cards come to rest first, because restY below is the base that the raised position is
  // measured from.
  env.Advance(0.7);
  const std::vector<CNiuNiuCard*>& hand = me->GetHandCards();
  const float restY = hand[0]->getPositionY();
  engine::test::tapNode(hand[0]);
  engine::test::tapNode(hand[3]);
  EXPECT_FLOAT_EQ(hand[0]->getPositionY(), restY + 22.5f);
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[1]);  // two picked: nothing sent
  engine::test::tapNode(hand[2]);
  engine::test::tapNode(hand[4]);  // a fourth: refused
  // The fourth tap must change nothing: three cards stay picked, and one has to be put back before
  // another can be taken.
  EXPECT_FALSE(hand[4]->IsSelected());
  engine::test::tapNode(hand[3]);  // 2 out
  engine::test::tapNode(hand[1]);  // 5 + 5 + Q = 20
  // Picked now are the first three cards. Q counts as 10, so the sum follows each change of the
  // picks and ends at 20.
  EXPECT_EQ(me->GetTypeRow()->GetMarkLabel(3)->getString(), "20");
  // Without VIP the hint shows its notice and sends nothing.
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[0]);
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[1]);
  MSG_NN_SHOWCARD_REQUEST declared;
  ASSERT_TRUE(NextSent(&declared));
  // Exactly one request proves that the earlier niu tap with two cards and the hint tap sent
  // nothing; only the last tap, with three cards up, did.
  EXPECT_EQ(CountSent(MSG_NN_SHOWCARD_REQUEST::kOpcode), 1u);
  EXPECT_EQ(declared.cardType.Get(), 1);
  EXPECT_EQ(declared.cards.Get(), Cards({0x51, 0x52, 0xC3, 0x21, 0x91}));
}

TEST_F(NiuNiuTableTest, ASpecialHandDeclaresItselfFromBothButtonsAndAllowsNoPicking) {
  CNiuNiuGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  CNiuNiuPlayer0* me = game->GetLocalSeat();
  Deal(Cards({0xB1, 0xC1, 0xD1, 0xB2}));
  env.Advance(2.7);
  // Sent with no bids or banker before it: the type row depends on this message alone.
  BetsFinished(12, Cards({0xB1, 0xC1, 0xD1, 0xB2, 0xC2}));
  EXPECT_FALSE(me->IsSelectionEnabled());
  engine::test::tapNode(me->GetHandCards()[0]);
  EXPECT_FALSE(me->GetHandCards()[0]->IsSelected());
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[0]);  // the hint button of a five-flower
  // The row is still there after the first tap, since no shown hand has come from the server, so
  // both taps produce a request.
  engine::test::tapNode(me->GetTypeRow()->GetButtons()[2]);  // no niu
  MSG_NN_SHOWCARD_REQUEST first, second;
  ASSERT_TRUE(NextSent(&first));
  ASSERT_TRUE(NextSent(&second));
  EXPECT_EQ(first.cardType.Get(), 12);
  EXPECT_EQ(first.cards.Get(), Cards({0xB1, 0xC1, 0xD1, 0xB2, 0xC2}));
  // Giving up the hand sends type 0 and five zero bytes in place of the cards, even though the
  // server had named a five-flower.
  EXPECT_EQ(second.cardType.Get(), 0);
  EXPECT_EQ(second.cards.Get(), std::string(5, '\0'));
}

TEST_F(NiuNiuTableTest, GameEndTimingWithoutLosersAndScoreTexts) {
  CNiuNiuGame* game = Seat(0, {1, 2});
  ASSERT_NE(game, nullptr);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  // No non-banker lost: the winners' coins start at 0.8333 s, the buttons at 1.6333 s.
  GameEnd(2, {0, 30, -30, 0, 0});
  // Chair 1 is the only one paid, which makes 10 coins; chair 0, with a score of 0, neither pays
  // nor receives.
  EXPECT_EQ(Coins(game), 10);
  env.Advance(1.6);
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  env.Advance(0.1);
  EXPECT_NE(game->GetEndButtons(), nullptr);
  // A score of 0 shows the minus sign and the losing digits.
  int minus = 0, plus = 0;
  for (engine::Node* child : game->GetEffectsLayer()->getChildren()) {
    // The effects layer holds other nodes besides the score texts. A score text is recognised by
    // its two children, a sign picture and a digit label; anything else is passed over.
    if (child->getChildrenCount() != 2) continue;
    auto* sign = dynamic_cast<engine::Sprite*>(child->getChildren()[0]);
    auto* digits = dynamic_cast<engine::LabelAtlas*>(child->getChildren()[1]);
    if (!sign || !digits) continue;
    if (sign->getTexture()->getPath() == "game/niuniu/gameend/jia.png") {
      ++plus;
      EXPECT_EQ(digits->getString(), "30");
    } else {
      ++minus;
      EXPECT_EQ(digits->getCharMapFile(), "game/niuniu/gameend/loseNum.png");
    }
  }
  EXPECT_EQ(plus, 1);
  // The two empty chairs also have a 0 in the list but get no text, or this count would be 4.
  EXPECT_EQ(minus, 2);  // 0 and -30
}

TEST_F(NiuNiuTableTest, ChangeTableCleansUpAndAsksForANewTable) {
  CNiuNiuGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  GameEnd(1, {-10, 10, 0, 0, 0});
  // Only the loser pays here and nobody but the banker wins, so there is one flight of coins
  // instead of two and the buttons are up before 2.0 s.
  env.Advance(2.0);
  ASSERT_NE(game->GetEndButtons(), nullptr);
  const size_t matches = CountSent(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode);
  engine::test::tapNode(game->GetEndButtons()->getChildren()[1]);
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode) > matches; }));
  EXPECT_EQ(game->GetEndButtons(), nullptr);
  EXPECT_EQ(game->GetHandLayer()->getChildrenCount(), 0u);
}

TEST_F(NiuNiuTableTest, ScriptedOpponentsPlayWholeHandsAgainstTheHint) {
  CNiuNiuGame* game = Seat(0, {1, 2});
  ASSERT_NE(game, nullptr);
  std::mutex mutex;
  std::unique_ptr<NiuNiuDealer> dealer;
  // Destroyed in reverse order of declaration, this goes before `dealer` and `mutex`, both of
  // which the answering function holds by reference.
  testkit::ServerStopper stopper(env);  // before the dealer goes: the server answers with it
  const loopback::Route table = Route();
  auto answer = [&, table](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
    // Answers run on the server's thread while the test reads the dealer on its own, so each use
    // of `dealer` takes the mutex.
    std::lock_guard<std::mutex> lock(mutex);
    for (const NiuNiuDealer::Payload& p :
         dealer->OnRequest(NiuNiuDealer::Payload(m.payload.begin(), m.payload.end()))) {
      out->push_back({table, loopback::Bytes(p.begin(), p.end())});
    }
  };
  env.Answer(MSG_NN_QIANG_REQUEST::kOpcode, answer);
  env.Answer(MSG_NN_DOWNCHIP_REQUEST::kOpcode, answer);
  env.Answer(MSG_NN_SHOWCARD_REQUEST::kOpcode, answer);
  // Hand 1: an opponent outbids the local player; hand 2: everyone bids 1, a spin.
  const int opponentBids[3] = {3, 1, 0};
  for (int hand = 0; hand < 3; ++hand) {
    SCOPED_TRACE(hand);
    NiuNiuDealer::Options options;
    options.opponentChairs = {1, 2};
    // A fixed seed for each hand keeps the deals and draws the same from run to run.
    options.seed = 7 + static_cast<uint32_t>(hand);
    for (int c = 0; c < 5; ++c) options.opponentBids[c] = opponentBids[hand];
    std::vector<NiuNiuDealer::Payload> deal;
    {
      std::lock_guard<std::mutex> lock(mutex);
      dealer.reset(new NiuNiuDealer(options));
      deal = dealer->Deal();
    }
    env.ServerSendsBytes(loopback::Bytes(deal[0].begin(), deal[0].end()), Route());
    ASSERT_TRUE(Pump([game] { return game->GetLocalSeat()->GetHandCards().size() == 5; }));
    NiuNiuAutoPlay play;
    play.bid = 1;
    // The limit of 600 frames turns a hand that gets stuck into a failed assertion below instead
    // of an endless loop.
    for (int frame = 0; frame < 30 * 20 && !game->GetEndButtons(); ++frame) {
      env.Frame();
      // Whatever was pressed waits for the server's answer, in real time.
      const std::string pressed = play.Step(game);
      CNiuNiuPlayer0* me = game->GetLocalSeat();
      if (pressed.rfind("bid", 0) == 0) {
        // The bids, then the banker: a bet row, the spin, or (banking) the type row.
        auto banker = [&] {
          // The lock is held for this one look only. Holding it while Pump waits would keep the
          // server's thread from answering, and the wait could not succeed.
          std::lock_guard<std::mutex> lock(mutex);
          return dealer->stage() >= NiuNiuDealer::kBetting ? dealer->banker() : -1;
        };
        EXPECT_TRUE(Pump([&] { return banker() >= 0; }));
        // When the local player banks, the betting is over without a tap, so the next thing to
        // appear is the type row.
        if (banker() == 0) {
          EXPECT_TRUE(Pump([me] { return !me->GetCallRow() && me->GetTypeRow(); }));
        } else {
          EXPECT_TRUE(
              Pump([me, game] { return !me->GetCallRow() && (me->GetChipRow() || game->IsSpinning()); }));
        }
      }
      if (pressed.rfind("bet", 0) == 0) {
        EXPECT_TRUE(Pump([me] { return !me->GetChipRow() && me->GetTypeRow(); }));
      }
      // A hint that leaves three cards raised has sent nothing yet, and the next step presses niu.
      // With fewer raised it declared the hand by itself, as a special hand does, so an answer is
      // due.
      if (pressed == "niu" || (pressed == "hint" && me->GetSelHandCardCnt() < 3)) {
        // Every hand shown, then the game end's animation.
        EXPECT_TRUE(Pump(
            [me, game] { return !me->GetTypeRow() && game->GetEffectsLayer()->getChildrenCount() > 0; }));
      }
    }
    ASSERT_NE(game->GetEndButtons(), nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(dealer->stage(), NiuNiuDealer::kOver);
    EXPECT_TRUE(game->GetSeat(dealer->banker())->IsBanker());
    for (int chair = 0; chair < 3; ++chair) {
      EXPECT_EQ(game->GetSeat(chair)->GetHandCards().size(), 5u);
      // Both sides are sorted because a shown hand may be rearranged to put its niu first; what
      // must match is the set of cards.
      std::vector<uint8_t> shown = HandBytes(game->GetSeat(chair));
      std::sort(shown.begin(), shown.end());
      NiuNiuDealer::Cards dealt = dealer->hand(chair);
      std::sort(dealt.begin(), dealt.end());
      EXPECT_EQ(shown, dealt);
    }
    if (hand == 1) {
      // The list outlives the spin, so it can still be counted after the game end.
      EXPECT_EQ(game->GetSpinList().size(), 3u);
    }
    engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);  // start
  }
}

// ---- reconnect and a seat taken mid-hand ----

struct RestoreCase {
  const char* what;
  // Phases 1, 2 and 3 are robbing, betting and showing. The next flags say what the local player
  // had done before the break, and the last three which row must come back; at most one does.
  int phase;
  int banker;
  bool localBid, localBet, localShown;
  bool callRow, chipRow, typeRow;
};

TEST_F(NiuNiuTableTest, AReconnectRestoresEachPhase) {
  const RestoreCase cases[] = {
      {"robbing, local to bid", 1, 0, false, false, false, true, false, false},
      {"robbing, local has bid", 1, 0, true, false, false, false, false, false},
      {"betting, local to bet", 2, 1, true, false, false, false, true, false},
      {"betting, local banks", 2, 0, true, false, false, false, false, false},
      {"showing, local to declare", 3, 1, true, true, false, false, false, true},
      {"showing, local has shown", 3, 1, true, true, true, false, false, false},
      {"an unknown phase", 7, 1, false, false, false, false, false, false},
  };
  const int kInGame = 1 << 11;
  // The in-game bit in the local state tells the client that it is returning to a running hand,
  // which is why no ready may go out.
  CNiuNiuGame* game = Seat(0, {1, 3}, true, kInGame);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(CountSent(MSG_TABLE_READY_REQUEST::kOpcode), 0u);  // in the running game: no ready
  CNiuNiuPlayer0* me = game->GetLocalSeat();
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    MSG_TABLE_WELCOME_NOTIFY welcome = Welcome(true);
    Send(welcome);  // the table starts over, as after a new login
    MSG_NN_RECONNECT m;
    m.phase = c.phase;
    m.banker = c.banker;
    m.cardType = 4;
    // The last two bytes come to 0x43 and 0x53.
    m.cards = Cards({0x11, 0x22, 0x33, 0x44 - 1, 0x54 - 1});
    for (int chair = 0; chair < 5; ++chair) {
      // Chairs 1 and 3 are opponents who have bid, and have bet unless they bank, but have not
      // shown. Only chair 0 varies with the case. Its shown type is 10 throughout and must have no
      // effect while its shown flag is off.
      const bool seated = chair == 0 || chair == 1 || chair == 3;
      m.playingByChair.Get().emplace_back(seated);
      m.hasBidByChair.Get().emplace_back(chair == 0 ? c.localBid : seated);
      m.hasBetByChair.Get().emplace_back(chair == 0 ? c.localBet : seated && chair != c.banker);
      m.hasShownByChair.Get().emplace_back(chair == 0 ? c.localShown : false);
      m.shownTypeByChair.Get().emplace_back(chair == 0 ? 10 : 0);
    }
    m.bidByChair = Cards({2, 1, 0, 3, 0});
    m.betByChair = Cards({10, 15, 0, 20, 0});
    // These differ from the cards above so that the check can tell which of the two sets the hand
    // was built from.
    if (c.localShown) m.shownCardsByChair[0] = Cards({0xA1, 0xB1, 0xC1, 0xD1, 0x11});
    Send(m);

    EXPECT_EQ(me->GetCallRow() != nullptr, c.callRow);
    EXPECT_EQ(me->GetChipRow() != nullptr, c.chipRow);
    EXPECT_EQ(me->GetTypeRow() != nullptr, c.typeRow);
    EXPECT_EQ(game->GetTip(), nullptr);
    EXPECT_TRUE(me->IsGaming());
    EXPECT_FALSE(game->GetSeat(2)->IsGaming());
    EXPECT_EQ(game->GetSeat(3)->GetHandCards().size(), 5u);
    EXPECT_EQ(HandBytes(game->GetSeat(1)), std::vector<uint8_t>(5, 0));
    if (c.localShown) {
      EXPECT_EQ(HandBytes(me), (std::vector<uint8_t>{0xA1, 0xB1, 0xC1, 0xD1, 0x11}));
    } else {
      EXPECT_EQ(HandBytes(me), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x43, 0x53}));
    }
    // While robbing, the message still carries a banker number, 0, which must not be taken as a
    // banker. From then on the number counts, even in a phase the client doesn't know.
    const bool bankerKnown = c.phase != 1;
    EXPECT_EQ(game->GetSeat(c.banker == 0 ? 0 : 1)->IsBanker(), bankerKnown);
    // Bid signs: every bidder while robbing; afterwards only the banker's.
    EXPECT_EQ(game->GetSeat(3)->GetQiangSign() != nullptr, c.phase == 1);
    // Bet signs: the bettors while betting; every non-banker while showing.
    EXPECT_EQ(game->GetSeat(3)->GetChipSign() != nullptr, c.phase == 2 || c.phase == 3);
    if (c.typeRow) {
      EXPECT_TRUE(me->IsSelectionEnabled());
    }
    // The same message again shows the same table, not a second hand over it.
    Send(m);
    EXPECT_EQ(game->GetSeat(3)->GetHandCards().size(), 5u);
    EXPECT_EQ(me->GetHandCards().size(), 5u);
    EXPECT_EQ(me->GetTypeRow() != nullptr, c.typeRow);
  }
}

TEST_F(NiuNiuTableTest, APlayerSeatedMidHandSeesEveryoneFaceDownAndGetsNoRows) {
  CNiuNiuGame* game = Seat(4, {0, 2});
  ASSERT_NE(game, nullptr);
  CNiuNiuPlayer0* me = game->GetLocalSeat();
  MSG_NN_GAMESTATE m;
  m.phase = 3;
  m.banker = 2;
  for (int chair = 0; chair < 5; ++chair) {
    // The local chair 4 is not among the playing ones, and that alone keeps it without cards and
    // rows in a phase where a player would have to declare.
    m.playingByChair.Get().emplace_back(chair == 0 || chair == 2);
    m.hasShownByChair.Get().emplace_back(chair == 2);
    m.shownTypeByChair.Get().emplace_back(chair == 2 ? 11 : 0);
  }
  // Shorter than the five chairs on purpose: it covers chair 0, and the chairs after it simply
  // have no bet.
  m.betByChair = Cards({25});
  m.bidByChair = Cards({0, 0, 4});
  m.shownCardsByChair[2] = Cards({0x51, 0x52, 0x53, 0x50, 0x21});
  Send(m);
  CNiuNiuPlayer* chair0 = game->GetSeat(1);  // (0 + 5 - 4) mod 5
  CNiuNiuPlayer* chair2 = game->GetSeat(3);
  EXPECT_EQ(HandBytes(chair0), std::vector<uint8_t>(5, 0));
  // Chair 2 has shown, so its cards arrive with the message and lie open, unlike chair 0, which is
  // still to declare.
  EXPECT_EQ(HandBytes(chair2), (std::vector<uint8_t>{0x51, 0x52, 0x53, 0x50, 0x21}));
  EXPECT_TRUE(chair2->IsBanker());
  EXPECT_NE(chair2->GetQiangSign(), nullptr);
  EXPECT_NE(chair0->GetChipSign(), nullptr);
  EXPECT_TRUE(me->GetHandCards().empty());  // the local player takes no part
  EXPECT_EQ(me->GetCallRow(), nullptr);
  EXPECT_EQ(me->GetChipRow(), nullptr);
  EXPECT_EQ(me->GetTypeRow(), nullptr);
}

// ---- a hostile stream ----

TEST_F(NiuNiuTableTest, ChairsOutsideZeroToFourAreRefusedAndEmptyChairsIgnored) {
  CNiuNiuGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  // Capturing starts after the deal, so the count below takes in only the messages that follow.
  android_log::LogCapture log;
  Bid(5, 2);
  Bid(-1, 2);
  Bid(2, 3);  // no one sits there
  Bet(1 << 30, 10);
  Banker(9);
  MSG_NN_SHOWCARD shown;
  shown.chair = 255;
  shown.cards = Cards({0x11, 0x21, 0x31, 0x41, 0x51});
  Send(shown);
  // The five are the bids for 5 and -1, the bet, the banker and the shown hand. The bid for chair
  // 2 is not among them: that number is in range, so it is dropped without this log line.
  EXPECT_EQ(log.Count("NiuNiu", "refused chair"), 5u);
  for (int view = 0; view < 5; ++view) {
    EXPECT_EQ(game->GetSeat(view)->GetQiangSign(), nullptr);
    EXPECT_FALSE(game->GetSeat(view)->IsBanker());
  }
  // None of the bids was for chair 0, so the local player can still make one.
  EXPECT_NE(game->GetLocalSeat()->GetCallRow(), nullptr);
}

TEST_F(NiuNiuTableTest, ARandomBankerWithNoTiedBidderRunsNoSpinAndTakesTheNamedChair) {
  CNiuNiuGame* game = Seat(0, {1, 2});
  ASSERT_NE(game, nullptr);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  auto shades = [game] {
    int n = 0;
    // Counts the colour layers placed directly on the table; none means that the table was not
    // darkened for a spin.
    for (engine::Node* child : game->getChildren()) n += dynamic_cast<engine::LayerColor*>(child) != nullptr;
    return n;
  };
  // The number of steps comes from dividing by the number of tied chairs, so an empty draw needs a
  // path of its own that names the banker at once.
  Banker(2, true, Cards({0, 0, 0, 0, 0}));
  EXPECT_EQ(shades(), 0);
  EXPECT_TRUE(game->GetSeat(2)->IsBanker());
  EXPECT_NE(game->GetLocalSeat()->GetChipRow(), nullptr);
  Banker(1, true, "");  // no list at all
  EXPECT_TRUE(game->GetSeat(1)->IsBanker());
  // Longer than any spin in these tests, so one started by mistake would have moved the counter by
  // now.
  env.Advance(3);
  EXPECT_EQ(game->GetSpinCounter(), 0u);
}

TEST_F(NiuNiuTableTest, ShortCardStringsAndNonCardBytesShowFaceDown) {
  CNiuNiuGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  android_log::LogCapture log;
  Deal(Cards({0x11}));  // three of the four local cards missing
  env.Advance(2.7);
  env.Advance(0.7);
  // The one byte that came is shown and the places without a byte stay face down; the hand still
  // has its five cards.
  EXPECT_EQ(HandBytes(game->GetLocalSeat()), (std::vector<uint8_t>{0x11, 0, 0, 0, 0}));
  Shown(1, 3, Cards({0x21, 0xFF, 0x0E}));
  // 0xFF is no card and 0x0E has a value of 0, so both turn into 0, just like the two missing
  // bytes. The hand isn't refused as a whole.
  EXPECT_EQ(HandBytes(game->GetSeat(1)), (std::vector<uint8_t>{0x21, 0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("NiuNiuFamily", "0xff"));
  BetsFinished(40, "");  // a type beyond 13 and no cards: a plain row, nothing turned
  // The row must open even so, because without it the player would have no means to declare.
  EXPECT_NE(game->GetLocalSeat()->GetTypeRow(), nullptr);
  Shown(0, -5, "");
  EXPECT_EQ(game->GetLocalSeat()->GetTypeAnimation(), nullptr);
}

TEST_F(NiuNiuTableTest, CoinsFlyOnlyBetweenOccupiedSeatsAndHugeScoresAreShown) {
  CNiuNiuGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  GameEnd(4, {-10, 10, -5, 0, 0});  // the banker's chair is empty
  // Chair 0 would pay and chair 1 would be paid, but each flight has the banker's seat at one end
  // and nobody sits there.
  EXPECT_EQ(Coins(game), 0);
  env.Advance(0.9);
  // With no flights to wait for, the buttons come after the first 0.8333 s alone.
  EXPECT_NE(game->GetEndButtons(), nullptr);
  engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);
  Deal(Cards({0x11, 0x21, 0x31, 0x41}));
  env.Advance(2.7);
  // The lowest int is written as a difference because 2147483648 does not fit in an int. For the
  // same reason its sign can't be dropped within that type, yet the digits must read 2147483648.
  GameEnd(1, {-2147483647 - 1, 0, -5});  // chair 2 is empty; the list is short
  EXPECT_EQ(Coins(game), 15);            // only chair 0 pays
  bool huge = false;
  // The digit label sits one level down, inside the node of its score text, so the search goes
  // through the children of each child.
  for (engine::Node* child : game->GetEffectsLayer()->getChildren()) {
    for (engine::Node* part : child->getChildren()) {
      auto* digits = dynamic_cast<engine::LabelAtlas*>(part);
      if (digits && digits->getString() == "2147483648") huge = true;
    }
  }
  EXPECT_TRUE(huge);
}

}  // namespace
