// Whole hands of Dou Di Zhu through the real client against the loopback test
// server: the scripted server (LordDealer) deals and plays the two opponents, the
// test plays the local player through the table's own buttons and hand, as a
// player would: call buttons, hints, taps on the hand, the play and pass buttons.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "GameEngine/CTableBase.h"
#include "Lord/lord_messages.h"
#include "GameEngine/CNetManage.h"
#include "LordButtons.h"
#include "LordCardSprite.h"
#include "SeatClock.h"
#include "LordDealer.h"
#include "LordGame.h"
#include "LordGameEnd.h"
#include "LordMission.h"
#include "LordPlayer.h"
#include "LordTop.h"
#include "LordSeatDriver.h"
#include "testkit/GameTableEnv.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "engine/extensions.h"
#include "tproto/Payload.h"

namespace {

typedef std::vector<uint8_t> Cards;

const uint32_t kClientOpcodes[] = {trelon::MSG_LORD_CALL_REQUEST::kOpcode,
                                   trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode,
                                   trelon::MSG_LORD_AUTO_REQUEST::kOpcode};

class LordEndToEnd : public ::testing::Test {
 protected:
  // Seats the local player on `chair` with the two scripted opponents after it;
  // the dealer answers the client's requests of the game.
  void SeatAt(int chair, LordDealer::Options options) {
    ASSERT_TRUE(env.loggedIn());
    options.localChair = chair;
    dealer.reset(new LordDealer(options));
    for (uint32_t opcode : kClientOpcodes) {
      env.Answer(opcode, [this](const loopback::ReceivedMessage& m, testkit::Replies* out) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const LordDealer::Payload& reply :
             dealer->OnRequest(std::string(m.payload.begin(), m.payload.end()))) {
          out->push_back({testkit::TableTestEnv::TableRoute(), loopback::Bytes(reply.begin(), reply.end())});
        }
      });
    }
    ASSERT_TRUE(env.SeatAt(trelon::PID_LORD, testkit::GameTableEnv::Opponents(3, chair, 2)));
    table = dynamic_cast<CLordGame*>(env.table());
    ASSERT_NE(table, nullptr);
    local = static_cast<CLordPlayer0*>(table->GetSeat(0));
    driver.reset(new LordSeatDriver(table, [this](double seconds) { env.Advance(seconds); }));
  }

  void Push(const std::vector<LordDealer::Payload>& payloads) {
    for (const LordDealer::Payload& payload : payloads) {
      env.ServerSendsBytes(loopback::Bytes(payload.begin(), payload.end()),
                           testkit::TableTestEnv::TableRoute());
    }
    ASSERT_TRUE(env.Drain());
  }
  LordDealer::Stage Stage() {
    std::lock_guard<std::mutex> lock(mutex);
    return dealer->stage();
  }
  void Deal() {
    std::vector<LordDealer::Payload> deal;
    {
      std::lock_guard<std::mutex> lock(mutex);
      deal = dealer->Deal();
    }
    Push(deal);
    env.Advance(1.0);  // the deal animation
    ASSERT_EQ(local->GetHandCards().size(), 17u);
  }
  // One move of the local player through the table's widgets, and the server's
  // answer handled.
  void Act(bool call) {
    if (!driver->Act(call)) env.Advance(0.1);
    ASSERT_TRUE(env.Drain());
  }
  void PlayToTheEnd(bool call) {
    for (int moves = 0; Stage() != LordDealer::kOver; ++moves) {
      ASSERT_LT(moves, 300) << "the hand does not end: " << dealer->log().back() << "; turn "
                            << dealer->turn() << (local->GetPushButtons() ? " buttons" : " no buttons")
                            << (local->Leads() ? " leads" : "") << " hand " << local->GetHandCards().size()
                            << " plays sent " << env.CountSent(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode)
                            << " selected " << local->GetSelectCards().size() << " tips "
                            << local->GetTipHelp()->GetTipCards().size() << " last type "
                            << local->GetTipHelp()->GetLastType() << " visible "
                            << (local->GetPushButtons() ? local->GetPushButtons()->isVisible() : false);
      Act(call);
    }
    env.Advance(2.0);  // the others' cards, then the end panel
  }

  // The end of a hand as the table shows it: the panel, the others' remaining
  // cards (never the local player's), the final multiple.
  void ExpectEndShown() {
    ASSERT_NE(table->GetGameEnd(), nullptr);
    EXPECT_TRUE(table->GetGameEnd()->isVisible());
    for (int view = 1; view < 3; ++view) {
      CLordPlayer* seat = table->GetSeat(view);
      const size_t left = dealer->hand(seat->GetChairId()).size();
      if (left > 0) {
        EXPECT_EQ(seat->GetPushCards().size(), left) << view;
      }
    }
    EXPECT_EQ(local->Hand().Sprites().size(), dealer->hand(env.seating().localChair).size());
    EXPECT_EQ(table->GetTop()->GetMultipleText(), std::to_string(dealer->multiple()) + "倍");
  }

  testkit::GameTableEnv env;
  std::unique_ptr<LordDealer> dealer;
  std::unique_ptr<LordSeatDriver> driver;
  std::mutex mutex;
  CLordGame* table = nullptr;
  CLordPlayer0* local = nullptr;
  // Last, so it goes first: the server thread answers with the members above.
  testkit::ServerStopper stopper{env};
};

