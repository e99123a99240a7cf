/*
 * Checks the table's panels on their own, without a server or a table: cards, the result panel,
 * the mission, the top bar and the two button rows. Most tests create a panel, set its data
 * directly and compare the pictures, texts or positions of its nodes. Input is tested by synthetic
 * taps, and moving parts by advancing the engine's clock, often with one extra frame of 1/30 s so
 * that an action has surely ended. The panels report through callbacks, whose event numbers are
 * collected in order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LordButtons.h"
#include "LordCardSprite.h"
#include "LordGameEnd.h"
#include "LordMission.h"
#include "LordTop.h"
#include "UI/Button.h"
#include "engine_testing/EngineTest.h"
#include "engine/TestSupport.h"

namespace {

// Gives each test a running scene; a panel needs to be in it to receive taps or to move with the
// clock, while checks of plain data do without it.
class LordPanelsTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    // gtest calls only this override, so the base class's set-up has to be called by hand, before
    // the scene is made.
    EngineTest::SetUp();
    scene = engine::test::runScene();
  }
  // The sources of the sprites directly under a node.
  static std::vector<std::string> Pictures(engine::Node* node) {
    // Only direct children that are sprites count, in child order; a picture nested deeper, inside
    // a score item for instance, is not listed.
    std::vector<std::string> out;
    for (engine::Node* child : node->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) out.push_back(sprite->getTextureSource());
    }
    return out;
  }
  static bool Shows(engine::Node* node, const std::string& picture) {
    for (const std::string& p : Pictures(node)) {
      if (p == picture) return true;
    }
    return false;
  }
  engine::Scene* scene = nullptr;
};

// A card's picture number joins the suit and a two-digit face: 0xC2 is an ace of suit 2, hence
// 201. Card 0 shows the back.
TEST_F(LordPanelsTest, CardPictureAndLift) {
  CLordCard* card = CLordCard::CreateCard(0xC2);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetResId(), "poker/PokerCard_201.png");
  EXPECT_EQ(CLordCard::CreateCard(0)->GetResId(), "game/Lord/background.png");
  card->setScale(0.8f);
  card->setPosition(100, 100);
  // Returns whether the state changed, so selecting twice lifts the card only once.
  EXPECT_TRUE(card->SetIsSelect(true));
  EXPECT_FALSE(card->SetIsSelect(true));
  // The lift is 15% of the card's height at its scale: 0.8 * 150 * 0.15 = 18, so y goes from 100
  // to 118 and back again.
  EXPECT_FLOAT_EQ(card->getPositionY(), 100 + 0.8f * 150 * 0.15f);
  EXPECT_TRUE(card->SetIsSelect(false));
  EXPECT_FLOAT_EQ(card->getPositionY(), 100);
  EXPECT_FALSE(card->isShadowShown());
}

// The expected look for one local score; digits holds the amount without its sign, which is a
// picture of its own.
struct EndCase {
  int32_t localScore;
  const char* background;
  const char* sign;
  const char* digits;
};

// A score of 0 takes the losing look, minus sign included. INT_MIN is there because its amount,
// 2147483648, does not fit in 32 signed bits, so the number has to be widened before the sign is
// dropped.
TEST_F(LordPanelsTest, GameEndShowsWinOnlyFromAGainOfOne) {
  const EndCase cases[] = {
      {1, "game/Lord/gameEnd/winBG.png", "game/Lord/gameEnd/jia.png", "1"},
      {0, "game/Lord/gameEnd/loseBG.png", "game/Lord/gameEnd/jian.png", "0"},
      {-300, "game/Lord/gameEnd/loseBG.png", "game/Lord/gameEnd/jian.png", "300"},
      {INT_MIN, "game/Lord/gameEnd/loseBG.png", "game/Lord/gameEnd/jian.png", "2147483648"},
  };
  for (const EndCase& c : cases) {
    CLordGameEnd* panel = CLordGameEnd::create();
    scene->addChild(panel);
    GameEndData data;
    // Scores go by view here, with the local player at index 0, so this entry alone decides
    // between the winning and the losing look.
    data.scores[0] = c.localScore;
    data.scores[1] = 5;
    data.scores[2] = -5;
    panel->SetGameEnd(data, nullptr);
    EXPECT_TRUE(Shows(panel, c.background)) << c.localScore;
    EXPECT_EQ(Shows(panel, "game/Lord/gameEnd/winLight.png"), c.localScore >= 1);
    // The score item of view 0 is the first layer after the pictures.
    engine::Node* item = nullptr;
    for (engine::Node* child : panel->getChildren()) {
      if (dynamic_cast<engine::Layer*>(child) != nullptr) {
        item = child;
        break;
      }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Pictures(item).at(0), c.sign);
    // Within the item the sign comes first and the number second, so this index depends on the
    // order in which they are added.
    auto* digits = dynamic_cast<engine::LabelAtlas*>(item->getChildren().at(1));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), c.digits);
    EXPECT_EQ(digits->getCharMapFile(),
              c.localScore >= 1 ? "game/Lord/gameEnd/winNum.png" : "game/Lord/gameEnd/loseNum.png");
    // The next case adds its own panel, so this one is taken out of the scene first.
    panel->removeFromParent();
  }
}

TEST_F(LordPanelsTest, GameEndButtonsRaiseTheirEventsAndThepanelClaimsEveryTouch) {
  CLordGameEnd* panel = CLordGameEnd::create();
  scene->addChild(panel);
  std::vector<int> events;
  panel->SetGameEnd(GameEndData(), [&](CLordGameEnd::EventType type) { events.push_back(type); });
  std::vector<CButton*> buttons;
  for (engine::Node* child : panel->getChildren()) {
    if (auto* button = dynamic_cast<CButton*>(child)) buttons.push_back(button);
  }
  ASSERT_EQ(buttons.size(), 4u);
  for (CButton* button : buttons) engine::test::tapNode(button);
  // The buttons are tapped in child order, which is not the order of their event numbers: the
  // first one raises 3 and the last one 0.
  EXPECT_EQ(events, (std::vector<int>{3, 1, 2, 0}));
  // A button under the panel never hears a touch.
  CButton* below = CButton::create("game/Lord/btn/auto.png");
  below->setPosition(512, 600);
  int clicks = 0;
  below->setButtonEvent(CButton::BtEvent_ReleasedInside, [&](CButton::BtEvent) { ++clicks; });
  // The negative order puts this button under the panel, where the panel sees the touch first.
  scene->addChild(below, -1);
  engine::test::tapNode(below);
  EXPECT_EQ(clicks, 0);
  // Hidden while it waits out the spring effect's delay, it claims them all the same.
  panel->setVisible(false);
  engine::test::tapNode(below);
  EXPECT_EQ(clicks, 0);
  panel->removeFromParent();
  engine::test::tapNode(below);
  // With the panel gone the same tap gets through, which proves that the button worked and that
  // the panel had kept the earlier taps away.
  EXPECT_EQ(clicks, 1);
}

// The cases fit (value + 3) % 14 as a place in the row A, 2, 3 up to K, King: 0 gives place 3, the
// 4; 11 gives place 0, the A; 25 gives 28 % 14 = 0, the A again.
TEST_F(LordPanelsTest, CardValueNamesCountFromTheAce) {
  struct Case {
    uint8_t value;
    const char* name;
  } cases[] = {{11, "A"}, {12, "2"}, {0, "4"},     {6, "10"}, {7, "J"},
               {8, "Q"},  {9, "K"},  {10, "King"}, {25, "A"}};
  for (const Case& c : cases) EXPECT_STREQ(CLordMission::GetCardValueName(c.value), c.name) << int(c.value);
}

// Types 1 to 18 have a text; 0 and 19, just outside, give an empty title. Only some texts name a
// card. The value 0x100 + 10 shows that its low byte alone counts: 266 becomes 10, the King.
TEST_F(LordPanelsTest, MissionTextsByType) {
  struct Case {
    uint8_t type;
    uint16_t multiple;
    uint16_t value;
    const char* text;
  } cases[] = {
      {1, 2, 11, "游戏中出对A X 2倍"},
      {2, 3, 0, "游戏中出三张 X 3倍"},
      {9, 4, 0, "游戏中出炸弹 X 4倍"},
      {10, 5, 0x100 + 10, "出对King时获胜 X 5倍"},
      {16, 6, 0, "出飞机带翅膀时获胜 X 6倍"},
      {18, 2, 0, "出炸弹时获胜 X 2倍"},
      {0, 2, 0, ""},
      {19, 2, 0, ""},
  };
  for (const Case& c : cases) {
    CLordMission* mission = CLordMission::create();
    mission->setMission(c.type, c.multiple, c.value);
    EXPECT_EQ(mission->GetTitle(), c.text) << int(c.type);
  }
}

// The mission stays open for 3 s, then slides 140 to the right in half a second, from 800 to 940.
// The tap at 950 hits the part still showing there and slides it back.
TEST_F(LordPanelsTest, MissionClosesByItselfAndATapToggles) {
  CLordMission* mission = CLordMission::create();
  mission->setPosition(800, 100);
  scene->addChild(mission);
  EXPECT_TRUE(mission->IsOpen());
  advance(3.0);
  EXPECT_TRUE(mission->IsMoving());
  advance(0.5 + 1.0 / 30);
  EXPECT_FALSE(mission->IsOpen());
  EXPECT_FLOAT_EQ(mission->getPositionX(), 940);
  engine::test::tap(engine::Point(950, 110));
  advance(0.5 + 1.0 / 30);
  EXPECT_TRUE(mission->IsOpen());
  EXPECT_FLOAT_EQ(mission->getPositionX(), 800);
  // A tap elsewhere changes nothing.
  engine::test::tap(engine::Point(100, 700));
  advance(1.0 / 30);
  EXPECT_FALSE(mission->IsMoving());
}

TEST_F(LordPanelsTest, FinishedMissionShowsTheStampAndOpens) {
  CLordMission* mission = CLordMission::create();
  mission->setPosition(800, 100);
  scene->addChild(mission);
  // Past the 3 s of standing open and the 0.5 s of sliding, so the mission is closed before it is
  // marked as finished.
  advance(3.6);
  ASSERT_FALSE(mission->IsOpen());
  mission->setMissionFinished();
  EXPECT_TRUE(mission->IsStampShown());
  advance(0.5 + 1.0 / 30);
  EXPECT_TRUE(mission->IsOpen());
  EXPECT_FLOAT_EQ(mission->getPositionX(), 800);
}

// The badge's picture is chosen by number and exists for 1 to 7, so 0, 8 and -1 leave it out while
// the cards are still set.
TEST_F(LordPanelsTest, TopBarBadgeOnlyForKindsOneToSeven) {
  CLordTop* top = CLordTop::create();
  scene->addChild(top);
  // A new bar reads 0, but reset puts the multiple to 1 and the base score to 0.
  EXPECT_EQ(top->GetMultipleText(), "0倍");
  const uint8_t cards[3] = {0x10, 0xE1, 0xD2};
  for (int kind : {0, 8, -1}) {
    top->SetDeepCard(cards, kind);
    EXPECT_EQ(top->GetBadge(), nullptr) << kind;
    EXPECT_EQ(top->GetDeepCard(1)->GetResId(), "poker/PokerCard_114.png");
  }
  top->SetDeepCard(cards, 7);
  ASSERT_NE(top->GetBadge(), nullptr);
  EXPECT_EQ(top->GetBadge()->getTextureSource(), "game/Lord/top/lord_deepcard_7.png");
  top->SetMultiple(24);
  top->SetBaseScore(500);
  EXPECT_EQ(top->GetMultipleText(), "24倍");
  EXPECT_EQ(top->GetBaseScoreText(), "500");
  top->reset();
  EXPECT_EQ(top->GetMultipleText(), "1倍");
  EXPECT_EQ(top->GetBaseScoreText(), "0");
  EXPECT_EQ(top->GetBadge(), nullptr);
  EXPECT_EQ(top->GetDeepCard(0)->GetCard(), 0);
  // Old sprites are replaced, not piled up: three cards and two labels.
  EXPECT_EQ(top->getChildrenCount(), 5u);
}

// Back and setting raise events 0 and 1; chat and help raise none, so four clicks leave two
// entries.
TEST_F(LordPanelsTest, TopBarEvents) {
  CLordTop* top = CLordTop::create();
  std::vector<int> types;
  top->SetEvent([&](const CLordTopEvent& event) { types.push_back(event.GetType()); });
  top->OnBackClick();
  top->OnSettingClick();
  top->OnChatClick();
  top->OnHelpClick();
  EXPECT_EQ(types, (std::vector<int>{0, 1}));
}

// Phase 1 alone gets the call pictures; 16 and the 0 case both get the grab ones.
TEST_F(LordPanelsTest, CallButtonsByPhase) {
  struct Case {
    int phase;
    const char* call;
    const char* pass;
  } cases[] = {{1, "game/Lord/btn/call_lord.png", "game/Lord/btn/call_pass.png"},
               {16, "game/Lord/btn/grab_lord.png", "game/Lord/btn/grab_pass.png"},
               {0, "game/Lord/btn/grab_lord.png", "game/Lord/btn/grab_pass.png"}};
  for (const Case& c : cases) {
    CLordCallBtn* row = CLordCallBtn::Create(c.phase);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetButton(CLordCallBtn::BTN_CALL)->getNormalSprite()->getTextureSource(), c.call);
    EXPECT_EQ(row->GetButton(CLordCallBtn::BTN_PASS)->getNormalSprite()->getTextureSource(), c.pass);
    EXPECT_FLOAT_EQ(row->GetButton(CLordCallBtn::BTN_CALL)->getPositionX(), 150);
  }
}

// A callback may destroy the row that is calling it, as the table does once a play is sent, so the
// click must survive losing its own button.
TEST_F(LordPanelsTest, PlayButtonsCallBackAndMayRemoveTheirRow) {
  CLordPushBtn* row = CLordPushBtn::Create();
  ASSERT_NE(row, nullptr);
  scene->addChild(row);
  std::vector<int> clicks;
  row->SetCallBack(CLordPushBtn::BTN_PASS, [&] { clicks.push_back(0); });
  row->SetCallBack(CLordPushBtn::BTN_TIP, [&] { clicks.push_back(1); });
  row->SetCallBack(CLordPushBtn::BTN_PUSH, [&, row] {
    clicks.push_back(2);
    row->removeFromParent();
  });
  row->SetBtnEnabled(CLordPushBtn::BTN_PASS, false);
  // Indices outside the row, 7 and -1, are ignored.
  row->SetBtnEnabled(7, false);
  row->SetBtnEnabled(-1, false);
  engine::test::tapNode(row->GetButton(CLordPushBtn::BTN_PASS));
  engine::test::tapNode(row->GetButton(CLordPushBtn::BTN_TIP));
  engine::test::tapNode(row->GetButton(CLordPushBtn::BTN_PUSH));
  advance(1.0 / 30);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Without one of its pictures Create gives null instead of a row with a gap, so a caller has to
// check the result.
TEST_F(LordPanelsTest, PlayRowFailsWithoutItsPictures) {
  removeResource("game/Lord/btn/lord_tip_btn.png");
  EXPECT_EQ(CLordPushBtn::Create(), nullptr);
}

}  // namespace
