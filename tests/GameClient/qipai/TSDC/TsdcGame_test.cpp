// The Tangshan table's handling of each server message, at a real table seated
// through the loopback server (the local player on chair 1: views 0..3 show chairs
// 1, 2, 3, 0).
#include "TsdcGame.h"

#include <gtest/gtest.h>

#include <string>

#include "GameEngine/ITablePlayer.h"
#include "SeatClock.h"
#include "TSDC/tsdc_messages.h"
#include "TsdcButtons.h"
#include "TsdcGameEnd.h"
#include "TsdcPlayer.h"
#include "TsdcTipHelp.h"
#include "TsdcTop.h"
#include "UI/Button.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"
#include "engine/extensions.h"
#include "testkit/GameTableEnv.h"

namespace {

using namespace trelon;
using namespace TSDC;
// One byte per card. Hands, candidates and CTipHelp::m_chuCards compare directly with it, while
// message fields need Bytes() first.
typedef std::vector<uint8_t> Cards;

// The value goes in the high four bits and the suit in the low ones: Card(12, 3) is 192 | 3, or
// 0xC3. Suits 0 and 2 are red, 1 and 3 black. A value above 15 would lose its top bits in the
// cast.
uint8_t Card(int value, int suit) { return static_cast<uint8_t>(value << 4 | suit); }

// Message lists are strings used as byte arrays. Building from iterators keeps zero bytes, which
// matters because chair 0 and answer 0 are ordinary entries; building from a C string would stop
// at them.
std::string Bytes(const Cards& cards) { return std::string(cards.begin(), cards.end()); }

// 13 cards in dealing order: a red ace and four 3s first, then three 4s, then the rest.
const Cards kHand = {Card(12, 0), Card(1, 0),  Card(1, 1),  Card(1, 2),  Card(1, 3), Card(2, 0), Card(2, 1),
                     Card(2, 2),  Card(13, 0), Card(11, 0), Card(10, 0), Card(9, 0), Card(8, 0)};

// Each test gets a fresh fixture and so its own environment. Seat() has to come first in a test,
// since table and local are null until it has run.
class TsdcGameTest : public ::testing::Test {
 protected:
  // The chu cards are a static list that outlives the table. Start of play, a reconnect and some
  // tests write it, so without this a test would begin with the chu cards of the one before.
  void SetUp() override { CTipHelp::m_chuCards.clear(); }

  // Returns void because the gtest ASSERT macros leave a function with a plain return.
  void Seat(int localChair = 1) {
    ASSERT_TRUE(env.loggedIn());
    ASSERT_TRUE(env.SeatAt(trelon::PID_TSDC, testkit::GameTableEnv::Opponents(4, localChair, 3)));
    // Yields null if the environment opened a table of another type, which the next line turns
    // into a failure.
    table = dynamic_cast<CTsdcGame*>(env.table());
    ASSERT_NE(table, nullptr);
    // View 0 is the local player whatever its chair, so its seat has the derived type with the
    // hand, the buttons and the tips.
    local = static_cast<CTsdcPlayer0*>(table->GetSeat(0));
    chair = localChair;
  }
  // Inverse of the table's seating: view 0 gives the local chair and the count wraps at 4. With
  // the local player on chair 1, view 3 gives (1 + 3) % 4 = 0; on chair 0, view and chair are
  // equal.
  int ChairOf(int view) const { return (chair + view) % 4; }
  CTsdcPlayer* SeatOfChair(int c) const { return table->GetPlayerByChairId(c); }
  // Tests often send one message object several times with a few fields changed; the fields left
  // alone go out again with their earlier values.
  void Send(tproto::MessageWithOpcode& message) { ASSERT_TRUE(env.ServerSendsAndWait(message)); }
  // Sends the whole hand at each stage by default; the table picks the part that belongs to the
  // stage: bytes 0 to 4 for stage 1, 5 to 7 for stage 2, 8 to 12 for stages 3 and 4.
  void Deal(int stage, const Cards& cards = kHand) {
    MSG_TSDC_SENDCARD deal;
    deal.stage = stage;
    deal.cards = Bytes(cards);
    Send(deal);
  }
  // The three deals, each to its end.
  void DealAll(int third = 3) {
    // The waits follow from one card per 0.5 s: five cards take 2.5 s and three take 1.5 s, each
    // with 0.1 s to spare. A shorter wait would leave cards pending when the next deal arrives.
    Deal(1);
    env.Advance(2.6);
    Deal(2);
    env.Advance(1.6);
    Deal(third);
    env.Advance(2.6);
  }
  // Counts the plays of one file by exact path. The count keeps growing during a test, so a sound
  // expected again is checked against a higher total or a count taken before.
  size_t EffectsOf(const std::string& path) const {
    size_t n = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      n += call.path == path;
    return n;
  }
  // Looks at direct children only, so the caller must pass the node that carries the animation:
  // the table for played cards, the seat for a finisher.
  static bool PlaysArmature(engine::Node* parent, const std::string& movement) {
    for (engine::Node* child : parent->getChildren()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      if (armature != nullptr && armature->getAnimation()->getCurrentMovementID() == movement) return true;
    }
    return false;
  }
  // The type of the argument selects the request to wait for. Successive calls for one type return
  // successive requests, which lets a test check two answers in the order they were sent.
  template <class Msg>
  bool ClientSent(Msg* message) {
    return env.WaitForClient(message, 2000);
  }