class LordEndToEndAtChair : public LordEndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(LordEndToEndAtChair, WholeHandsByHintsAndTaps) {
  const int chair = GetParam();
  LordDealer::Options options;
  options.seed = 11 + chair;
  options.firstCaller = chair;
  SeatAt(chair, options);
  ASSERT_EQ(table->GetSeat(0)->GetChairId(), chair);
  EXPECT_EQ(table->GetSeat(1)->GetChairId(), (chair + 1) % 3);
  EXPECT_EQ(table->GetSeat(2)->GetChairId(), (chair + 2) % 3);
  Deal();
  PlayToTheEnd(true);
  EXPECT_EQ(dealer->lord(), chair);
  EXPECT_GT(driver->leads(), 0);
  EXPECT_GT(driver->follows(), 0);
  ExpectEndShown();

  // Continue: the ready request, and the table is cleared for the next hand.
  const size_t readies = env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode);
  table->GetGameEnd()->OnContinueClick();
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode, readies + 1));
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  EXPECT_EQ(table->GetMission(), nullptr);
  EXPECT_TRUE(local->GetHandCards().empty());

  // A second hand: an opponent calls, the local player passes the grab.
  LordDealer::Options again = options;
  again.seed = 99 + chair;
  again.firstCaller = (chair + 1) % 3;
  again.opponentCalls[(chair + 1) % 3] = true;
  again.localChair = chair;
  {
    std::lock_guard<std::mutex> lock(mutex);
    dealer.reset(new LordDealer(again));
  }
  Deal();
  PlayToTheEnd(false);
  EXPECT_EQ(dealer->lord(), (chair + 1) % 3);
  ExpectEndShown();
  EXPECT_GT(driver->passes(), 0);

  // Leave: the leave request, and the lobby.
  const size_t leaves = env.CountSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode);
  table->GetGameEnd()->OnBackClick();
  EXPECT_TRUE(env.WaitForSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode, leaves + 1));
}

// The local player (at chair) is lord with the high cards, four bombs and the big
// joker, the small one in the bottom: nothing the farmers hold beats any of it,
// and they never play.
LordDealer::Options SpringDeal(int chair) {
  LordDealer::Options options;
  options.firstCaller = chair;
  Cards local = {0xE1};
  for (int value : {13, 12, 11, 10}) {
    for (int suit = 0; suit < 4; ++suit) local.push_back(static_cast<uint8_t>(value << 4 | suit));
  }
  // Two of each low value per farmer: no bombs among them.
  Cards first = {0x92}, second = {0x93};
  for (int value = 1; value <= 8; ++value) {
    for (int suit = 0; suit < 4; ++suit)
      (suit < 2 ? first : second).push_back(static_cast<uint8_t>(value << 4 | suit));
  }
  options.hands.resize(4);
  options.hands[chair] = local;
  options.hands[(chair + 1) % 3] = first;
  options.hands[(chair + 2) % 3] = second;
  options.hands[3] = Cards{0x90, 0x91, 0xE0};
  return options;
}

bool PlaysArmature(engine::Node* table, const std::string& movement) {
  for (engine::Node* child : table->getChildren()) {
    auto* armature = dynamic_cast<engine::Armature*>(child);
    if (armature != nullptr && armature->getAnimation()->getCurrentMovementID() == movement) return true;
  }
  return false;
}

