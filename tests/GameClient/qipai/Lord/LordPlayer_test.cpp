/*
 * Tests the three seats of the table without a table or server: calls, plays, clocks, hints and
 * touches. The fixture builds the seats, ties them to the local one and replaces the network with
 * a recorder, so a test drives a seat by the methods the table would call and then reads the nodes
 * it shows and the requests it sent. A play by another seat is recorded in the local player's hint
 * helper, which is why the other seat must play before the local turn starts. Requests only ask:
 * the hand changes when PushCard is called.
 */
#include "LordPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "GameEngine/ITablePlayer.h"
#include "Lord/lord_messages.h"
#include "LordButtons.h"
#include "SeatClock.h"
#include "ServicesTestEnv.h"
#include "ClimbSeatText.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "testkit/FakeTablePlayer.h"

namespace {

typedef testkit::FakeTablePlayer FakePlayer;

typedef std::vector<uint8_t> Cards;

// Lowest card first, while the hand's sprites stand highest first: 0xE1 is sprite 0, the three
// cards of rank 0xD are 1 to 3, and 0x10 is sprite 16.
const Cards kHand = {0x10, 0x11, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                     0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xD1, 0xD2, 0xE1};

// A copy of what matters in one request. An empty cards string on a play request is a pass; flag
// holds the answer of a call or automatic-play request.
struct Sent {
  uint32_t opcode;
  std::string cards;
  bool flag;
};

// Builds the whole set of seats for each test, with user ids 7001 to 7003 at views 0 to 2.
class LordPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = engine::test::runScene();
    for (int view = 0; view < 3; ++view) {
      seats[view] = CLordPlayer::create(view);
      scene->addChild(seats[view]);
    }
    local = static_cast<CLordPlayer0*>(seats[0]);
    // The link lets a seat hand its plays to the local hint helper; the local seat gets it too.
    for (CLordPlayer* seat : seats) seat->SetLocalSeat(local);
    // Stands in for the network. The fields are copied out at once because the message is only
    // passed by reference; each cast matches one kind of request and leaves the defaults
    // otherwise.
    local->SetSender([this](tproto::MessageWithOpcode& message) {
      Sent sent{static_cast<uint32_t>(message.GetOpcode()), "", false};
      if (auto* push = dynamic_cast<trelon::MSG_LORD_PUSHCARD_REQUEST*>(&message))
        sent.cards = push->cards.Get();
      if (auto* call = dynamic_cast<trelon::MSG_LORD_CALL_REQUEST*>(&message)) sent.flag = call->call;
      if (auto* autoOff = dynamic_cast<trelon::MSG_LORD_AUTO_REQUEST*>(&message)) sent.flag = autoOff->on;
      sent_.push_back(sent);
    });
    for (int view = 0; view < 3; ++view) {
      players[view].reset(new FakePlayer(7001 + view, view, view, view == 0 ? "玩家甲" : "对手"));
      seats[view]->OnUserEnter(players[view].get());
    }
  }
  // A picture or sound missing from the resources fails the test here, even when no check in its
  // body looked at it.
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }

  static void Advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  // The local player's turn to follow `last`, played by view 1.
  void FollowTurn(const Cards& last, bool cannotBeat = false) {
    // The order matters: the hand first, then the start of play, then view 1's play so that there
    // is something to beat, and last the local turn that reads it.
    local->SetHandCard(kHand, 17);
    local->OnGameStart();
    seats[1]->PushCard(last, static_cast<int>(last.size()), false, true);
    local->OnNextPushCard(false, cannotBeat);
  }
  std::vector<Sent> SentOf(uint32_t opcode) const {
    std::vector<Sent> out;
    for (const Sent& s : sent_) {
      if (s.opcode == opcode) out.push_back(s);
    }
    return out;
  }
  // Counts sprites directly under the node, so a picture drawn by a button is not included.
  size_t Children(engine::Node* node, const std::string& picture) const {
    size_t n = 0;
    for (engine::Node* child : node->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite != nullptr && sprite->getTextureSource() == picture) ++n;
    }
    return n;
  }

  ServicesTestEnv env;
  engine::Scene* scene = nullptr;
  // The scene owns the seats as its children, so these are plain pointers; the players belong to
  // the fixture.
  CLordPlayer* seats[3] = {nullptr, nullptr, nullptr};
  CLordPlayer0* local = nullptr;
  std::unique_ptr<FakePlayer> players[3];
  std::vector<Sent> sent_;
};