  testkit::GameTableEnv env;
  // Borrowed, like local below: the fixture never deletes either, and both point into the table
  // that env opened.
  CTsdcGame* table = nullptr;
  CTsdcPlayer0* local = nullptr;
  int chair = 1;
};

// Chair 255 stands for nobody in these messages, so looking it up must give null and not a seat.
// The base score shows doubled: a base of 5 reads "10".
TEST_F(TsdcGameTest, SeatsFourPlayersByViewAndShowsTheDoubledBaseScore) {
  Seat(1);
  for (int view = 0; view < 4; ++view) EXPECT_EQ(table->GetSeat(view)->GetChairId(), ChairOf(view)) << view;
  EXPECT_EQ(table->GetPlayerByChairId(255), nullptr);
  EXPECT_EQ(table->GetTop()->GetBaseScoreText(), std::to_string(2 * env.seating().baseScore));
  EXPECT_GE(env.CountSent(MSG_TABLE_READY_REQUEST::kOpcode), 1u);
}

// The opponents' counts jump as soon as the deal arrives, while the local hand grows card by card
// and its panel waits for the last one. After 1.1 s the cards of 0.5 s and 1.0 s are there, so 2;
// after 2.6 s all 5.
TEST_F(TsdcGameTest, TheThreeDealsAddUpAndEachOpensItsPanel) {
  Seat();
  Deal(1);
  EXPECT_EQ(table->GetSeat(1)->GetCardCount(), 5);
  env.Advance(1.1);
  EXPECT_EQ(local->GetHandCards().size(), 2u);  // one card every 0.5 s
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  env.Advance(1.5);
  ASSERT_EQ(local->GetHandCards().size(), 5u);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_EQ(local->GetCallButtons()->GetStage(), 1);
  EXPECT_TRUE(local->GetClock()->isVisible());
  // The clock started with the panel, about 0.1 s earlier, so the bound leaves room for that time.
  EXPECT_GT(local->GetClock()->Left(), 4.5f);
  // Stage 2 deals bytes 5 to 7 whatever follows them.
  Deal(2, Cards(kHand.begin(), kHand.begin() + 8));
  env.Advance(1.6);
  EXPECT_EQ(local->GetHandCards().size(), 8u);
  for (int view = 1; view < 4; ++view) EXPECT_EQ(table->GetSeat(view)->GetCardCount(), 8) << view;
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_EQ(local->GetCallButtons()->GetStage(), 2);
  // Answers the stage 2 panel, so that a panel found at the end could only have come from stage 4.
  env.Tap(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_PASS));
  Deal(4);  // the last five without a panel
  env.Advance(2.6);
  EXPECT_EQ(local->GetHandCards().size(), 13u);
  for (int view = 1; view < 4; ++view) EXPECT_EQ(table->GetSeat(view)->GetCardCount(), 13) << view;
  EXPECT_EQ(local->GetCallButtons(), nullptr);
}

// A new deal first puts the pending cards into the hand at once, then deals its own at the usual
// pace: 2 dealt plus 3 flushed make 5, and three more in 1.5 s make 8. Dropping the pending ones
// would leave 5 at the end.
TEST_F(TsdcGameTest, ADealThatOvertakesTheLastOneKeepsItsUndealtCards) {
  Seat();
  Deal(1);
  env.Advance(1.1);
  ASSERT_EQ(local->GetHandCards().size(), 2u);
  Deal(2);  // three cards of the first deal are still to come
  EXPECT_EQ(local->GetHandCards().size(), 5u);
  env.Advance(1.6);
  EXPECT_EQ(local->GetHandCards().size(), 8u);
  EXPECT_EQ(table->PendingDeal(), 0u);
}

// The pending count is read right after the message, with no time advanced, so it shows what was
// queued before any card reaches the hand.
TEST_F(TsdcGameTest, DealingStagesOutsideOneToFiveDealNothing) {
  Seat();
  for (int stage : {0, 6, 9, -1, 300}) {
    Deal(stage);
    EXPECT_EQ(table->PendingDeal(), 0u) << stage;
  }
  // Stage 3 takes bytes 8 to 12, and with 10 bytes only 8 and 9 exist, so 2 are queued and nothing
  // is read past the end.
  Deal(3, Cards(kHand.begin(), kHand.begin() + 10));  // short: only what it has
  EXPECT_EQ(table->PendingDeal(), 2u);
}

// The call button must be off because the player holds chu, not for want of cards: the candidate
// list is checked to be non-empty while the button is disabled.
TEST_F(TsdcGameTest, AChuHolderGetsTheMengchuaiPanelDisabled) {
  Seat();
  Deal(1);
  env.Advance(2.6);
  MSG_TSDC_SELECT select;
  select.multiple = 4;
  select.chair = chair;
  select.declared = true;
  select.cards = Bytes({Card(12, 0)});
  select.kind = 1;
  select.nextStage = 2;
  select.chuCards = Bytes({Card(12, 0), Card(12, 2)});
  // The cast is needed because an int variable inside a braced uint8_t list is a narrowing
  // conversion, which does not compile; constants that fit, such as {0, 2}, need none.
  select.chuChairs = Bytes({static_cast<uint8_t>(chair)});
  select.stageMultiple = 4;
  Send(select);
  EXPECT_TRUE(local->GetIsChu());
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "4");
  EXPECT_TRUE(table->GetTop()->GetStageMultiple()->isVisible());
  EXPECT_EQ(table->GetTop()->GetStageMultiple()->getString(), ":4");
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/mengxuan.mp3"), 1u);
  Deal(2);
  env.Advance(1.6);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_FALSE(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_CALL)->isEnabled());
  EXPECT_TRUE(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_PASS)->isEnabled());
  EXPECT_FALSE(local->GetCandidates().empty());  // the four 3s and three 4s
}

// After the first deal the hand has one red ace, 0xC0, as its sole candidate, so a tap on the call
// button sends it without a further choice. Declining sends declare false with card 0.
TEST_F(TsdcGameTest, DeclaringWithOneCandidateSendsItAndDecliningSendsZero) {
  Seat();
  Deal(1);
  env.Advance(2.6);
  env.Tap(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_CALL));
  MSG_TSDC_SURE_REQUEST sure;
  ASSERT_TRUE(ClientSent(&sure));
  EXPECT_TRUE(sure.declare);
  EXPECT_EQ(sure.card, Card(12, 0));
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  EXPECT_TRUE(local->GetClock()->isVisible());  // until the server shows the choice
  Deal(2);
  env.Advance(1.6);
  env.Tap(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_PASS));
  // A fresh object, so the values checked below cannot be left over from the first request.
  MSG_TSDC_SURE_REQUEST decline;
  ASSERT_TRUE(ClientSent(&decline));
  EXPECT_FALSE(decline.declare);
  EXPECT_EQ(decline.card, 0);
  EXPECT_FALSE(local->GetClock()->isVisible());
}

