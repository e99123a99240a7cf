// The Dou Di Zhu table's handling of each server message, at a real table seated
// through the loopback server (the local player on chair 1 unless stated).
#include "LordGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "GameEngine/ITablePlayer.h"
#include "Lord/lord_messages.h"
#include "GameEngine/CNetManage.h"
#include "LordButtons.h"
#include "LordCardSprite.h"
#include "SeatClock.h"
#include "LordGameEnd.h"
#include "LordMission.h"
#include "LordPlayer.h"
#include "LordTop.h"
#include "testkit/GameTableEnv.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"
#include "engine/extensions.h"

namespace {

using namespace trelon;
typedef std::vector<uint8_t> Cards;

// The string carries its own length, so a zero byte is kept like the others; a value above 0x7F,
// such as 0xE1, keeps its eight bits in the char.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Seventeen cards, one byte each, lowest first: the high half is the rank and the low half tells
// cards of equal rank apart. Rank 1 is held twice and rank 0xD three times, the other ranks once,
// which decides the hint that the reconnect test expects.
const std::string kHand = Bytes(
    {0x10, 0x11, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xD1, 0xD2, 0xE1});

// Each test calls Seat first: table and local stay null until then, and ChairOf turns views into
// chairs from the chair stored there. gtest builds a new fixture object for each test, so these
// members never carry over.
class LordGameTest : public ::testing::Test {
 protected:
  // Seats the local player with two opponents and keeps the typed pointers. View 0 is the local
  // player whatever the chair, so seat 0 can be cast to CLordPlayer0. The ASSERT macros return
  // from the function they stand in, which is why these helpers return void.
  void Seat(int localChair = 1, int sceneCategory = 0) {
    ASSERT_TRUE(env.loggedIn());
    TableSeating seating = testkit::GameTableEnv::Opponents(3, localChair, 2);
    seating.sceneCategory = sceneCategory;
    ASSERT_TRUE(env.SeatAt(trelon::PID_LORD, seating));
    table = dynamic_cast<CLordGame*>(env.table());
    ASSERT_NE(table, nullptr);
    local = static_cast<CLordPlayer0*>(table->GetSeat(0));
    chair = localChair;
  }
  // The chair shown at a view.
  int ChairOf(int view) const { return (chair + view) % 3; }
  // Waits for the message to go through, so the line after a Send can check the table without
  // advancing the clock.
  void Send(tproto::MessageWithOpcode& message) { ASSERT_TRUE(env.ServerSendsAndWait(message)); }
  // The caller is named by chair, not by view; 255 names nobody, which lets a test finish the deal
  // without a turn starting.
  void Deal(int firstCaller) {
    MSG_LORD_SENDCARD deal;
    deal.firstCaller = firstCaller;
    deal.cards = kHand;
    Send(deal);
  }
  // A start of play: the bottom cards 0x31 0x41 0xE0 of kind 3, mission type 2 at
  // x3, multiple 2.
  static MSG_LORD_GAMESTART StartOf(int lordChair) {
    MSG_LORD_GAMESTART start;
    // A chair again, so a test that thinks in views passes ChairOf(view); passing 7 names a lord
    // that no view shows.
    start.lordChair = lordChair;
    start.bottomCards = Bytes({0x31, 0x41, 0xE0});
    start.bottomKind = 3;
    start.missionType = 2;
    start.missionMultiple = 3;
    start.multiple = 2;
    return start;
  }
  // Counts the recorded effects with exactly this path. The log grows until clearCalls, so a test
  // that plays the same sound twice has to clear it in between.
  size_t EffectsOf(const std::string& path) const {
    size_t n = 0;
    // The comparison gives 0 or 1, which is added to the count.
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      n += call.path == path;
    return n;
  }