// SetUp has already seated a player at view 1, so both entries here replace one that is showing.
// Each picture and the single name label must be there once, not once per entry. The vip player
// gets the gold ground and a red name; leaving puts back chair -1, an empty name and the male
// default.
TEST_F(LordPlayerTest, EnteringAViewThatShowsAPlayerReplacesItsHead) {
  EXPECT_EQ(Children(seats[1], "game/Lord/head_bk_1.png"), 1u);
  FakePlayer again(7002, 1, 1, "对手");
  again.vip = 3;
  seats[1]->OnUserEnter(&again);
  seats[1]->OnUserEnter(&again);
  EXPECT_EQ(Children(seats[1], "game/Lord/head_bk_1.png"), 1u);
  EXPECT_EQ(Children(seats[1], "game/Lord/goldground.png"), 1u);
  EXPECT_EQ(Children(seats[1], "game/Lord/clock.png"), 1u);
  size_t names = 0;
  for (engine::Node* child : seats[1]->getChildren())
    names += dynamic_cast<engine::LabelTTF*>(child) != nullptr;
  EXPECT_EQ(names, 1u);
  EXPECT_EQ(seats[1]->GetNameLabel()->getColor(), engine::Color3B(255, 0, 0));
  seats[1]->OnUserLeave();
  EXPECT_EQ(Children(seats[1], "game/Lord/head_bk_1.png"), 0u);
  EXPECT_EQ(seats[1]->GetChairId(), -1);
  EXPECT_TRUE(seats[1]->IsMale());
  EXPECT_EQ(seats[1]->GetNickName(), "");
}

// Seating: the head goes in over its background, and the coin shows beside the
// gold only: a match score or a card-and-board score stands alone.
TEST_F(LordPlayerTest, TheHeadLiesOverItsBackgroundAndTheCoinShowsBesideTheGoldOnly) {
  struct Case {
    int showType;
    const char* shown;
    bool coin;
  } cases[] = {{0, "321", true}, {1, "654", false}, {2, "987", false}};
  // The seat is filled by SetUp and has to be empty before the seating is observed.
  seats[1]->OnUserLeave();
  for (const Case& c : cases) {
    const climbseat::Seating seating = climbseat::SeatOfShowType(seats[1], c.showType);
    EXPECT_FALSE(seating.headUnderBack) << c.showType;
    EXPECT_EQ(seating.coin, c.coin) << c.showType;
    EXPECT_EQ(seating.shown, c.shown) << c.showType;
  }
}

// The server may repeat a state, so setting a mark that is already shown must not add a second
// sprite.
TEST_F(LordPlayerTest, MarksAreShownOnce) {
  seats[2]->SetIsReady(true);
  seats[2]->SetIsReady(true);
  seats[2]->SetIsLord(true);
  seats[2]->SetIsLord(true);
  EXPECT_EQ(Children(seats[2], "game/Lord/head_ok.png"), 1u);
  EXPECT_EQ(Children(seats[2], "game/Lord/head_lord.png"), 1u);
  seats[2]->Reset();
  EXPECT_EQ(seats[2]->GetLordMark(), nullptr);
}

// The turn lasts 15 s. At 10.9 s nothing moves or sounds; at 11.1 s the shake and the first tick
// have begun, and by 15.1 s there have been three ticks.
TEST_F(LordPlayerTest, TheClockShakesAndTicksOverTheLastThreeSeconds) {
  seats[1]->OnNextCall(1);
  EXPECT_TRUE(seats[1]->GetClock()->isVisible());
  // Clears what was played so far, so that the counts below are ticks alone.
  engine::AudioEngine::getInstance()->clearCalls();
  Advance(10.9);
  EXPECT_EQ(engine::AudioEngine::getInstance()->callsOf("playEffect").size(), 0u);
  EXPECT_EQ(seats[1]->GetClock()->getNumberOfRunningActions(), 0u);
  Advance(0.2);
  EXPECT_EQ(seats[1]->GetClock()->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(engine::AudioEngine::getInstance()->callsOf("playEffect").size(), 1u);
  Advance(4.0);
  auto ticks = engine::AudioEngine::getInstance()->callsOf("playEffect");
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0].path, "GameSound/lord/effect/last3s.mp3");
  // At 0 the clock stands upright and stays until cleaned.
  EXPECT_EQ(seats[1]->GetClock()->Left(), 0);
  EXPECT_EQ(seats[1]->GetClock()->Digits(), "00");
  EXPECT_EQ(seats[1]->GetClock()->getRotation(), 0);
  EXPECT_TRUE(seats[1]->GetClock()->isVisible());
  seats[1]->OnUserCall(true, 1);
  EXPECT_FALSE(seats[1]->GetClock()->isVisible());
  EXPECT_EQ(seats[1]->GetCallSign()->getTextureSource(), "game/Lord/tip/call_lord.png");
}

