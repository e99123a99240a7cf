// Whole games of the Tangshan climbing game through the real client against the
// loopback test server: the scripted server (TsdcDealer) deals in three stages,
// runs the declaring and plays the three opponents; the test plays the local
// player through the table's own panels, buttons and hand, as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "GameEngine/CNetManage.h"
#include "GameEngine/CTableBase.h"
#include "SeatClock.h"
#include "TSDC/tsdc_messages.h"
#include "TsdcButtons.h"
#include "TsdcDealer.h"
#include "TsdcGame.h"
#include "TsdcGameEnd.h"
#include "TsdcPlayer.h"
#include "TsdcSeatDriver.h"
#include "TsdcTipHelp.h"
#include "TsdcTop.h"
#include "engine/TestSupport.h"
#include "engine/extensions.h"
#include "testkit/GameTableEnv.h"
#include "tproto/Payload.h"

namespace {

using namespace TSDC;
typedef std::vector<uint8_t> Cards;

const uint32_t kClientOpcodes[] = {
    trelon::MSG_TSDC_SURE_REQUEST::kOpcode, trelon::MSG_TSDC_CHUAI_REQUEST::kOpcode,
    trelon::MSG_TSDC_PUSHCARD_REQUEST::kOpcode, trelon::MSG_TSDC_AUTO_REQUEST::kOpcode};

uint8_t Card(int value, int suit) { return static_cast<uint8_t>(value << 4 | suit); }

class TsdcEndToEnd : public ::testing::Test {
 protected:
  // Seats the local player on `chair` with the three scripted opponents; the
  // dealer answers the client's requests of the game.
  void SeatAt(int chair, TsdcDealer::Options options) {
    ASSERT_TRUE(env.loggedIn());
    options.localChair = chair;
    dealer.reset(new TsdcDealer(options));
    for (uint32_t opcode : kClientOpcodes) {
      env.Answer(opcode, [this](const loopback::ReceivedMessage& m, testkit::Replies* out) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const TsdcDealer::Payload& reply :
             dealer->OnRequest(std::string(m.payload.begin(), m.payload.end()))) {
          out->push_back({testkit::TableTestEnv::TableRoute(), loopback::Bytes(reply.begin(), reply.end())});
        }
      });
    }
    ASSERT_TRUE(env.SeatAt(trelon::PID_TSDC, testkit::GameTableEnv::Opponents(4, chair, 3)));
    table = dynamic_cast<CTsdcGame*>(env.table());
    ASSERT_NE(table, nullptr);
    local = static_cast<CTsdcPlayer0*>(table->GetSeat(0));
    driver.reset(new TsdcSeatDriver(table, [this](double seconds) { env.Advance(seconds); }));
  }
  void NewDealer(TsdcDealer::Options options) {
    options.localChair = env.seating().localChair;
    std::lock_guard<std::mutex> lock(mutex);
    dealer.reset(new TsdcDealer(options));
  }

  void Push(const std::vector<TsdcDealer::Payload>& payloads) {
    for (const TsdcDealer::Payload& payload : payloads) {
      env.ServerSendsBytes(loopback::Bytes(payload.begin(), payload.end()),
                           testkit::TableTestEnv::TableRoute());
    }
    ASSERT_TRUE(env.Drain());
  }
  TsdcDealer::Phase Phase() {
    std::lock_guard<std::mutex> lock(mutex);
    return dealer->phase();
  }
  void Deal() {
    std::vector<TsdcDealer::Payload> deal;
    {
      std::lock_guard<std::mutex> lock(mutex);
      deal = dealer->Deal();
    }
    Push(deal);
  }
  // One move of the local player through the table's widgets, and the server's
  // answer handled; time runs on while nothing is asked of the player (the deal).
  void Act(const TsdcSeatDriver::Choices& choices) {
    if (!driver->Act(choices)) env.Advance(0.5);
    ASSERT_TRUE(env.Drain());
  }
  void PlayUntil(TsdcDealer::Phase phase,
                 const TsdcSeatDriver::Choices& choices = TsdcSeatDriver::Choices()) {
    for (int moves = 0; Phase() < phase; ++moves) {
      ASSERT_LT(moves, 400) << "stuck: " << dealer->log().back() << "; stage " << table->GetStage()
                            << " hand " << local->GetHandCards().size();
      Act(choices);
    }
  }
  void PlayToTheEnd(const TsdcSeatDriver::Choices& choices = TsdcSeatDriver::Choices()) {
    PlayUntil(TsdcDealer::kOver, choices);
    env.Advance(2.0);  // the others' cards, then the end panel
  }

  // The end of a game as the table shows it: the panel, the others' remaining
  // cards, the final multiple, a row per chair.
  void ExpectEndShown() {
    ASSERT_NE(table->GetGameEnd(), nullptr);
    EXPECT_TRUE(table->GetGameEnd()->isVisible());
    for (int view = 1; view < 4; ++view) {
      CTsdcPlayer* seat = table->GetSeat(view);
      const size_t left = dealer->hand(seat->GetChairId()).size();
      if (left > 0) {
        EXPECT_EQ(seat->GetPushCards().size(), left) << view;
      }
    }
    EXPECT_EQ(local->Hand().Sprites().size(), dealer->hand(env.seating().localChair).size());
    EXPECT_EQ(table->GetTop()->GetMultipleText(), std::to_string(dealer->multiple()));
    engine::ui::Widget* root = table->GetGameEnd()->GetRoot();
    ASSERT_NE(root, nullptr);
    for (int row = 1; row <= 4; ++row) {
      auto* name = dynamic_cast<engine::ui::Text*>(
          engine::ui::Helper::seekWidgetByName(root, "name" + std::to_string(row)));
      ASSERT_NE(name, nullptr);
      EXPECT_FALSE(name->getString().empty()) << row;
    }
  }
  static bool PlaysArmature(engine::Node* parent, const std::string& movement) {
    for (engine::Node* child : parent->getChildren()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      if (armature != nullptr && armature->getAnimation()->getCurrentMovementID() == movement) return true;
    }
    return false;
  }

  testkit::GameTableEnv env;
  std::unique_ptr<TsdcDealer> dealer;
  std::unique_ptr<TsdcSeatDriver> driver;
  std::mutex mutex;
  CTsdcGame* table = nullptr;
  CTsdcPlayer0* local = nullptr;
  // Last, so it goes first: the server thread answers with the members above.
  testkit::ServerStopper stopper{env};
};