TEST_P(LordEndToEndAtChair, SpringShowsItsEffectAndTheEndPanelLater) {
  const int chair = GetParam();
  SeatAt(chair, SpringDeal(chair));
  Deal();
  for (int moves = 0; Stage() != LordDealer::kOver; ++moves) {
    ASSERT_LT(moves, 50);
    Act(true);
  }
  ASSERT_EQ(dealer->spring(), 1);
  // The spring armature plays at once; the panel waits 1.5 s.
  EXPECT_TRUE(PlaysArmature(table, "chuntian"));
  ASSERT_NE(table->GetGameEnd(), nullptr);
  env.Advance(1.0);
  EXPECT_FALSE(table->GetGameEnd()->isVisible());
  env.Advance(0.6);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
  EXPECT_GT(dealer->score(chair), 0);
}

TEST_P(LordEndToEndAtChair, AutomaticPlayFromTheServerAndBack) {
  const int chair = GetParam();
  LordDealer::Options options;
  options.seed = 5 + chair;
  options.firstCaller = chair;
  SeatAt(chair, options);
  Deal();
  Act(true);  // call: the local player is the lord and leads
  ASSERT_TRUE(local->Leads());
  auto setAuto = [this](bool on, bool playNow) {
    std::vector<LordDealer::Payload> messages;
    {
      std::lock_guard<std::mutex> lock(mutex);
      messages = dealer->SetLocalAuto(on, playNow);
    }
    Push(messages);
  };
  // Shaded: taps on the hand select nothing; the button leaves automatic play.
  setAuto(true, false);
  ASSERT_TRUE(local->IsAuto());
  ASSERT_NE(local->GetAutoShade(), nullptr);
  env.Tap(local->Hand().Sprites().back());
  EXPECT_TRUE(local->GetSelectCards().empty());
  env.Tap(local->GetAutoButton());
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_LORD_AUTO_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  EXPECT_FALSE(local->IsAuto());
  EXPECT_EQ(local->GetAutoShade(), nullptr);
  // Back in automatic play, the server plays the whole hand for the local player.
  setAuto(true, true);
  EXPECT_EQ(Stage(), LordDealer::kOver);
  EXPECT_EQ(local->Hand().Sprites().size(), dealer->hand(chair).size());
  env.Advance(2.0);
  ASSERT_NE(table->GetGameEnd(), nullptr);
}

TEST_P(LordEndToEndAtChair, ReconnectInTheMiddleOfAHandRestoresTheTable) {
  const int chair = GetParam();
  LordDealer::Options options;
  options.seed = 21 + chair;
  options.firstCaller = chair;
  options.opponentCalls[(chair + 1) % 3] = true;
  SeatAt(chair, options);
  Deal();
  for (int moves = 0; moves < 8 && Stage() != LordDealer::kOver; ++moves) Act(false);
  ASSERT_EQ(Stage(), LordDealer::kPlaying);
  const size_t readies = env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode);

  // The connection drops; the client logs in again, and the login says it sits at
  // its table. The server welcomes it back at the running hand (everybody
  // playing) and restores the hand.
  ASSERT_TRUE(env.ReconnectAtTable());
  Push({dealer->Reconnect()});
  ASSERT_EQ(local->GetHandCards().size(), dealer->hand(chair).size());

  // The same hand, lord, counts, bottom and mission; the play goes on to the end.
  CLordPlayer* lord = table->GetPlayerByChairId(dealer->lord());
  ASSERT_NE(lord, nullptr);
  EXPECT_NE(lord->GetLordMark(), nullptr);
  for (int view = 1; view < 3; ++view) {
    CLordPlayer* seat = table->GetSeat(view);
    EXPECT_EQ(seat->GetCardCount(), static_cast<int>(dealer->hand(seat->GetChairId()).size())) << view;
  }
  EXPECT_NE(table->GetMission(), nullptr);
  EXPECT_NE(table->GetTop()->GetDeepCard(0)->GetCard(), 0);
  EXPECT_EQ(env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode), readies);  // playing: no ready
  PlayToTheEnd(false);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryChair, LordEndToEndAtChair, ::testing::Values(0, 1, 2));

}  // namespace