// The same seat is used throughout, so each sign replaces the one before. Phase 3 has no sign, and
// the null result also shows that the previous one was taken away.
TEST_F(LordPlayerTest, CallSignsByPhase) {
  struct Case {
    bool called;
    int phase;
    const char* sign;
  } cases[] = {{true, 1, "game/Lord/tip/call_lord.png"},
               {false, 1, "game/Lord/tip/call_pass.png"},
               {true, 16, "game/Lord/tip/grab_lord.png"},
               {false, 16, "game/Lord/tip/grab_pass.png"},
               {true, 3, nullptr}};
  for (const Case& c : cases) {
    seats[2]->OnUserCall(c.called, c.phase);
    if (c.sign == nullptr) {
      EXPECT_EQ(seats[2]->GetCallSign(), nullptr);
    } else {
      ASSERT_NE(seats[2]->GetCallSign(), nullptr);
      EXPECT_EQ(seats[2]->GetCallSign()->getTextureSource(), c.sign);
    }
  }
}

// One answer removes the row. Both phases send the same request, with true for the left button and
// false for the pass.
TEST_F(LordPlayerTest, CallButtonsSendTheAnswerAndGo) {
  local->OnNextCall(1);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  engine::test::tapNode(local->GetCallButtons()->GetButton(CLordCallBtn::BTN_CALL));
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  local->OnNextCall(16);
  engine::test::tapNode(local->GetCallButtons()->GetButton(CLordCallBtn::BTN_PASS));
  auto calls = SentOf(trelon::MSG_LORD_CALL_REQUEST::kOpcode);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].flag);
  EXPECT_FALSE(calls[1].flag);
}

TEST_F(LordPlayerTest, OtherSeatsCountTheirCardsAndRecordEveryPlay) {
  // The others' cards are unknown, so the list is empty and the count alone matters: 17 + 3 = 20,
  // then 18 after a pair.
  seats[1]->SetHandCard(Cards(), 17);
  seats[1]->AddHandCard(Cards(), 3);
  EXPECT_EQ(seats[1]->GetCardCount(), 20);
  const Cards pair = {0x52, 0x53};
  seats[1]->PushCard(pair, 2, false, true);
  EXPECT_EQ(seats[1]->GetCardCount(), 18);
  ASSERT_EQ(seats[1]->GetPushCards().size(), 2u);
  EXPECT_EQ(local->GetTipHelp()->GetLastType(), LORD_CT_PAIR);
  EXPECT_FLOAT_EQ(seats[1]->GetPushCards()[0]->getScale(), 0.5f);
  // View 1 lays its cards out leftwards from x = w - 55 * 0.5 - 20 - 170.
  EXPECT_FLOAT_EQ(seats[1]->GetPushCards()[0]->getPositionX(), 1024 - 27.5f - 20 - 170);
  // The first row lies at 528. With twelve cards the last one falls into the next row, 50 lower,
  // at 478.
  EXPECT_FLOAT_EQ(seats[1]->GetPushCards()[0]->getPositionY(), 768 - 240);
  // Showing the hand (not from the hand) keeps the count.
  seats[1]->PushCard(Cards(12, 0x60), 12, false, false);
  EXPECT_EQ(seats[1]->GetCardCount(), 18);
  EXPECT_FLOAT_EQ(seats[1]->GetPushCards()[11]->getPositionY(), 768 - 290);
}