// The number of listed holders decides how the two chu cards are spread: one holder shows both,
// two holders show one each.
TEST_F(TsdcGameTest, JiuchuRevealsTheChuCardsAtTheirHolders) {
  Seat();
  const Cards chu = {Card(12, 1), Card(12, 3)};
  MSG_TSDC_SELECT select;
  select.chair = ChairOf(1);
  select.declared = true;
  select.cards = Bytes({Card(5, 0), Card(5, 1), Card(5, 2)});
  select.kind = 4;
  select.nextStage = 6;
  select.chuCards = Bytes(chu);
  select.chuChairs = Bytes({static_cast<uint8_t>(ChairOf(2))});
  Send(select);
  // One holder shows both; the kick opens for everybody else.
  EXPECT_EQ(table->GetSeat(2)->GetShowLayer()->getChildrenCount(), 2u);
  EXPECT_NE(table->GetSeat(2)->GetChuMark(), nullptr);
  // The chu suit follows from the revealed cards; here it equals the suit of the first one, 0xC1.
  EXPECT_EQ(table->GetChuSuit(), 1);
  ASSERT_NE(local->GetChuaiButtons(), nullptr);
  EXPECT_EQ(local->GetChuaiButtons()->GetStage(), 6);
  EXPECT_EQ(table->GetSeat(1)->GetShowLayer()->getChildrenCount(), 3u);  // the declarer's three
  // Two holders show one each.
  select.nextStage = 2;
  // View 2 already shows two cards from the first message. Its count must fall to 1, so the layer
  // has to be cleared before the new cards go in; adding to it would give 3.
  select.chuChairs = Bytes({static_cast<uint8_t>(ChairOf(2)), static_cast<uint8_t>(ChairOf(3))});
  Send(select);
  EXPECT_EQ(table->GetSeat(2)->GetShowLayer()->getChildrenCount(), 1u);
  EXPECT_EQ(table->GetSeat(3)->GetShowLayer()->getChildrenCount(), 1u);
  // Both messages have kind 4 and both play this voice, although the next stage went from 6 to 2.
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/jiuchu.mp3"), 2u);
}

TEST_F(TsdcGameTest, TheKickPanelsSendTheAnswersOfTheirStage) {
  Seat();
  // The answer is 0 for ping, 1 for chuai and 2 for tou in each stage listed. The flag is false in
  // one case, ping in stage 8, so an answer of 0 alone does not tell the server which stage was
  // declined.
  struct Case {
    int stage;
    CTsdcChuaiBtn::BTN_TYPE button;
    bool flag;
    int answer;
  } cases[] = {
      {6, CTsdcChuaiBtn::BTN_PING, true, 0},  {6, CTsdcChuaiBtn::BTN_CHUAI, true, 1},
      {7, CTsdcChuaiBtn::BTN_CHUAI, true, 1}, {7, CTsdcChuaiBtn::BTN_TOU, true, 2},
      {8, CTsdcChuaiBtn::BTN_PING, false, 0}, {8, CTsdcChuaiBtn::BTN_TOU, true, 2},
  };
  for (const Case& c : cases) {
    // Opens the panel directly instead of through a server message; the last argument is the
    // number of buttons, two in stage 8 and three otherwise.
    local->OnPingChuai(c.stage, true, c.stage == 8 ? 2 : 3);
    ASSERT_NE(local->GetChuaiButtons(), nullptr);
    // Compares two truth values: the chuai button must be missing in stage 8 and present in stages
    // 6 and 7.
    EXPECT_EQ(local->GetChuaiButtons()->GetButton(CTsdcChuaiBtn::BTN_CHUAI) == nullptr, c.stage == 8);
    env.Tap(local->GetChuaiButtons()->GetButton(c.button));
    MSG_TSDC_CHUAI_REQUEST request;
    ASSERT_TRUE(ClientSent(&request)) << c.stage;
    EXPECT_EQ(request.flag, c.flag) << c.stage;
    EXPECT_EQ(request.answer, c.answer) << c.stage;
    EXPECT_EQ(local->GetChuaiButtons(), nullptr);
    EXPECT_FALSE(local->GetClock()->isVisible());
  }
}

// The meaning of the chair list turns with the stage. In stage 7 the local chair 0 is outside the
// list {3} and is asked; in stage 8 it is asked only once the list names it. Sitting on chair 0
// makes chair and view equal, so the byte positions can be read directly.
TEST_F(TsdcGameTest, FollowingTheKickSkipsWhoAnsweredAndWhoIsListed) {
  Seat(0);
  MSG_TSDC_CNEXT next;
  next.multiple = 4;
  next.nextStage = 7;
  next.answersByChair = Bytes({0, 1, 0xFF, 2});  // -1 for chair 2
  next.chairs = Bytes({3});
  next.stageMultiple = 2;
  Send(next);
  ASSERT_NE(local->GetChuaiButtons(), nullptr);  // chair 0 answered 0
  EXPECT_EQ(local->GetChuaiButtons()->GetStage(), 7);
  EXPECT_EQ(table->GetStage(), 7);
  // Stage 8 asks the listed chairs only.
  next.nextStage = 8;
  next.chairs = Bytes({1, 3});
  // Removes the stage 7 panel, which would otherwise still be open and hide whether the next
  // message opened one.
  local->Reset();
  Send(next);
  EXPECT_EQ(local->GetChuaiButtons(), nullptr);
  // Now the local chair is the one listed, and the panel comes with the two buttons of stage 8.
  next.chairs = Bytes({0});
  Send(next);
  ASSERT_NE(local->GetChuaiButtons(), nullptr);
  EXPECT_EQ(local->GetChuaiButtons()->GetCount(), 2);
}

