// The Tangshan seat views and the widgets around them, at a real table seated
// through the loopback server (the local player on chair 0): the declaring
// candidates, the card picker, the kick labels, the surrender shade, the panels.
#include "TsdcPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TSDC/tsdc_messages.h"
#include "TsdcButtons.h"
#include "TsdcCard.h"
#include "TsdcGame.h"
#include "TsdcGameEnd.h"
#include "TsdcTipHelp.h"
#include "TsdcTop.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/TestSupport.h"
#include "ClimbSeatText.h"
#include "engine/extensions.h"
#include "testkit/GameTableEnv.h"

namespace {

using namespace TSDC;
typedef std::vector<uint8_t> Cards;

// The value sits in the high four bits and the suit in the low four, so Card(12, 2) is 0xC2, and
// comparing two bytes compares values first and suits second. Nothing is range-checked: a suit
// above 15 would spill into the value.
uint8_t Card(int value, int suit) { return static_cast<uint8_t>(value << 4 | suit); }
const uint8_t kAce = 12;

// Fixture for tests that need a live table. SetUp logs in, takes the seats and then fetches the
// table and the seat of chair 0. A failed ASSERT there keeps the test body from running, so the
// tests use table and local without checking them.
class TsdcPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The chu list is a static of CTipHelp and outlives a test, so cards left by an earlier one
    // would change the results here.
    CTipHelp::m_chuCards.clear();
    ASSERT_TRUE(env.loggedIn());
    ASSERT_TRUE(env.SeatAt(trelon::PID_TSDC, testkit::GameTableEnv::Opponents(4, 0, 3)));
    table = dynamic_cast<CTsdcGame*>(env.table());
    ASSERT_NE(table, nullptr);
    local = static_cast<CTsdcPlayer0*>(table->GetSeat(0));
  }
  // The given cards, filled up to 13 with cards below the ace, no value three times.
  void Hold(const Cards& cards) {
    Cards hand = cards;
    // The fillers run through values 1 to 8 in suit 0, then in suit 1. With two aces held, eleven
    // are needed: 1 to 8 of suit 0 and 1 to 3 of suit 1. Held cards of value 9 and up never meet a
    // filler, and the fillers add no three that could become a declaring candidate.
    for (int i = 0; hand.size() < 13; ++i) {
      const uint8_t filler = Card(1 + i % 8, i / 8);
      if (std::find(hand.begin(), hand.end(), filler) == hand.end()) hand.push_back(filler);
    }
    local->SetHandCard(hand, static_cast<int>(hand.size()));
  }

  testkit::GameTableEnv env;
  CTsdcGame* table = nullptr;
  CTsdcPlayer0* local = nullptr;
};

struct CandidateCase {
  const char* what;
  int stage;
  Cards held;
  Cards chu;
  Cards expected;  // in hand order (highest byte first)
};

// Seating: the head goes in before its background, and the coin stays beside the
// gold, the match score and the card-and-board score alike.
TEST_F(TsdcPlayerTest, TheHeadLiesUnderItsBackgroundAndTheCoinStaysForEveryShowType) {
  struct Case {
    int showType;
    const char* shown;
  } cases[] = {{0, "321"}, {1, "654"}, {2, "987"}, {5, "321"}};
  CTsdcPlayer* seat = CTsdcPlayer::create(2);
  ASSERT_NE(seat, nullptr);
  table->addChild(seat);
  for (const Case& c : cases) {
    const climbseat::Seating seating = climbseat::SeatOfShowType(seat, c.showType);
    EXPECT_TRUE(seating.headUnderBack) << c.showType;
    EXPECT_TRUE(seating.coin) << c.showType;
    EXPECT_EQ(seating.shown, c.shown) << c.showType;
  }
  seat->removeFromParent();
}