  testkit::GameTableEnv env;
  CLordGame* table = nullptr;
  CLordPlayer0* local = nullptr;
  int chair = 1;
};

// With the local player on chair 2 the views wrap round: view 1 shows chair (2 + 1) % 3 = 0 and
// view 2 shows chair (2 + 2) % 3 = 1. Looking up chair 255 gives null.
TEST_F(LordGameTest, SeatsThePlayersByView) {
  Seat(2);
  EXPECT_EQ(table->GetSeat(0)->GetUserId(), static_cast<int>(testkit::GameTableEnv::kLocalUserId));
  EXPECT_EQ(table->GetSeat(1)->GetChairId(), 0);
  EXPECT_EQ(table->GetSeat(2)->GetChairId(), 1);
  EXPECT_EQ(table->GetPlayerByChairId(0), table->GetSeat(1));
  EXPECT_EQ(table->GetPlayerByChairId(255), nullptr);
  EXPECT_EQ(table->GetPlayerById(8002), table->GetSeat(2));
  // The local player, not playing, asked to be ready on entering.
  EXPECT_GE(env.CountSent(MSG_TABLE_READY_REQUEST::kOpcode), 1u);
  EXPECT_EQ(table->GetTop()->GetBaseScoreText(), std::to_string(env.seating().baseScore));
}

// The other seats have their count of 17 at once, while the local hand fills over time. At 0.85 s
// for 17 cards one falls about every 0.05 s, so some ten are there after half a second; the bounds
// of 5 and 17 leave room for frame timing.
TEST_F(LordGameTest, DealsTheLocalCardsOneByOne) {
  Seat();
  Deal(255);
  EXPECT_EQ(local->GetHandCards().size(), 0u);
  EXPECT_EQ(table->GetSeat(1)->GetCardCount(), 17);
  env.Advance(0.5);
  EXPECT_GT(local->GetHandCards().size(), 5u);
  EXPECT_LT(local->GetHandCards().size(), 17u);
  env.Advance(0.5);
  EXPECT_EQ(local->GetHandCards().size(), 17u);
  // Nothing may stay queued, or a later hand would receive cards of this one.
  EXPECT_EQ(table->PendingDeal(), 0u);
  // Nobody calls first: no turn starts.
  for (int view = 0; view < 3; ++view) EXPECT_FALSE(table->GetSeat(view)->GetClock()->isVisible()) << view;
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  // A deal puts the multiple back to 1, not 0, before any call has raised it.
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "1倍");
}

// Chair 0's turn hangs on the end of the deal animation, so the buttons are missing right after
// the message and there once the 0.85 s have passed. Phase 1 is the call, as against 16, the grab.
TEST_F(LordGameTest, TheLocalFirstCallerOnChairZeroWaitsForTheDeal) {
  Seat(0);
  Deal(0);
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  env.Advance(1.0);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_EQ(local->GetCallButtons()->GetPhase(), 1);
}

// Chair 2 (view 1) starts at once and would be started again when the last card falls. Its answer
// arrives before that, so the second start must be dropped; otherwise its sign would vanish and
// two clocks would run.
TEST_F(LordGameTest, ARemoteFirstCallerStartsAtOnceAndItsCallDuringTheDealStands) {
  Seat(1);
  Deal(ChairOf(1));
  CLordPlayer* first = table->GetSeat(1);
  EXPECT_TRUE(first->GetClock()->isVisible());
  // It calls during the deal; the end of the deal must not undo its call.
  MSG_LORD_CALL call;
  call.phase = 1;
  call.multiple = 1;
  call.chair = ChairOf(1);
  call.called = true;
  // The answer moves the hand on to phase 16, with chair (1 + 2) % 3 = 0 next; that turn must
  // still stand after the deal.
  call.nextPhase = 16;
  call.nextChair = ChairOf(2);
  Send(call);
  env.Advance(1.0);
  ASSERT_NE(first->GetCallSign(), nullptr);
  EXPECT_EQ(first->GetCallSign()->getTextureSource(), "game/Lord/tip/call_lord.png");
  EXPECT_FALSE(first->GetClock()->isVisible());
  EXPECT_TRUE(table->GetSeat(2)->GetClock()->isVisible());
  EXPECT_EQ(local->GetCallButtons(), nullptr);
}