class TsdcEndToEndAtChair : public TsdcEndToEnd, public ::testing::WithParamInterface<int> {};

// Nobody declares: dark play, every chair plays by hints and taps to the end;
// then continue, a second game with an opponent's pingxuan that the local player
// kicks and its partner follows, and leave.
TEST_P(TsdcEndToEndAtChair, WholeGamesByHintsAndTaps) {
  const int chair = GetParam();
  TsdcDealer::Options options;
  options.seed = 70 + chair;
  SeatAt(chair, options);
  for (int view = 0; view < 4; ++view) EXPECT_EQ(table->GetSeat(view)->GetChairId(), (chair + view) % 4);
  Deal();
  // The staged deal: 5 cards, declining, 3 more, declining, the last 5.
  env.Advance(2.6);
  EXPECT_EQ(local->GetHandCards().size(), 5u);
  EXPECT_EQ(table->GetSeat(1)->GetCardCount(), 5);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_EQ(local->GetCallButtons()->GetStage(), 1);
  PlayUntil(TsdcDealer::kPlaying);
  EXPECT_EQ(local->GetHandCards().size(), 13u);
  for (int view = 1; view < 4; ++view) EXPECT_EQ(table->GetSeat(view)->GetCardCount(), 13) << view;
  EXPECT_TRUE(table->IsDark());
  EXPECT_EQ(CTipHelp::m_chuCards, dealer->chuCards());
  PlayToTheEnd();
  EXPECT_GT(driver->leads() + driver->follows(), 0);
  ExpectEndShown();

  // Continue: the ready request, and the table is cleared for the next game.
  const size_t readies = env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode);
  table->GetGameEnd()->OnContinueClick();
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode, readies + 1));
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(local->GetHandCards().empty());

  // A second game: the next opponent declares pingxuan, the local player kicks.
  TsdcDealer::Options again = options;
  again.seed = 170 + chair;
  again.pingxuanBy = (chair + 1) % 4;
  again.partnerFollows = true;
  again.hands.clear();
  NewDealer(again);
  Deal();
  TsdcSeatDriver::Choices kick;
  kick.answer = 1;
  PlayUntil(TsdcDealer::kPlaying, kick);
  EXPECT_FALSE(table->IsDark());
  EXPECT_EQ(CTipHelp::m_chuCards, dealer->chuCards());
  PlayToTheEnd();
  ExpectEndShown();

  // Leave: the leave request.
  const size_t leaves = env.CountSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode);
  table->GetGameEnd()->OnBackClick();
  EXPECT_TRUE(env.WaitForSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode, leaves + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryChair, TsdcEndToEndAtChair, ::testing::Values(0, 1, 2, 3));