// Where an answer appears depends on its value: 2 puts its label on the surrender layer, 0 in
// stage 6 puts one on the show layer, and 0 in stage 8 leaves no trace.
TEST_F(TsdcGameTest, AnswersShowTheirLabelsAndVoices) {
  Seat();
  MSG_TSDC_CHUAI chuai;
  chuai.chair = ChairOf(1);
  chuai.answer = 2;
  chuai.stage = 6;
  Send(chuai);
  EXPECT_EQ(table->GetSeat(1)->GetSurrenderLayer()->getChildrenCount(), 1u);
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/touxiang.mp3"), 1u);
  chuai.answer = 0;
  chuai.stage = 8;  // no label, no voice
  Send(chuai);
  EXPECT_EQ(table->GetSeat(1)->GetShowLayer()->getChildrenCount(), 0u);
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/pingda.mp3"), 0u);
  // The local chu holder's frame stays hidden under a pingda.
  local->SetIsChu(true);
  // Called on the seat itself, so the chu mark set just before is the only other state involved.
  local->OnUserChuai(0, 6);
  ASSERT_EQ(local->GetShowLayer()->getChildrenCount(), 2u);
  EXPECT_FALSE(local->GetShowLayer()->getChildren().front()->isVisible());
}

// One message is sent three times with the first player and the surrendered list changed, which
// covers a normal lead, a first player who has surrendered, and a local player who has. The full
// deal comes first because the last part taps a card of the hand.
TEST_F(TsdcGameTest, StartOfPlayMarksSurrenderAndHoldersAndGivesTheLead) {
  Seat();
  DealAll();
  MSG_TSDC_GAMESTART start;
  start.firstChair = chair;
  start.surrendered = Bytes({static_cast<uint8_t>(ChairOf(2))});
  start.dark = false;
  start.chuCards = Bytes({Card(12, 0), Card(12, 2)});
  start.chuChairs = Bytes({static_cast<uint8_t>(ChairOf(1))});
  Send(start);
  EXPECT_EQ(CTipHelp::m_chuCards, (Cards{Card(12, 0), Card(12, 2)}));
  EXPECT_TRUE(table->GetSeat(1)->GetIsChu());
  ASSERT_NE(local->GetPushButtons(), nullptr);
  EXPECT_TRUE(local->Leads());
  // The leader has nothing to pass on, so the pass button is disabled while the turn is running.
  EXPECT_FALSE(local->GetPushButtons()->GetButton(CTsdcPushBtn::BTN_PASS)->isEnabled());
  EXPECT_GT(local->GetClock()->Left(), 14.5f);
  // A surrendered first player gets no turn.
  start.firstChair = ChairOf(2);
  Send(start);
  EXPECT_FALSE(table->GetSeat(2)->GetClock()->isVisible());
  // Surrender moves from view 2 to the local player: the shade goes over the hand, and a tap on a
  // card no longer selects it.
  start.surrendered = Bytes({static_cast<uint8_t>(chair)});
  start.firstChair = ChairOf(1);
  Send(start);
  EXPECT_NE(local->GetSurrenderShade(), nullptr);
  EXPECT_FALSE(local->IsHandEnabled());
  env.Tap(local->Hand().Sprites().front());
  EXPECT_TRUE(local->GetSelectCards().empty());
}

// Taken alone, the flags nextLeads = false and nextCannotBeat = true would give a following turn
// with the "cannot beat" prompt. freeLead wins over both: the local player leads, with buttons and
// without the prompt.
TEST_F(TsdcGameTest, AFreeLeadOvertakesTheOtherFlags) {
  Seat();
  DealAll();
  MSG_TSDC_PUSHCARD push;
  push.chair = ChairOf(3);
  push.cards = Bytes({Card(5, 0)});
  push.nextChair = chair;
  push.nextLeads = false;
  push.nextCannotBeat = true;
  push.freeLead = true;
  Send(push);
  EXPECT_TRUE(local->Leads());
  EXPECT_EQ(local->GetNoBigPrompt(), nullptr);
  EXPECT_TRUE(local->GetPushButtons()->isVisible());
}

// With no chu suit known (-1) the ace of suit 1 alone speaks as the 储: -1 and 1
// differ by 2, -1 and 3 do not.
TEST_F(TsdcGameTest, TheChuVoiceOfSuitOneAcesBeforeAnyChuIsKnown) {
  Seat();
  // No select or start message has been sent, so the suit is still unknown. Suits 0, 2 and 3
  // differ from -1 by 1, 3 and 4, and these get the plain ace voice.
  ASSERT_EQ(table->GetChuSuit(), -1);
  MSG_TSDC_PUSHCARD push;
  push.chair = ChairOf(1);
  push.nextChair = 255;
  struct Case {
    int suit;
    const char* voice;
  } cases[] = {{1, "GameSound/Tangshandachu/male/121.mp3"},
               {3, "GameSound/Tangshandachu/male/12.mp3"},
               {0, "GameSound/Tangshandachu/male/12.mp3"},
               {2, "GameSound/Tangshandachu/male/12.mp3"}};
  for (const Case& c : cases) {
    // The plain ace voice is expected three times in this loop, so each case checks the increase
    // and not a total.
    const size_t before = EffectsOf(c.voice);
    push.cards = Bytes({Card(12, c.suit)});
    Send(push);
    EXPECT_EQ(EffectsOf(c.voice), before + 1) << c.suit;
  }
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/121.mp3"), 1u);
  EXPECT_EQ(table->GetSeat(1)->GetChuMark(), nullptr);  // not dark play: no mark
}