// The same rule for the local seat: an answer that arrives 0.3 s into the deal counts as given, so
// the end of the deal brings no buttons back and leaves the sign in place.
TEST_F(LordGameTest, ALocalFirstCallWhileDealingIsNotAskedAgain) {
  Seat(1);
  Deal(1);
  env.Advance(0.3);
  // The server moved on (the local player's turn timed out on its side).
  MSG_LORD_CALL call;
  call.phase = 1;
  call.chair = 1;
  call.called = false;
  call.nextPhase = 1;
  call.nextChair = ChairOf(1);
  Send(call);
  env.Advance(1.0);
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  EXPECT_NE(local->GetCallSign(), nullptr);
}

// The first caller's turn goes by its chair, whoever sits there: chair 0's starts
// only when the deal animation has ended, chair 1's and chair 2's at once and again
// at the end.
class LordFirstCallerTest : public LordGameTest,
                            public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Runs one pair of local chair and first caller. The seat is looked up by chair, so the same body
// covers a local caller and a remote one; only the buttons depend on which it is.
TEST_P(LordFirstCallerTest, TheTurnStartsByTheCallersChair) {
  const int localChair = std::get<0>(GetParam());
  const int first = std::get<1>(GetParam());
  Seat(localChair);
  CLordPlayer* caller = table->GetPlayerByChairId(first);
  ASSERT_NE(caller, nullptr);
  const bool isLocal = caller == local;
  // Only the chair number counts: with the local player on chair 2, a first caller on chair 0 sits
  // at view 1 and still waits for the deal.
  const bool atOnce = first != 0;
  Deal(first);
  EXPECT_EQ(caller->GetClock()->isVisible(), atOnce);
  // The clock shows at any caller's seat, the buttons only at the local one, so both conditions
  // are needed here.
  EXPECT_EQ(local->GetCallButtons() != nullptr, isLocal && atOnce);
  env.Advance(1.0);  // the deal (17 cards, 0.85 s) is over
  for (int view = 0; view < 3; ++view) {
    CLordPlayer* seat = table->GetSeat(view);
    EXPECT_EQ(seat->GetClock()->isVisible(), seat == caller) << view;
  }
  // Started (again) when the last card was dealt, moments ago.
  EXPECT_GT(caller->GetClock()->Left(), 14.5f);
  if (isLocal) {
    ASSERT_NE(local->GetCallButtons(), nullptr);
    EXPECT_EQ(local->GetCallButtons()->GetPhase(), 1);
  } else {
    EXPECT_EQ(local->GetCallButtons(), nullptr);
  }
}

// Nine pairs, three of which make the local player the first caller.
INSTANTIATE_TEST_SUITE_P(EveryChairAndCaller, LordFirstCallerTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2)));

// Chair 0's call is still waiting for the end of the deal when play starts. The start must cancel
// it, yet the hand must still come to its 17 cards; the bottom cards go to the lord at view 1, so
// the local hand does not grow to 20.
TEST_F(LordGameTest, APlayStartedDuringTheDealAsksNoCall) {
  Seat(0);
  Deal(0);
  env.Advance(0.3);
  MSG_LORD_GAMESTART start;
  start.lordChair = ChairOf(1);
  start.bottomCards = Bytes({0x31, 0x41, 0xE0});
  Send(start);
  env.Advance(1.0);
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  EXPECT_FALSE(local->GetClock()->isVisible());
  EXPECT_EQ(local->GetHandCards().size(), 17u);
}