// The local hand as given, the rest of the deck dealt round to chairs 1, 2, 3.
TsdcDealer::Options DealOf(const Cards& local) {
  TsdcDealer::Options options;
  std::vector<Cards> hands = {local, {}, {}, {}};
  int next = 1;
  for (int value = 1; value <= 13; ++value) {
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t card = Card(value, suit);
      if (std::find(local.begin(), local.end(), card) != local.end()) continue;
      hands[static_cast<size_t>(next)].push_back(card);
      next = next % 3 + 1;
    }
  }
  options.hands = hands;
  return options;
}

// The local player holds four 3s, three 4s and a red ace among the first five: it
// declares mengxuan, leads a "轰" and a "炸" by taps, and its red aces are the 储.
TsdcDealer::Options DeclaringDeal() {
  return DealOf({Card(12, 0), Card(1, 0), Card(1, 1), Card(1, 2), Card(1, 3),  // first five
                 Card(2, 0), Card(2, 1), Card(2, 2),                           // next three
                 Card(12, 2), Card(13, 0), Card(11, 0), Card(10, 0), Card(9, 0)});
}

TEST_F(TsdcEndToEnd, MengxuanThenHongAndZhaByTaps) {
  SeatAt(0, DeclaringDeal());
  Deal();
  TsdcSeatDriver::Choices declare;
  declare.declare = true;
  PlayUntil(TsdcDealer::kKicking, declare);
  // The red aces are the chu cards of the game; the local player holds both.
  EXPECT_EQ(dealer->chuCards(), (Cards{Card(12, 0), Card(12, 2)}));
  EXPECT_TRUE(local->GetIsChu());
  PlayUntil(TsdcDealer::kPlaying, declare);
  EXPECT_EQ(CTipHelp::m_chuCards, dealer->chuCards());
  EXPECT_NE(local->GetChuMark(), nullptr);
  // The first lead is the four 3s: "轰".
  ASSERT_TRUE(local->Leads());
  Act(TsdcSeatDriver::Choices());
  EXPECT_EQ(dealer->playsOfType(TSDC_CT_FOUR), 1);
  EXPECT_TRUE(PlaysArmature(table, "hong"));
  PlayToTheEnd();
  EXPECT_GE(dealer->playsOfType(TSDC_CT_THREE), 1);
  ExpectEndShown();
}