// In dark play the holders become known through their plays. A red ace, 0xC2, reveals nothing
// here; the black ace 0xC3 marks its player and makes 3 the chu suit.
TEST_F(TsdcGameTest, ABlackAceInDarkPlayMarksItsPlayerAndSetsTheAceVoice) {
  Seat();
  MSG_TSDC_GAMESTART start;
  start.firstChair = ChairOf(1);
  start.dark = true;
  // chuChairs stays empty, so a mark that appears later can come only from the played ace.
  start.chuCards = Bytes({Card(12, 1), Card(12, 3)});
  Send(start);
  MSG_TSDC_PUSHCARD push;
  push.chair = ChairOf(2);
  push.cards = Bytes({Card(12, 2)});  // red: no mark
  push.nextChair = 255;
  Send(push);
  EXPECT_EQ(table->GetSeat(2)->GetChuMark(), nullptr);
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/12.mp3"), 1u);
  push.chair = ChairOf(3);
  push.cards = Bytes({Card(12, 3)});
  Send(push);
  EXPECT_NE(table->GetSeat(3)->GetChuMark(), nullptr);
  EXPECT_EQ(table->GetChuSuit(), 3);
  // The 储 voice of a black ace: "12" and the colour's bit.
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/121.mp3"), 1u);
}

// The shape of the play picks voice and animation: two equal values are a pair, three a bomb, four
// a "hong", three values in a row a run, three pairs in a row a run of pairs. Each voice occurs
// once in the list, so its total must be exactly 1.
TEST_F(TsdcGameTest, PlaysSoundAndShowTheirEffects) {
  Seat();
  struct Case {
    Cards cards;
    const char* voice;
    const char* effect;
    const char* movement;
  } cases[] = {
      {{Card(5, 0), Card(5, 1)}, "GameSound/Tangshandachu/male/dui5.mp3", nullptr, nullptr},
      {{Card(5, 0), Card(5, 1), Card(5, 2)}, "GameSound/Tangshandachu/male/zha.mp3", nullptr, "zhadan"},
      {{Card(5, 0), Card(5, 1), Card(5, 2), Card(5, 3)},
       "GameSound/Tangshandachu/male/hong.mp3",
       "GameSound/Tangshandachu/effect/zhaEff.mp3",
       "hong"},
      {{Card(5, 0), Card(4, 0), Card(3, 0)}, "GameSound/Tangshandachu/male/danshun.mp3", nullptr, "shunzi"},
      {{Card(5, 0), Card(5, 1), Card(4, 0), Card(4, 1), Card(3, 0), Card(3, 1)},
       "GameSound/Tangshandachu/male/duilian.mp3",
       nullptr,
       "liandui"},
  };
  for (const Case& c : cases) {
    MSG_TSDC_PUSHCARD push;
    // Each case opens a new trick, so no play has to answer the one before.
    push.newTrick = true;
    push.chair = ChairOf(1);
    push.cards = Bytes(c.cards);
    push.nextChair = 255;
    Send(push);
    EXPECT_EQ(EffectsOf(c.voice), 1u) << c.voice;
    if (c.effect != nullptr) {
      EXPECT_EQ(EffectsOf(c.effect), 1u) << c.effect;
    }
    if (c.movement != nullptr) {
      EXPECT_TRUE(PlaysArmature(table, c.movement)) << c.movement;
    }
  }
  // The double chu.
  CTipHelp::m_chuCards = {Card(12, 0), Card(12, 2)};
  // The two red aces count as the double chu because they match CTipHelp::m_chuCards, filled by
  // hand above since no start of play was sent.
  MSG_TSDC_PUSHCARD push;
  push.chair = ChairOf(1);
  push.cards = Bytes({Card(12, 0), Card(12, 2)});
  push.nextChair = 255;
  Send(push);
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/male/GrabLord.mp3"), 1u);
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/effect/huojianEff.mp3"), 1u);
}

// A finisher's place is the position of its chair in the order list. The first place plays an
// animation on the seat and gets its image when that ends; the second gets its image at once.
TEST_F(TsdcGameTest, TheFirstFinisherSeesTheAnimationThenItsImage) {
  Seat();
  MSG_TSDC_RANKING rank;
  rank.chair = ChairOf(1);
  rank.order = Bytes({static_cast<uint8_t>(ChairOf(1))});
  Send(rank);
  EXPECT_TRUE(PlaysArmature(table->GetSeat(1), "Animation1"));
  EXPECT_EQ(table->GetSeat(1)->GetRankLayer()->getChildrenCount(), 0u);
  env.Advance(2.0);
  EXPECT_FALSE(PlaysArmature(table->GetSeat(1), "Animation1"));
  EXPECT_EQ(table->GetSeat(1)->GetRankLayer()->getChildrenCount(), 1u);
  // Later finishers at once; a chair not in the list shows nothing.
  rank.chair = chair;
  rank.order = Bytes({static_cast<uint8_t>(ChairOf(1)), static_cast<uint8_t>(chair)});
  Send(rank);
  EXPECT_EQ(local->GetRankLayer()->getChildrenCount(), 1u);
  rank.chair = ChairOf(2);
  Send(rank);
  EXPECT_EQ(table->GetSeat(2)->GetRankLayer()->getChildrenCount(), 0u);
}

// Builds an end message with one gold entry for each of the four chairs, without which the table
// refuses it. The rows string lists chairs from top to bottom of the panel, so its order is
// independent of chair and view.
MSG_TSDC_GAMEEND EndOf(int outcome, const std::string& rows, const std::string& surrendered) {
  MSG_TSDC_GAMEEND end;
  end.multiple = 8;
  for (int g : {40, -40, 40, -40}) end.goldByChair.push_back(g);
  end.rows = rows;
  end.surrendered = surrendered;
  end.outcome = outcome;
  return end;
}