// Colour is the lowest bit of the suit: 0 and 2 are one colour, 1 and 3 the other. The rows for
// stages 1 and 3 want the highest ace of a colour: 0xC0 and 0xC2 give 0xC2. The rows for 2 and 4
// want one card from a three or four, beside two aces of one colour: four of value 11 and three of
// value 10 give 0xB3 and 0xA2. Stage 5 wants both aces of the colour opposite the chu cards, or
// nothing.
TEST_F(TsdcPlayerTest, DeclaringCandidatesByStage) {
  const CandidateCase cases[] = {
      {"one colour: the first ace only", 1, {Card(kAce, 0), Card(kAce, 2)}, {}, {Card(kAce, 2)}},
      {"both colours: one of each",
       3,
       {Card(kAce, 0), Card(kAce, 1), Card(kAce, 3)},
       {},
       {Card(kAce, 3), Card(kAce, 0)}},
      {"no ace", 1, {}, {}, {}},
      {"aces of two colours: no three",
       2,
       {Card(kAce, 0), Card(kAce, 1), Card(9, 0), Card(9, 1), Card(9, 2), Card(9, 3)},
       {},
       {}},
      {"aces of one colour: threes and fours",
       4,
       {Card(kAce, 1), Card(kAce, 3), Card(11, 0), Card(11, 1), Card(11, 2), Card(11, 3), Card(10, 0),
        Card(10, 1), Card(10, 2)},
       {},
       {Card(11, 3), Card(10, 2)}},
      {"three aces: nothing",
       2,
       {Card(kAce, 0), Card(kAce, 1), Card(kAce, 2), Card(10, 0), Card(10, 1), Card(10, 2)},
       {},
       {}},
      {"chengchu: both aces of the other colour",
       5,
       {Card(kAce, 1), Card(kAce, 3)},
       {Card(kAce, 0), Card(kAce, 2)},
       {Card(kAce, 3), Card(kAce, 1)}},
      {"chengchu: only one of them", 5, {Card(kAce, 1)}, {Card(kAce, 0), Card(kAce, 2)}, {}},
      {"chengchu: no chu cards known", 5, {Card(kAce, 1), Card(kAce, 3)}, {}, {}},
      {"another stage", 6, {Card(kAce, 0)}, {}, {}},
  };
  for (const CandidateCase& c : cases) {
    Hold(c.held);
    // Set for every row, empty lists included, so the chu cards of one row do not reach the next.
    local->SetGameChuCards(c.chu);
    EXPECT_EQ(local->GetShowCards(c.stage), c.expected) << c.what;
  }
}

TEST_F(TsdcPlayerTest, TwoCandidatesAreLaidOutAsCardButtonsAndNothingIsSentUntilOneIsPicked) {
  Hold({Card(kAce, 0), Card(kAce, 1)});
  local->GetShowCards(1);
  local->OnMengXuan(1, true);
  // Counted before the tap, so the comparison does not depend on what was sent earlier.
  const size_t sent = env.CountSent(trelon::MSG_TSDC_SURE_REQUEST::kOpcode);
  env.Tap(local->GetCallButtons()->GetButton(CTsdcCallBtn::BTN_CALL));
  // Anything the tap had sent must get through before the count is read again; otherwise an
  // unchanged count would prove nothing.
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(trelon::MSG_TSDC_SURE_REQUEST::kOpcode), sent);
  EXPECT_EQ(local->GetCallButtons(), nullptr);
  std::vector<CButton*> picks;
  for (engine::Node* child : local->GetShowLayer()->getChildren()) {
    if (auto* button = dynamic_cast<CButton*>(child)) picks.push_back(button);
  }
  ASSERT_EQ(picks.size(), 2u);
  const float s = uikit::ScreenScale();
  EXPECT_FLOAT_EQ(picks[1]->getPositionX() - picks[0]->getPositionX(), 99 * s);
  // The buttons follow hand order, 0xC1 and then 0xC0, so the second one must send the lower ace.
  env.Tap(picks[1]);
  trelon::MSG_TSDC_SURE_REQUEST sure;
  ASSERT_TRUE(env.WaitForClient(&sure, 2000));
  EXPECT_TRUE(sure.declare);
  EXPECT_EQ(sure.card, Card(kAce, 0));
  EXPECT_EQ(local->GetShowLayer()->getChildrenCount(), 0u);
}

TEST_F(TsdcPlayerTest, ShownDeclarationsByKind) {
  CTsdcPlayer* right = table->GetSeat(1);
  // A call replaces what the layer showed before: the counts go 1, 3, 0, 4 instead of adding up,
  // and an unknown kind leaves the layer empty.
  right->OnUserSelect(true, {Card(kAce, 1)}, 1);
  EXPECT_EQ(right->GetShowLayer()->getChildrenCount(), 1u);
  right->OnUserSelect(true, {Card(9, 0), Card(9, 1), Card(9, 2)}, 2);
  EXPECT_EQ(right->GetShowLayer()->getChildrenCount(), 3u);
  right->OnUserSelect(true, {Card(kAce, 1)}, 9);  // no such kind
  EXPECT_EQ(right->GetShowLayer()->getChildrenCount(), 0u);
  // A jiuchu's ace stands apart: to the left at view 1.
  right->OnUserSelect(true, {Card(9, 0), Card(9, 1), Card(9, 2), Card(kAce, 1)}, 4);
  const auto& shown = right->GetShowLayer()->getChildren();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_LT(shown[3]->getPositionX(), shown[0]->getPositionX());
}