// 0x10 and 0x11 only equal the rank of 0x12, so the first candidate is 0x20. A second click drops
// that selection and moves on to 0x30.
TEST_F(LordPlayerTest, TheHintCyclesAndSelectsTheCandidate) {
  FollowTurn({0x12});
  ASSERT_NE(local->GetPushButtons(), nullptr);
  local->OnTipBtnClick();
  EXPECT_EQ(local->GetSelectCards(), (Cards{0x20}));
  local->OnTipBtnClick();
  EXPECT_EQ(local->GetSelectCards(), (Cards{0x30}));
  EXPECT_TRUE(local->OnPushBtnClick());
  auto plays = SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].cards, std::string(1, '\x30'));
  // The cards stay in the hand until the server's play message.
  EXPECT_EQ(local->GetHandCards().size(), 17u);
  // This is what the server's message leads to: the card leaves the hand, 17 to 16, is laid down
  // at y 340, and the buttons go.
  local->PushCard({0x30}, 1, false, true);
  EXPECT_EQ(local->GetHandCards().size(), 16u);
  EXPECT_EQ(local->GetPushButtons(), nullptr);
  EXPECT_FLOAT_EQ(local->GetPushCards()[0]->getPositionY(), 340);
}

// Nothing beats both jokers, so the hint has no candidate and sends an empty play instead. MayPush
// turns false, which keeps a second request from following.
TEST_F(LordPlayerTest, TheHintButtonPassesWhenNothingBeatsTheLastPlay) {
  FollowTurn({0xE0, 0xE1});
  local->OnTipBtnClick();
  auto plays = SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].cards, "");
  EXPECT_FALSE(local->MayPush());
}

// The selection is checked before it is sent. 0x10 with 0x20 forms no play at all, while two cards
// of rank 0xD beat the pair of rank 9.
TEST_F(LordPlayerTest, ARefusedSelectionIsNeverSent) {
  FollowTurn({0x92, 0x93});
  local->SelectCards({0x10, 0x20});
  EXPECT_FALSE(local->OnPushBtnClick());
  local->UnSelectCard();
  local->SelectCards({0xD0, 0xD1});
  EXPECT_TRUE(local->OnPushBtnClick());
  // Leading: any valid play, but not an empty or invalid selection.
  local->OnNextPushCard(true, false);
  // A leader has to play, so passing is off, and there is no last play for a hint to beat.
  EXPECT_FALSE(local->GetPushButtons()->GetButton(CLordPushBtn::BTN_PASS)->isEnabled());
  EXPECT_FALSE(local->GetPushButtons()->GetButton(CLordPushBtn::BTN_TIP)->isEnabled());
  local->UnSelectCard();
  EXPECT_FALSE(local->OnPushBtnClick());
  local->SelectCards({0x10, 0x20});
  EXPECT_FALSE(local->OnPushBtnClick());
  EXPECT_EQ(SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode).size(), 1u);
  size_t prompts = Children(local, "game/Lord/cannotpush.png");
  // Three refusals, three prompts: the bad pair while following, then nothing selected and the bad
  // pair again while leading. Each removes itself after 1.5 s.
  EXPECT_EQ(prompts, 3u);
  Advance(1.5 + 1.0 / 30);
  EXPECT_EQ(Children(local, "game/Lord/cannotpush.png"), 0u);
}

// The pass is sent between 1.4 s and 1.6 s after the turn starts. Waiting 3 s more shows that the
// timer runs once and does not repeat.
TEST_F(LordPlayerTest, CannotBeatPassesOnce1Point5SecondsAfterThePrompt) {
  FollowTurn({0xE0, 0xE1}, true);
  EXPECT_FALSE(local->GetPushButtons()->isVisible());
  ASSERT_NE(local->GetNoBigPrompt(), nullptr);
  Advance(1.4);
  EXPECT_TRUE(SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode).empty());
  Advance(0.2);
  auto plays = SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].cards, "");
  EXPECT_NE(local->GetPassSign(), nullptr);
  Advance(3);
  EXPECT_EQ(SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode).size(), 1u);
}

TEST_F(LordPlayerTest, AResetCancelsThePendingAutomaticPass) {
  FollowTurn({0xE0, 0xE1}, true);
  Advance(1.0);
  // The reset comes at 1.0 s, before the pass is due at 1.5 s; the next two seconds go well past
  // that moment.
  local->Reset();
  EXPECT_EQ(local->GetNoBigPrompt(), nullptr);
  Advance(2.0);
  EXPECT_TRUE(SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode).empty());
  EXPECT_EQ(local->GetPassSign(), nullptr);
}