// Returns 1, 2 or 3 for the first visible label in the order of kLabels, or -1 if the row shows
// none. Rows count from 1, as in the widget names: row 2 looks for "quanjian2", "banjian2" and
// "touxiang2".
int LabelShown(engine::ui::Widget* root, int row) {
  const char* const kLabels[3] = {"quanjian", "banjian", "touxiang"};
  for (int i = 0; i < 3; ++i) {
    engine::ui::Widget* label = engine::ui::Helper::seekWidgetByName(root, kLabels[i] + std::to_string(row));
    if (label != nullptr && label->isVisible()) return i + 1;
  }
  return -1;
}

// The end message carries no sides; they come from the chu chairs of the start message, which must
// be sent first. The three outcomes used are 0, the chu side wins all; 2, a draw; and 3, the
// others win half.
TEST_F(TsdcGameTest, GameEndRowsFollowTheOutcomeTable) {
  Seat(0);
  MSG_TSDC_GAMESTART start;
  // Nobody gets a turn, as only the sides matter here.
  start.firstChair = 255;
  start.chuChairs = Bytes({0, 2});
  Send(start);
  // Chu side (0, 2) wins all: its rows read 全歼, the others nothing.
  MSG_TSDC_GAMEEND end = EndOf(0, Bytes({0, 2, 1, 3}), "");
  Send(end);
  env.Advance(0.1);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
  EXPECT_EQ(table->GetGameEnd()->GetResultKind(), CTsdcGameEnd::RESULT_WIN);
  engine::ui::Widget* root = table->GetGameEnd()->GetRoot();
  EXPECT_EQ(LabelShown(root, 1), 1);
  EXPECT_EQ(LabelShown(root, 2), 1);
  EXPECT_EQ(LabelShown(root, 3), -1);
  EXPECT_EQ(EffectsOf("GameSound/Tangshandachu/effect/Win.mp3"), 1u);
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "8");
  // A draw: every result 0, no win label, a surrendered chair shows 投降.
  end = EndOf(2, Bytes({1, 0, 2, 3}), Bytes({3}));
  Send(end);
  env.Advance(0.1);
  // The panel is fetched again after each end message, as the earlier root may belong to a panel
  // that was replaced.
  root = table->GetGameEnd()->GetRoot();
  EXPECT_EQ(table->GetGameEnd()->GetResultKind(), CTsdcGameEnd::RESULT_DRAW);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(LabelShown(root, row), -1) << row;
  EXPECT_EQ(LabelShown(root, 4), 3);
  // The others win half: the local chu holder loses.
  end = EndOf(3, Bytes({1, 2, 3, 0}), "");
  Send(end);
  env.Advance(0.1);
  EXPECT_EQ(table->GetGameEnd()->GetResultKind(), CTsdcGameEnd::RESULT_LOSE);
  // Row 1 is chair 1, outside the chu side {0, 2}, so the label for half goes to a winner.
  EXPECT_EQ(LabelShown(table->GetGameEnd()->GetRoot(), 1), 2);
}

TEST_F(TsdcGameTest, GameEndPanelButtons) {
  Seat();
  MSG_TSDC_GAMEEND end = EndOf(2, Bytes({0, 1, 2, 3}), "");
  Send(end);
  env.Advance(0.1);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  // Seating already sent a ready request, so the click has to be seen as one more than this count.
  const size_t readies = env.CountSent(MSG_TABLE_READY_REQUEST::kOpcode);
  table->GetGameEnd()->OnContinueClick();
  EXPECT_TRUE(env.WaitForSent(MSG_TABLE_READY_REQUEST::kOpcode, readies + 1));
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(local->IsUserExist());
}

// The cards wait one second: nothing at 0.9 s, both at 1.1 s. The local chair's own entry is never
// laid out.
TEST_F(TsdcGameTest, ShowCardsComeOneSecondLaterAndAResetCancelsThem) {
  Seat();
  MSG_TSDC_SHOWCARD show;
  show.cardsByChair[ChairOf(1)] = Bytes({Card(3, 0), Card(4, 0)});
  show.cardsByChair[chair] = Bytes({Card(5, 0)});
  Send(show);
  env.Advance(0.9);
  EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty());
  env.Advance(0.2);
  EXPECT_EQ(table->GetSeat(1)->GetPushCards().size(), 2u);
  EXPECT_TRUE(local->GetPushCards().empty());
  Send(show);
  // Has two things to undo: the two cards already shown by the first message and the timer of the
  // second. Advancing 1.5 s afterwards passes the moment when that timer would have fired.
  table->ResetGame();
  env.Advance(1.5);
  EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty());
  EXPECT_FALSE(table->HasPendingShowCards());
}

// When the next player cannot beat the play, the prompt appears and a pass is sent later by
// itself. If a reset left that timer running, the pass would go out for a game that is over.
TEST_F(TsdcGameTest, AResetCancelsThePendingAutomaticPass) {
  Seat();
  DealAll();
  MSG_TSDC_PUSHCARD push;
  push.chair = ChairOf(3);
  CTipHelp::m_chuCards = {Card(12, 1), Card(12, 3)};
  push.cards = Bytes({Card(12, 1), Card(12, 3)});  // nothing beats the double chu
  push.nextChair = chair;
  push.nextCannotBeat = true;
  Send(push);
  ASSERT_NE(local->GetNoBigPrompt(), nullptr);
  const size_t plays = env.CountSent(MSG_TSDC_PUSHCARD_REQUEST::kOpcode);
  table->ResetGame();
  env.Advance(2.0);
  // Lets requests still on their way arrive before counting, so that a late pass cannot go
  // unnoticed.
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(MSG_TSDC_PUSHCARD_REQUEST::kOpcode), plays);
}