TEST_F(TsdcPlayerTest, ASurrenderedLocalPlayerCannotTouchTheHandUntilReset) {
  Hold({});
  local->OnGameStart();
  local->SetIsTx(true);
  ASSERT_NE(local->GetSurrenderShade(), nullptr);
  // The tap goes to a card that is really in the hand, so the empty selection comes from the shade
  // and not from having nothing to hit.
  env.Tap(local->Hand().Sprites().back());
  EXPECT_TRUE(local->GetSelectCards().empty());
  local->OnGameStart();  // the shade stays
  EXPECT_NE(local->GetSurrenderShade(), nullptr);
  local->Reset();
  EXPECT_EQ(local->GetSurrenderShade(), nullptr);
}

TEST_F(TsdcPlayerTest, OtherSeatsCountEveryDealAndRecordEveryPlay) {
  CTsdcPlayer* top = table->GetSeat(2);
  // A hidden hand arrives as an empty list with a count, and the counts add up: 5 + 3 + 5 = 13.
  // The play below takes 2 off, leaving 11.
  for (int count : {5, 3, 5}) top->SetHandCard(Cards(), count);
  EXPECT_EQ(top->GetCardCount(), 13);
  EXPECT_EQ(top->GetCountLabel()->getString(), "13");
  top->PushCard({Card(9, 0), Card(9, 1)}, 2, true, true);
  EXPECT_EQ(top->GetCardCount(), 11);
  // The helper is reached through the class, not through a seat, so the pair played at chair 2 is
  // the last play recorded for the whole table.
  EXPECT_EQ(CTsdcPlayer::TipHelp()->GetLastType(), TSDC_CT_PAIR);
  top->Reset();
  EXPECT_EQ(top->GetCardCount(), 0);
  EXPECT_EQ(top->GetCountLabel(), nullptr);
}

TEST_F(TsdcPlayerTest, ThePlayedHandSwitchesAutomaticPlayOff) {
  local->SetHandCard({Card(5, 0)}, 1);
  local->OnGameStart();
  local->SetIsAuto(true);
  // Without this stop, the check after the play would also pass if automatic play had never been
  // on.
  ASSERT_TRUE(local->IsAuto());
  local->PushCard({Card(5, 0)}, 1, true, true);
  EXPECT_FALSE(local->IsAuto());
  EXPECT_EQ(local->GetAutoShade(), nullptr);
}

// ---- panels ----

TEST(TsdcPanels, TheCentreBarShowsTwiceTheBaseAndEveryStageMultipleInFull) {
  engine::test::resetEngine();
  CTsdcTop* top = CTsdcTop::create();
  // With no parent to own it, the panel is kept alive by this retain, which the release at the end
  // balances.
  top->retain();
  top->SetBaseScore(10);
  EXPECT_EQ(top->GetBaseScoreText(), "20");
  top->SetMultiple(6);
  EXPECT_EQ(top->GetMultipleText(), "6");
  for (int multiple : {2, 4}) {
    top->SetStageMultiple(multiple);
    EXPECT_TRUE(top->GetStageMultiple()->isVisible());
    EXPECT_EQ(top->GetStageMultiple()->getOpacity(), 255);
    EXPECT_EQ(top->GetStageMultiple()->getString(), ":" + std::to_string(multiple));
  }
  // The two neutral values differ: the base score goes back to 0, the multiple to 1.
  top->reset();
  EXPECT_EQ(top->GetBaseScoreText(), "0");
  EXPECT_EQ(top->GetMultipleText(), "1");
  top->release();
}