// A refused grab from view 2 touches four things at once: the sign at that seat, a voice, the
// multiple and the turn, which goes to the local player. The sign and the voice follow call.phase,
// the new buttons call.nextPhase.
TEST_F(LordGameTest, CallsShowSignsPlayVoicesAndMoveTheTurn) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_CALL call;
  call.phase = 16;
  call.multiple = 4;
  call.chair = ChairOf(2);
  call.called = false;
  call.nextPhase = 16;
  call.nextChair = 1;
  Send(call);
  EXPECT_EQ(table->GetSeat(2)->GetCallSign()->getTextureSource(), "game/Lord/tip/grab_pass.png");
  EXPECT_EQ(EffectsOf("GameSound/lord/male/NoGrabLord.mp3"), 1u);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_EQ(local->GetCallButtons()->GetPhase(), 16);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "4倍");
  // A chair without a seat view (nobody, or out of range) is skipped; the rest of
  // the call still applies.
  call.chair = 255;
  // Speaker and next seat are both nobody here, so the multiple is the one visible effect left to
  // check.
  call.nextChair = 255;
  call.multiple = 8;
  Send(call);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "8倍");
  call.chair = 7;
  // Speaker out of range but a real next chair: the two are looked up separately, and a bad
  // speaker must not stop the turn.
  call.nextChair = ChairOf(1);
  call.multiple = 16;
  Send(call);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "16倍");
  EXPECT_TRUE(table->GetSeat(1)->GetClock()->isVisible());
}

// A start, a play or a shown hand naming a chair without a seat view skips that
// chair; the rest of the message applies and the turn goes on.
TEST_F(LordGameTest, AChairWithoutASeatIsSkippedAndTheRestOfTheMessageApplies) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  // No seat has chair 7, so nobody takes the bottom cards: the local hand stays at 17, while the
  // top bar still shows them and the hand can be played from.
  MSG_LORD_GAMESTART start = StartOf(7);
  Send(start);
  EXPECT_EQ(table->GetTop()->GetDeepCard(2)->GetCard(), 0xE0);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "2倍");
  ASSERT_NE(table->GetMission(), nullptr);
  EXPECT_TRUE(local->IsHandEnabled());
  EXPECT_EQ(local->GetHandCards().size(), 17u);
  MSG_LORD_PUSHCARD play;
  // The cards of an unseated player are dropped, but the multiple and the turn of chair 1 still
  // count.
  play.chair = 254;
  play.cards = Bytes({0x52, 0x53});
  play.nextChair = 1;
  play.multiple = 4;
  Send(play);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "4倍");
  ASSERT_NE(local->GetPushButtons(), nullptr);
  EXPECT_TRUE(local->GetClock()->isVisible());
  MSG_LORD_SHOWCARD show;
  // Index 3 is one past the last chair of a three-player table; the entry for view 1 in the same
  // message must still be shown.
  show.cardsByChair[3] = Bytes({0x60});
  show.cardsByChair[ChairOf(1)] = Bytes({0x70, 0x71});
  Send(show);
  // Shown hands appear about a second after the message, so the check waits a little longer.
  env.Advance(1.1);
  EXPECT_EQ(table->GetSeat(1)->GetPushCards().size(), 2u);
}

// The local player is the lord here: the three bottom cards bring the hand from 17 to 20, and the
// lord has the first play, with nothing to beat.
TEST_F(LordGameTest, GameStartGivesTheLordTheBottomCardsAndTheLead) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_GAMESTART start = StartOf(1);
  Send(start);
  EXPECT_EQ(local->GetHandCards().size(), 20u);
  EXPECT_NE(local->GetLordMark(), nullptr);
  ASSERT_NE(local->GetPushButtons(), nullptr);
  EXPECT_TRUE(local->Leads());
  EXPECT_TRUE(local->IsHandEnabled());
  EXPECT_EQ(table->GetTop()->GetDeepCard(2)->GetCard(), 0xE0);
  EXPECT_NE(table->GetTop()->GetBadge(), nullptr);
  ASSERT_NE(table->GetMission(), nullptr);
  EXPECT_EQ(table->GetMission()->GetTitle(), "游戏中出三张 X 3倍");
  // A second start with a bottom of two cards is refused whole.
  start.bottomCards = Bytes({0x31, 0x41});
  // The new multiple is a marker: if any part of the refused message were applied, the bar would
  // read 9 instead of 2.
  start.multiple = 9;
  Send(start);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "2倍");
}