// The state has values that would show if it were applied: the base would read "198" and the
// multiple "7".
TEST_F(TsdcGameTest, AReconnectOfStageZeroChangesNothing) {
  Seat();
  MSG_TSDC_RECONNECT state;
  state.stage = 0;
  state.baseScore = 99;
  state.multiple = 7;
  Send(state);
  EXPECT_EQ(table->GetTop()->GetBaseScoreText(), std::to_string(2 * env.seating().baseScore));
  EXPECT_EQ(table->GetTop()->GetMultipleText(), "1");
}

// A state with nothing special in it: -1 and 255 both mean no chair, the counts are full and the
// answer and chu lists are empty. Each test fills in what its stage needs.
MSG_TSDC_RECONNECT StateOf(int stage, const Cards& hand) {
  MSG_TSDC_RECONNECT state;
  state.stage = stage;
  state.baseScore = 5;
  state.multiple = 4;
  state.cardCountByChair = Bytes({13, 13, 13, 13});
  state.cards = Bytes(hand);
  state.mengxuanChair = -1;
  state.chuShown = -1;
  state.pingxuanChair = -1;
  state.lastChair = 255;
  state.nextChair = 255;
  return state;
}

// The answer lists are indexed by chair, not by view. With the local player on chair 1 the bytes
// {2, 0, 1, 0xFF} mean view 3 surrendered, view 0 played on, view 1 kicked and view 2 has no
// answer. Read by view, the first byte would put the surrender shade on the local player.
TEST_F(TsdcGameTest, ReconnectReadsTheAnswerListsByChair) {
  Seat(1);
  MSG_TSDC_RECONNECT state = StateOf(8, kHand);
  state.chuChairs = Bytes({static_cast<uint8_t>(ChairOf(2))});
  state.chuCards = Bytes({Card(12, 1), Card(12, 3)});
  // By chair: chair 0 (view 3) surrendered in stage 6, chair 3 (view 2) holds chu.
  state.chuaiAnswers = Bytes({2, 0, 1, 0xFF});
  state.genchuaiAnswers = Bytes({0xFF, 0xFF, 0xFF, 0xFF});
  Send(state);
  EXPECT_EQ(table->GetTop()->GetBaseScoreText(), "10");
  EXPECT_EQ(table->GetSeat(3)->GetSurrenderLayer()->getChildrenCount(), 1u);  // chair 0
  EXPECT_EQ(local->GetSurrenderShade(), nullptr);                             // chair 1 played on
  EXPECT_EQ(table->GetSeat(1)->GetShowLayer()->getChildrenCount(), 1u);       // chair 2 kicked
  EXPECT_NE(table->GetSeat(2)->GetChuMark(), nullptr);
  EXPECT_EQ(CTipHelp::m_chuCards, (Cards{Card(12, 1), Card(12, 3)}));
  EXPECT_EQ(local->GetHandCards().size(), 13u);
  for (int view = 1; view < 4; ++view) EXPECT_EQ(table->GetSeat(view)->GetCardCount(), 13) << view;
}

TEST_F(TsdcGameTest, ReconnectOfChengchuRestoresTheChuCardsForTheCandidates) {
  Seat(1);
  // The local hand holds both black aces; the red ones are the chu cards.
  Cards hand = {Card(12, 1), Card(12, 3), Card(1, 0), Card(2, 0), Card(3, 0),  Card(4, 0), Card(5, 0),
                Card(6, 0),  Card(7, 0),  Card(8, 0), Card(9, 0), Card(10, 0), Card(11, 0)};
  // Stage 5 brings its chu cards and holders in fields of its own, chuCards5 and chuChairs5, not
  // in those used for stages 8 and 9.
  MSG_TSDC_RECONNECT state = StateOf(5, hand);
  state.chuShown = 1;
  state.chuChairs5 = Bytes({static_cast<uint8_t>(ChairOf(1))});
  state.chuCards5 = Bytes({Card(12, 0), Card(12, 2)});
  Send(state);
  ASSERT_NE(local->GetCallButtons(), nullptr);
  EXPECT_EQ(local->GetCallButtons()->GetStage(), 5);
  EXPECT_TRUE(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_CALL)->isEnabled());
  // The candidates come in descending suit, 0xC3 before 0xC1, although the hand lists them the
  // other way round.
  EXPECT_EQ(local->GetCandidates(), (Cards{Card(12, 3), Card(12, 1)}));
  EXPECT_TRUE(table->GetSeat(1)->GetIsChu());
  EXPECT_EQ(table->GetSeat(1)->GetShowLayer()->getChildrenCount(), 1u);
}

// ChairOf(3) is chair 0, whose count byte is 12. The last play is laid out again but was already
// taken off that count by the server; subtracting it once more would show 11.
TEST_F(TsdcGameTest, ReconnectDuringPlayRestoresTheTurnAndTheLastPlay) {
  Seat(1);
  MSG_TSDC_RECONNECT state = StateOf(9, kHand);
  state.chuChairs = Bytes({static_cast<uint8_t>(ChairOf(3))});
  state.chuCards = Bytes({Card(12, 0), Card(12, 2)});
  state.answerAnswers = Bytes({0xFF, 0xFF, 2, 0xFF});  // chair 2 surrendered in stage 8
  state.lastCards = Bytes({Card(5, 0)});
  state.lastChair = ChairOf(3);
  state.nextChair = chair;
  state.nextLeads = false;
  state.cardCountByChair = Bytes({12, 13, 13, 11});
  Send(state);
  EXPECT_EQ(table->GetSeat(3)->GetPushCards().size(), 1u);
  EXPECT_EQ(table->GetSeat(3)->GetCardCount(), 12);  // the count stays as it is
  ASSERT_NE(local->GetPushButtons(), nullptr);
  EXPECT_FALSE(local->Leads());
  EXPECT_NE(table->GetSeat(3)->GetChuMark(), nullptr);
  EXPECT_EQ(CTipHelp::m_chuCards, (Cards{Card(12, 0), Card(12, 2)}));
  // A hint against the last play: the 储 first.
  env.Tap(local->GetPushButtons()->GetButton(CTsdcPushBtn::BTN_TIP));
  EXPECT_EQ(local->GetSelectCards(), (Cards{Card(12, 0)}));
}