TEST(TsdcPanels, ButtonRowsByStage) {
  engine::test::resetEngine();
  const float s = uikit::ScreenScale();
  CTsdcCallBtn* declare = CTsdcCallBtn::Create(2, false);
  ASSERT_NE(declare, nullptr);
  EXPECT_EQ(declare->getTag(), 2);
  EXPECT_FALSE(declare->GetButton(CTsdcCallBtn::BTN_CALL)->isEnabled());
  EXPECT_TRUE(declare->GetButton(CTsdcCallBtn::BTN_PASS)->isEnabled());
  EXPECT_EQ(CTsdcCallBtn::Create(6, true), nullptr);  // no declaring picture for a kick
  // This row has no chuai button at all and GetButton returns null for it, so code that works on a
  // row must check before it touches that button.
  CTsdcChuaiBtn* answer = CTsdcChuaiBtn::Create(8, false, 2);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->GetButton(CTsdcChuaiBtn::BTN_CHUAI), nullptr);
  EXPECT_EQ(answer->GetButton(CTsdcChuaiBtn::BTN_PING)->getNormalSprite()->getTextureSource(),
            "game/tsdc/btn/call_pass.png");
  EXPECT_FLOAT_EQ(answer->GetButton(CTsdcChuaiBtn::BTN_TOU)->getPositionX() -
                      answer->GetButton(CTsdcChuaiBtn::BTN_PING)->getPositionX(),
                  300 * s);
  answer->SetBtnEnabled(7, false);  // ignored
  CTsdcChuaiBtn* follow = CTsdcChuaiBtn::Create(7, true, 3);
  EXPECT_EQ(follow->GetButton(CTsdcChuaiBtn::BTN_CHUAI)->getNormalSprite()->getTextureSource(),
            "game/tsdc/btn/genchuai.png");
  EXPECT_EQ(follow->GetButton(CTsdcChuaiBtn::BTN_PING)->getNormalSprite()->getTextureSource(),
            "game/tsdc/btn/pingda_0.png");
}

TEST(TsdcPanels, ResultRowsAndFloatingGold) {
  engine::test::resetEngine();
  CTsdcGameEnd* panel = CTsdcGameEnd::create();
  panel->retain();
  GameEndData data;
  const char* names[4] = {"甲", "乙", "丙", "丁"};
  const int32_t golds[4] = {30, 0, -30, -15};
  for (int i = 0; i < 4; ++i) {
    data.nickNames[i] = names[i];
    data.golds[i] = golds[i];
    data.goldsByView[i] = golds[i];
  }
  // Label 1 shows quanjian and label 3 shows touxiang. Widget names count from 1, so index 3 is
  // checked as touxiang4.
  data.labels[0] = 1;
  data.labels[3] = 3;
  panel->SetGameEnd(data, 255, nullptr);  // no local row: the win is shown
  EXPECT_EQ(panel->GetResultKind(), CTsdcGameEnd::RESULT_WIN);
  engine::ui::Widget* root = panel->GetRoot();
  ASSERT_NE(root, nullptr);
  auto atlas = [root](const std::string& name) {
    return dynamic_cast<engine::ui::TextAtlas*>(engine::ui::Helper::seekWidgetByName(root, name));
  };
  auto shown = [root](const std::string& name) {
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(root, name);
    return w != nullptr && w->isVisible();
  };
  EXPECT_TRUE(shown("signjia1"));
  EXPECT_EQ(atlas("numberW1")->getString(), "30");
  // A change of 0: "0" in the win digits, no sign.
  EXPECT_EQ(atlas("numberW2")->getString(), "0");
  EXPECT_TRUE(shown("numberW2"));
  EXPECT_FALSE(shown("signjia2") || shown("signjian2"));
  EXPECT_TRUE(shown("signjian3"));
  // The digits carry no sign of their own: -30 is "30" with the separate signjian3 beside it.
  EXPECT_EQ(atlas("numberL3")->getString(), "30");
  EXPECT_TRUE(shown("quanjian1"));
  EXPECT_TRUE(shown("touxiang4"));
  EXPECT_FALSE(shown("banjian1"));
  // The floating item of a 0 change uses the minus sign and the lose digits.
  bool minusForZero = false;
  // The floating items are children of the panel and their labels one level further down. The text
  // "0" is the same for a gain and a loss, so the picture file of the digits decides. If no such
  // label is found, the flag stays false and the test fails.
  for (engine::Node* child : panel->getChildren()) {
    for (engine::Node* part : child->getChildren()) {
      auto* label = dynamic_cast<engine::LabelAtlas*>(part);
      if (label != nullptr && label->getString() == "0") {
        minusForZero = label->getCharMapFile() == "game/tsdc/gameEnd/loseNum.png";
      }
    }
  }
  EXPECT_TRUE(minusForZero);
  panel->release();
}

}  // namespace