// Follows one pair round the table: the player's count falls from 17 to 15, and the next seat gets
// its turn as a follower whose hint helper already knows that a pair has to be beaten.
TEST_F(LordGameTest, PlaysPassesAndTurns) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_PUSHCARD play;
  play.newTrick = true;
  play.chair = ChairOf(2);
  play.nextChair = 1;
  play.multiple = 2;
  play.cards = Bytes({0x52, 0x53});
  Send(play);
  EXPECT_EQ(table->GetSeat(2)->GetPushCards().size(), 2u);
  EXPECT_EQ(table->GetSeat(2)->GetCardCount(), 15);
  EXPECT_EQ(EffectsOf("GameSound/lord/male/dui5.mp3"), 1u);
  ASSERT_NE(local->GetPushButtons(), nullptr);
  EXPECT_FALSE(local->Leads());
  EXPECT_EQ(local->GetTipHelp()->GetLastType(), LORD_CT_PAIR);
  // A pass: the pass sign and voice; 255 starts nobody's turn.
  MSG_LORD_PUSHCARD pass;
  pass.chair = ChairOf(1);
  pass.nextChair = 255;
  pass.multiple = 2;
  Send(pass);
  EXPECT_NE(table->GetSeat(1)->GetPassSign(), nullptr);
  EXPECT_EQ(EffectsOf("GameSound/lord/male/Pass.mp3"), 1u);
  EXPECT_FALSE(table->GetSeat(1)->GetClock()->isVisible());
  // A play with a byte that is no card is refused whole.
  play.chair = ChairOf(1);
  // The rank half of 0xF3 is 15, above the jokers' 14. One bad byte spoils the whole play, though
  // 0x52 beside it is a real card.
  play.cards = Bytes({0x52, 0xF3});
  // Another marker value: the bar must stay at 2 and no cards may be laid down.
  play.multiple = 64;
  Send(play);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "2倍");
  EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty());
}

// A bomb adds two sounds, the effect and the voice, and one armature as a direct child of the
// table, which is why the children are counted by type. The armature goes away by itself after one
// loop; left behind, one would pile up with each bomb.
TEST_F(LordGameTest, ABombShowsItsArmatureAndItsSounds) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_PUSHCARD bomb;
  bomb.chair = ChairOf(1);
  bomb.nextChair = ChairOf(2);
  bomb.cards = Bytes({0x60, 0x61, 0x62, 0x63});
  Send(bomb);
  EXPECT_EQ(EffectsOf("GameSound/lord/effect/zhaEff.mp3"), 1u);
  EXPECT_EQ(EffectsOf("GameSound/lord/male/zha.mp3"), 1u);
  int armatures = 0;
  for (engine::Node* child : table->getChildren())
    armatures += dynamic_cast<engine::Armature*>(child) != nullptr;
  EXPECT_EQ(armatures, 1);
  env.Advance(1.5);  // one loop of the effect
  armatures = 0;
  for (engine::Node* child : table->getChildren())
    armatures += dynamic_cast<engine::Armature*>(child) != nullptr;
  EXPECT_EQ(armatures, 0);
}