// The reconnect brings the full hand, so the three cards still queued from the deal must be
// dropped. Dealing them on top would give 16.
TEST_F(TsdcGameTest, AReconnectDuringTheDealKeepsTheRestoredHand) {
  Seat(1);
  Deal(1);
  env.Advance(1.1);
  ASSERT_EQ(local->GetHandCards().size(), 2u);  // three cards of the deal still to come
  MSG_TSDC_RECONNECT state = StateOf(9, kHand);
  Send(state);
  env.Advance(2.6);
  EXPECT_EQ(local->GetHandCards().size(), 13u);
  EXPECT_EQ(table->PendingDeal(), 0u);
  // The deal's end would have opened the first stage's panel.
  EXPECT_EQ(local->GetCallButtons(), nullptr);
}

// A chair without a seat view is skipped where a message names it, and the rest of
// the message still applies; a card the deck has not refuses the message whole.
TEST_F(TsdcGameTest, SkipsChairsWithoutASeatAndRefusesCardsOutOfRange) {
  // Covers chairs first and cards after. Valid chairs are 0 to 3, and each message pairs a bad
  // chair with a good entry whose effect must still appear.
  Seat();
  DealAll();
  MSG_TSDC_GAMESTART start;
  start.firstChair = chair;
  start.surrendered = Bytes({9});
  start.chuCards = Bytes({Card(12, 0), Card(12, 2)});
  start.chuChairs = Bytes({200, static_cast<uint8_t>(ChairOf(1))});
  Send(start);
  EXPECT_TRUE(table->GetSeat(1)->GetIsChu());
  ASSERT_NE(local->GetPushButtons(), nullptr);
  EXPECT_TRUE(local->Leads());
  // Stops the clock of the lead just given, so a visible clock below proves that the play moved
  // the turn.
  local->CleanTimer();
  MSG_TSDC_PUSHCARD push;
  push.chair = 4;
  push.cards = Bytes({Card(5, 0)});
  push.nextChair = chair;
  Send(push);
  EXPECT_TRUE(local->GetClock()->isVisible());  // the turn moved on to the local player
  push.chair = ChairOf(3);
  // 254 is not the usual 255 for nobody, yet it must pass as a turn without a seat while the play
  // itself is still laid out.
  push.nextChair = 254;
  Send(push);
  EXPECT_EQ(table->GetSeat(3)->GetPushCards().size(), 1u);
  MSG_TSDC_RANKING rank;
  rank.chair = 7;
  rank.order = Bytes({7, static_cast<uint8_t>(chair)});
  Send(rank);
  MSG_TSDC_SHOWCARD show;
  show.cardsByChair[4] = Bytes({Card(3, 1)});
  show.cardsByChair[ChairOf(1)] = Bytes({Card(3, 0), Card(4, 0)});
  Send(show);
  env.Advance(1.1);
  EXPECT_EQ(table->GetSeat(1)->GetPushCards().size(), 2u);
  // Chair 7 stands in row 2 and in the surrendered list, so its row shows the surrender label even
  // without a player.
  MSG_TSDC_GAMEEND end = EndOf(2, Bytes({static_cast<uint8_t>(chair), 7, 0, 3}), Bytes({7}));
  Send(end);
  env.Advance(0.1);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
  EXPECT_EQ(LabelShown(table->GetGameEnd()->GetRoot(), 2), 3);  // the row keeps its place
  table->ResetGame();

  push.chair = ChairOf(1);
  // 0xE0 has value 14. The refusal covers the whole message: neither the cards nor the turn for
  // the local player may take effect, which is why the buttons are checked as well.
  push.cards = Bytes({0xE0});  // no jokers in this deck
  push.nextChair = chair;
  Send(push);
  EXPECT_EQ(local->GetPushButtons(), nullptr);
  EXPECT_TRUE(table->GetSeat(1)->GetPushCards().empty());
  MSG_TSDC_GAMEEND shortEnd;
  shortEnd.goldByChair.push_back(1);  // not a gold per chair
  shortEnd.rows = Bytes({0, 1, 2, 3});
  Send(shortEnd);
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  MSG_TSDC_RECONNECT state = StateOf(9, kHand);
  // One count of 14, more than a hand of 13, is enough to refuse the state. The reset above had
  // emptied the hand, so it must stay empty.
  state.cardCountByChair = Bytes({13, 14, 13, 13});
  Send(state);
  EXPECT_TRUE(local->GetHandCards().empty());
}

// The phrase index chooses the folder as well as the file: 6 comes from common and 7 from poker.
TEST_F(TsdcGameTest, PhrasesPlayFromTheirFolders) {
  Seat();
  ITablePlayer* player = local->GetPlayer();
  table->OnEventPhraseChat(player, 6, "这两天手气咋就这背呢！");
  table->OnEventPhraseChat(player, 7, "再来一把！");
  EXPECT_EQ(EffectsOf("GameSound/HeBeiPhrase/common/male/6.mp3"), 1u);
  EXPECT_EQ(EffectsOf("GameSound/HeBeiPhrase/poker/male/7.mp3"), 1u);
}

TEST_F(TsdcGameTest, TheMusicStartsOnEnteringOnly) {
  Seat();
  size_t started = 0;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playBackgroundMusic"))
    started += call.path == "GameSound/Tangshandachu/bkMusic.mp3";
  EXPECT_EQ(started, 1u);
  // Asks for the music a second time. The recount below covers all calls since the start, so a
  // restart would give 2.
  table->startBKMusic(0);
  size_t again = 0;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playBackgroundMusic"))
    again += call.path == "GameSound/Tangshandachu/bkMusic.mp3";
  EXPECT_EQ(again, 1u);
}

}  // namespace