// The local player declines the first stage and an opponent declares mengxuan with
// an ace of its first five cards: its seat shows the ace and holds the 储, the
// multiple is 4 and the ace's colour is the game's 储; the local player declines the
// later stages, plays on at the kick and plays to the end.
TEST_F(TsdcEndToEnd, AnOpponentsMengxuanShowsItsAceAndChoosesTheChu) {
  TsdcDealer::Options options;
  options.seed = 33;
  options.mengxuanBy = 1;
  SeatAt(0, options);
  Deal();
  auto declarer = [this] {
    std::lock_guard<std::mutex> lock(mutex);
    return dealer->declarer();
  };
  for (int moves = 0; moves < 20 && declarer() < 0; ++moves) Act(TsdcSeatDriver::Choices());
  ASSERT_GT(declarer(), 0);
  CTsdcPlayer* seat = table->GetPlayerByChairId(declarer());
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->GetShowLayer()->getChildrenCount(), 1u);
  EXPECT_TRUE(seat->GetIsChu());
  EXPECT_EQ(local->GetGameChuCards(), dealer->chuCards());
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "4");
  PlayUntil(TsdcDealer::kPlaying);
  EXPECT_FALSE(table->IsDark());
  EXPECT_NE(seat->GetChuMark(), nullptr);
  PlayToTheEnd();
  ExpectEndShown();
}

TEST_F(TsdcEndToEnd, SurrenderDarkensTheHandAndTheOthersPlayOn) {
  // No ace in the local hand: an opponent declares and the local player is asked.
  TsdcDealer::Options options =
      DealOf({Card(1, 0), Card(2, 1), Card(3, 2), Card(4, 3), Card(5, 0), Card(6, 1), Card(7, 2), Card(8, 3),
              Card(9, 0), Card(10, 1), Card(11, 2), Card(13, 3), Card(13, 0)});
  options.pingxuanBy = 1;
  SeatAt(0, options);
  Deal();
  TsdcSeatDriver::Choices surrender;
  surrender.answer = 2;
  PlayUntil(TsdcDealer::kPlaying, surrender);
  ASSERT_TRUE(dealer->surrendered(0));
  EXPECT_NE(local->GetSurrenderShade(), nullptr);
  EXPECT_FALSE(local->IsHandEnabled());
  PlayToTheEnd();
  ASSERT_NE(table->GetGameEnd(), nullptr);
}

TEST_F(TsdcEndToEnd, ReconnectInTheMiddleOfAGameRestoresTheTableAndTheChuCards) {
  TsdcDealer::Options options;
  options.seed = 21;
  options.pingxuanBy = 2;
  SeatAt(1, options);
  Deal();
  PlayUntil(TsdcDealer::kPlaying);
  for (int moves = 0; moves < 6 && Phase() != TsdcDealer::kOver; ++moves) Act(TsdcSeatDriver::Choices());
  ASSERT_EQ(Phase(), TsdcDealer::kPlaying);
  const size_t readies = env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode);

  // The connection drops; the client logs in again at its table and the server
  // restores the game. A fresh process knows no chu cards.
  ASSERT_TRUE(env.ReconnectAtTable());
  CTipHelp::m_chuCards.clear();
  Push({dealer->Reconnect()});
  ASSERT_EQ(local->GetHandCards().size(), dealer->hand(1).size());
  EXPECT_EQ(CTipHelp::m_chuCards, dealer->chuCards());
  for (int view = 0; view < 4; ++view) {
    CTsdcPlayer* seat = table->GetSeat(view);
    EXPECT_EQ(seat->GetIsChu(), dealer->isChu(seat->GetChairId())) << view;
    EXPECT_EQ(seat->GetChuMark() != nullptr, dealer->isChu(seat->GetChairId())) << view;
    if (view > 0) {
      EXPECT_EQ(seat->GetCardCount(), static_cast<int>(dealer->hand(seat->GetChairId()).size())) << view;
    }
  }
  EXPECT_EQ(env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode), readies);  // playing: no ready
  PlayToTheEnd();
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
}

}  // namespace