// Sends one play of each kind with no deal before it. The table does not compare a play with the
// one before: the pair of rank 5 follows a joker and still gets its voice. Singles and pairs are
// voiced by rank (0x52 gives 5 and dui5), the longer kinds by a single name each.
TEST_F(LordGameTest, EveryPlayTypeHasItsVoiceAndTheBigOnesTheirEffect) {
  Seat(1);
  const struct {
    std::string cards;
    const char* voice;
    const char* effect;
  } cases[] = {
      {Bytes({0x52}), "5", nullptr},
      {Bytes({0xE1}), "141", nullptr},
      {Bytes({0x52, 0x53}), "dui5", nullptr},
      {Bytes({0x50, 0x51, 0x52}), "sange", nullptr},
      {Bytes({0x50, 0x51, 0x52, 0x10}), "sandaiyi", nullptr},
      {Bytes({0x50, 0x51, 0x52, 0x10, 0x11}), "sandaier", nullptr},
      {Bytes({0x10, 0x20, 0x30, 0x40, 0x50}), "danshun", nullptr},
      {Bytes({0x10, 0x11, 0x20, 0x21, 0x30, 0x31}), "duilian", nullptr},
      {Bytes({0x50, 0x51, 0x52, 0x60, 0x61, 0x62}), "plane", "planeEff"},
      {Bytes({0x50, 0x51, 0x52, 0x60, 0x61, 0x62, 0x10, 0x20}), "plane", "planeEff"},
      {Bytes({0x50, 0x51, 0x52, 0x53, 0x10, 0x20}), "sidaier", nullptr},
      {Bytes({0x60, 0x61, 0x62, 0x63}), "zha", "zhaEff"},
      {Bytes({0xE0, 0xE1}), "huojian", "huojianEff"},
  };
  for (const auto& c : cases) {
    // The recorder keeps adding, and the two plane cases share a voice; without clearing, the
    // second would count 2.
    engine::AudioEngine::getInstance()->clearCalls();
    MSG_LORD_PUSHCARD play;
    play.chair = ChairOf(1);
    play.nextChair = 255;
    play.cards = c.cards;
    Send(play);
    EXPECT_EQ(EffectsOf(std::string("GameSound/lord/male/") + c.voice + ".mp3"), 1u) << c.voice;
    const size_t effects = engine::AudioEngine::getInstance()->callsOf("playEffect").size();
    // The total is checked as well as the paths, so that a stray extra sound fails the case: one
    // voice alone, or a voice and an effect.
    EXPECT_EQ(effects, c.effect != nullptr ? 2u : 1u) << c.voice;
    if (c.effect != nullptr) {
      EXPECT_EQ(EffectsOf(std::string("GameSound/lord/effect/") + c.effect + ".mp3"), 1u) << c.voice;
    }
  }
}

// The message may hold the local player's own cards; they are skipped, since that hand is already
// on the table. The delay lies between 0.9 s, when nothing shows, and 1.1 s.
TEST_F(LordGameTest, ShowCardNeverShowsTheLocalCardsAndAResetCancelsIt) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_SHOWCARD show;
  show.cardsByChair[1] = Bytes({0x10, 0x11});
  show.cardsByChair[ChairOf(1)] = Bytes({0x70, 0x71, 0x72});
  Send(show);
  env.Advance(0.9);
  EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty());
  env.Advance(0.2);
  EXPECT_EQ(table->GetSeat(1)->GetPushCards().size(), 3u);
  EXPECT_TRUE(local->GetPushCards().empty());
  // Shown again, then a new deal before the timer: the old cards never come.
  Send(show);
  // Half a second before the deal and one after it make 1.5 s, past the delay, so a timer that
  // survived the deal would have laid the old cards down by now.
  env.Advance(0.5);
  Deal(255);
  env.Advance(1.0);
  EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty());
  EXPECT_FALSE(table->HasPendingShowCards());
}

// Whatever resets the table (a new deal, continue, the framework's reset), the
// others' cards pending to be shown and the local player's pending automatic pass
// never reach the next hand.
TEST_F(LordGameTest, EveryResetCancelsTheHandsTimers) {
  Seat(1);
  const struct {
    const char* reset;
    // The cases capture the fixture by reference and run later in the loop, each on a fresh hand
    // with both timers set.
    std::function<void()> run;
  } cases[] = {{"a new deal", [&] { Deal(255); }},
               {"continue", [&] { table->ResetGame(); }},
               {"the framework's reset", [&] { table->OnEventResetGame(); }}};
  for (const auto& c : cases) {
    Deal(255);
    env.Advance(1.0);
    MSG_LORD_SHOWCARD show;
    show.cardsByChair[ChairOf(1)] = Bytes({0x70, 0x71, 0x72});
    Send(show);
    MSG_LORD_PUSHCARD rocket;
    rocket.chair = ChairOf(2);
    rocket.nextChair = 1;
    // This flag starts the local player's automatic pass, the second timer a reset has to stop.
    rocket.nextCannotBeat = true;
    rocket.cards = Bytes({0xE0, 0xE1});
    Send(rocket);
    ASSERT_NE(local->GetNoBigPrompt(), nullptr) << c.reset;
    // The reset comes at 0.5 s, before either timer is due. The 2 s after it reach 2.5 s, past the
    // shown cards at about 1 s and the pass at 1.5 s.
    env.Advance(0.5);
    c.run();
    env.Advance(2.0);
    EXPECT_FALSE(table->HasPendingShowCards()) << c.reset;
    EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty()) << c.reset;
    EXPECT_EQ(local->GetNoBigPrompt(), nullptr) << c.reset;
    EXPECT_EQ(local->GetPassSign(), nullptr) << c.reset;
  }
}