TEST_F(LordPlayerTest, TouchesSelectDragAndPlay) {
  FollowTurn({0x12});
  const CardRows::Sprites& hand = local->Hand().Sprites();
  // A tap toggles one card; a tap on it again toggles it back.
  const engine::Point low = hand[16]->getPosition();  // the lowest card, 0x10
  engine::test::tap(low);
  EXPECT_EQ(local->GetSelectCards(), (Cards{0x10}));
  // A selected card stands 150 * 0.15 = 22.5 higher, so the second tap follows it up.
  engine::test::tap(engine::Point(low.x, low.y + 22.5f));
  EXPECT_TRUE(local->GetSelectCards().empty());
  // Dragging the 2 up past 150 plays it.
  const engine::Point two = hand[1]->getPosition();
  engine::test::touchBegin(two);
  engine::test::touchMove(engine::Point(two.x, 300));
  engine::test::touchEnd(engine::Point(two.x, 300));
  auto plays = SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].cards.size(), 1u);
  // The three cards of rank 13 are equal in play, so only the rank is checked, not which of them
  // was sent.
  EXPECT_EQ(static_cast<uint8_t>(plays[0].cards[0]) >> 4, 13);
}

// Where the finger lets go decides, not how high it went: the card was at 300, but 140 is under
// the limit of 150, so it returns to the hand.
TEST_F(LordPlayerTest, DroppedLowTheDraggedCardsReturnWithoutARequest) {
  FollowTurn({0x12});
  const engine::Point two = local->Hand().Sprites()[1]->getPosition();
  engine::test::touchBegin(two);
  engine::test::touchMove(engine::Point(two.x, 300));
  engine::test::touchEnd(engine::Point(two.x, 140));
  EXPECT_TRUE(SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode).empty());
  EXPECT_EQ(local->Hand().Sprites().size(), 17u);
}

// Automatic play switched on in the middle of a drag ends the drag, puts the card back and clears
// the selection. The later release at 300 would otherwise have played it.
TEST_F(LordPlayerTest, AutomaticPlayShadesTheHandAndIgnoresTouches) {
  FollowTurn({0x12});
  const engine::Point two = local->Hand().Sprites()[1]->getPosition();
  engine::test::touchBegin(two);
  engine::test::touchMove(engine::Point(two.x, 300));
  ASSERT_TRUE(local->Hand().IsDragging());
  local->SetIsAuto(true);
  // Repeated on purpose: a second shade or button would outlive the single switch-off at the end.
  local->SetIsAuto(true);
  EXPECT_FALSE(local->Hand().IsDragging());
  EXPECT_EQ(local->Hand().Sprites().size(), 17u);
  EXPECT_TRUE(local->GetSelectCards().empty());
  EXPECT_FALSE(local->MayPush());
  EXPECT_EQ(Children(local, "game/Lord/btn/auto.png"), 0u);  // a button, not a sprite
  engine::test::touchEnd(engine::Point(two.x, 300));
  engine::test::tap(local->Hand().Sprites()[5]->getPosition());
  EXPECT_TRUE(local->GetSelectCards().empty());
  EXPECT_TRUE(SentOf(trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode).empty());
  engine::test::tapNode(local->GetAutoButton());
  auto requests = SentOf(trelon::MSG_LORD_AUTO_REQUEST::kOpcode);
  ASSERT_EQ(requests.size(), 1u);
  // Tapping the button asks for automatic play to end, so the flag sent is false.
  EXPECT_FALSE(requests[0].flag);
  local->SetIsAuto(false);
  EXPECT_EQ(local->GetAutoShade(), nullptr);
  EXPECT_EQ(local->GetAutoButton(), nullptr);
}

// The callback receives the view, so one handler can serve all the seats.
TEST_F(LordPlayerTest, HeadClicksReportTheView) {
  std::vector<int> clicks;
  for (CLordPlayer* seat : seats) seat->SetClickHeadCallback([&](int view) { clicks.push_back(view); });
  engine::test::tap(seats[2]->GetHeadBKPos());
  engine::test::tap(seats[0]->GetHeadBKPos());
  EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
}

}  // namespace