TEST_F(LordGameTest, GameEndShowsThePanelWithTheLocalScore) {
  Seat(1);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_GAMEEND end;
  end.multiple = 6;
  // Scores go by chair, so the local player on chair 1 gets the 120. Read by view, the score would
  // be -60 and Win.mp3 would not play.
  end.scoreByChair.push_back(-60);
  end.scoreByChair.push_back(120);
  end.scoreByChair.push_back(-60);
  Send(end);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "6倍");
  ASSERT_NE(table->GetGameEnd(), nullptr);
  env.Advance(0.1);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
  EXPECT_EQ(EffectsOf("GameSound/lord/effect/Win.mp3"), 1u);
  // Change table: a new matching request and a cleared table.
  const size_t matches = env.CountSent(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode);
  table->GetGameEnd()->OnChangeTableClick();
  EXPECT_TRUE(
      env.PumpUntil([&] { return env.CountSent(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode) > matches; }));
  EXPECT_EQ(table->GetGameEnd(), nullptr);
}

// Seated with scene category 9, the table shows no result panel, but the spring armature still
// runs; a spring value of 2 picks the movement fanchuntian.
TEST_F(LordGameTest, GameEndInAMatchSceneShowsNoPanelButTheSpring) {
  Seat(1, 9);
  Deal(255);
  env.Advance(1.0);
  MSG_LORD_GAMEEND end;
  for (int score : {10, -20, 10}) end.scoreByChair.push_back(score);
  end.spring = 2;
  Send(end);
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  bool spring = false;
  for (engine::Node* child : table->getChildren()) {
    if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
      spring = armature->getAnimation()->getCurrentMovementID() == "fanchuntian";
    }
  }
  EXPECT_TRUE(spring);
}

// Stage 0 stands for no hand to restore. 999 and 77 are values the table would not show by itself,
// so either of them appearing means that the state was applied.
TEST_F(LordGameTest, ReconnectAtStageZeroChangesNothing) {
  Seat(1);
  MSG_LORD_RECONNECT state;
  state.stage = 0;
  state.baseScore = 999;
  state.multiple = 77;
  Send(state);
  EXPECT_EQ(table->GetTop()->GetBaseScoreText(), std::to_string(env.seating().baseScore));
  EXPECT_NE(table->GetTop()->GetMultipleText(), "77倍");
}

// Everything a returning player sees comes from this one message. The lists and counts go by
// chair, while the checks go by view: with the local player on chair 1, view 1 is chair 2 and view
// 2 is chair 0.
TEST_F(LordGameTest, ReconnectWhilePlayingRestoresHandsLordMissionAndTurn) {
  Seat(1);
  MSG_LORD_RECONNECT state;
  state.stage = 3;
  state.baseScore = 50;
  state.lordChair = ChairOf(2);
  state.autoByChair.push_back(false);
  state.autoByChair.push_back(true);
  state.autoByChair.push_back(false);
  // One byte per chair, filled by index: chair 0 gets 20, chair 1 gets 17 and chair 2 gets 9.
  std::string counts(3, '\0');
  counts[1] = 17;
  counts[ChairOf(1)] = 9;
  counts[ChairOf(2)] = 20;
  state.cardCountByChair = counts;
  state.cards = kHand;
  // Together with lastCards this makes the local player a follower who has to beat the pair of
  // rank 9 laid by view 2.
  state.nextLeads = false;
  state.lastCards = Bytes({0x92, 0x93});
  state.lastChair = ChairOf(2);
  state.nextChair = 1;
  state.bottomCards = Bytes({0x31, 0x41, 0xE0});
  state.multiple = 4;
  state.missionType = 9;
  state.missionMultiple = 2;
  state.missionState = 2;
  Send(state);
  EXPECT_EQ(table->GetTop()->GetBaseScoreText(), "50");
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "4倍");
  EXPECT_EQ(local->GetHandCards().size(), 17u);
  EXPECT_EQ(table->GetSeat(1)->GetCardCount(), 9);
  EXPECT_EQ(table->GetSeat(2)->GetCardCount(), 20);
  EXPECT_TRUE(local->IsAuto());
  EXPECT_NE(table->GetSeat(2)->GetLordMark(), nullptr);
  EXPECT_EQ(table->GetSeat(2)->GetPushCards().size(), 2u);
  ASSERT_NE(local->GetPushButtons(), nullptr);
  // The last play is the one to beat: no pair is higher, so the three 2s give one.
  Cards hint;
  ASSERT_TRUE(local->GetTipHelp()->Tip(hint));
  EXPECT_EQ(hint, (Cards{0xD2, 0xD1}));  // the first two of the three 2s, in hand order
  // The finished mission stands 140 s right of its place and opens into it.
  ASSERT_NE(table->GetMission(), nullptr);
  EXPECT_TRUE(table->GetMission()->IsStampShown());
  env.Advance(1.1);
  const float s = 1.0f;
  EXPECT_FLOAT_EQ(table->GetMission()->getPositionX(), 1024 - 220 * s);
}

// Three queued events meet: cards still falling, chair 0's waiting first call and the restored
// state. The state must win, or the leftover cards of the old deal would be added to the restored
// hand.
TEST_F(LordGameTest, AReconnectDuringTheDealKeepsTheRestoredHand) {
  Seat(0);
  Deal(0);
  env.Advance(0.3);
  MSG_LORD_RECONNECT state;
  state.stage = 1;
  // The byte 0x11 is 17, once for each chair. The local hand is built from the cards field all the
  // same, so it ends with three cards.
  state.cardCountByChair = std::string(3, '\x11');
  state.cards = Bytes({0x10, 0x21, 0x32});
  state.nextChair = ChairOf(1);
  state.nextPhase = 1;
  Send(state);
  env.Advance(1.0);
  // Sent lowest first, held highest first.
  EXPECT_EQ(local->GetHandCards(), (Cards{0x32, 0x21, 0x10}));
  EXPECT_EQ(table->PendingDeal(), 0u);
  // The turn is the restored one, not the deal's first call.
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  EXPECT_TRUE(table->GetSeat(1)->GetClock()->isVisible());
}

// The file is picked by the phrase's id and the speaker's sex, so id 9 from a male player gives
// male/9.mp3.
TEST_F(LordGameTest, PhrasesPlayTheirVoiceByTheSpeakersSex) {
  Seat(1);
  MSG_TABLE_PHRASE_NOTIFY phrase;
  phrase.userId = 8001;
  phrase.phraseId = 9;
  phrase.text = "大清早的，鸡都还没叫，慌什么嘛！";
  Send(phrase);
  EXPECT_EQ(EffectsOf("GameSound/PuTongHuaPhrase/poker/male/9.mp3"), 1u);
}

// The unknown user id must be passed over without harm to the table; the second message shows that
// the next valid notification still takes effect.
TEST_F(LordGameTest, AReadyNotificationForNobodyIsIgnored) {
  Seat(1);
  MSG_TABLE_READY_NOTIFY ready;
  ready.userId = 123456;
  Send(ready);
  ready.userId = 8001;
  Send(ready);
  EXPECT_NE(table->GetSeat(1)->GetReadyMark(), nullptr);
}

}  // namespace
