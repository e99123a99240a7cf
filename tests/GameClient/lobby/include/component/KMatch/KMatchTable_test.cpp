// The knock-out screens a table shows: status panel, rules panel, stage pop-ups,
// reminders and the award.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../ComponentTestKit.h"
#include "GameEngine/IUser.h"
#include "ServicesTestEnv.h"
#include "component/KMatch/KMatchAward.h"
#include "component/KMatch/KMatchRulePanel.h"
#include "component/KMatch/KMatchStatusPanel.h"
#include "component/KMatch/KMatchTipMatch.h"
#include "component/KMatch/KMatchTips.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

using componenttest::FindAll;
using componenttest::HasText;
using componenttest::Scene;

namespace {

// Time on the scene is moved by advance(), which lets the tests look just before and just after a
// pop-up's timer fires.
class KMatchTableTest : public ::testing::Test {
 protected:
  void SetUp() override { env.runScene(); }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  ServicesTestEnv env;
};

// Fills in 30 players and rank 12, so that pop-ups which draw ranks have plausible numbers. Tests
// that need other values overwrite them.
KMATCH_STATE State(std::vector<int32_t> qualifiers, int round) {
  KMATCH_STATE state;
  state.qualifiers = std::move(qualifiers);
  state.round = round;
  state.players = 30;
  state.rank = 12;
  return state;
}

trelon::MSG_KMATCH_NOTIFY_RULES Rules(const char* name) {
  trelon::MSG_KMATCH_NOTIFY_RULES rules;
  rules.matchName = name;
  return rules;
}

// The panel draws nothing and takes no taps until the rules arrive. A stage that comes earlier is
// dropped and not kept for later: after the rules the label holds the name alone, and only the
// stage sent again adds the rank line.
TEST_F(KMatchTableTest, StatusPanelWaitsForTheRulesThenShowsTheRank) {
  CKMatchStatusPanel* panel = CKMatchStatusPanel::create(nullptr);
  int opened = 0;
  panel->setCallback([&] { ++opened; });
  panel->setPosition(engine::Point(200, 600));
  Scene()->addChild(panel);

  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN stage;
  stage.rank = 3;
  stage.playersLeft = 24;
  panel->OnKMatchNotifyStateBegin(stage);
  EXPECT_EQ(panel->getBackground(), nullptr) << "a stage before any rules changes nothing";
  engine::test::tap(engine::Point(200, 600));
  EXPECT_EQ(opened, 0) << "nothing to tap yet";

  panel->OnKMatchNotifyRules(Rules("岚禾杯淘汰赛"));
  ASSERT_NE(panel->getNameLabel(), nullptr);
  EXPECT_EQ(panel->getBackground()->getTextureSource(), CKMatchStatusPanel::kDefaultImage);
  EXPECT_EQ(panel->getNameLabel()->getString(), "岚禾杯淘汰赛");
  panel->OnKMatchNotifyStateBegin(stage);
  EXPECT_EQ(panel->getNameLabel()->getString(), "岚禾杯淘汰赛\n名次：3/24");
  engine::test::tap(engine::Point(200, 600));
  EXPECT_EQ(opened, 1);
}

// A Chinese character counts as two and a Latin letter as one. Eight Chinese characters make
// exactly 16 and stay whole; ten are cut to eight, and 17 letters to 16. The two dots come on top
// of the 16.
TEST_F(KMatchTableTest, ShortNameCutsAtWidthSixteen) {
  EXPECT_EQ(CKMatchStatusPanel::GetShortName("周末斗地主大奖赛"), "周末斗地主大奖赛");
  EXPECT_EQ(CKMatchStatusPanel::GetShortName("周末斗地主大奖赛决赛"), "周末斗地主大奖赛..");
  EXPECT_EQ(CKMatchStatusPanel::GetShortName("abcdefghijklmnopq"), "abcdefghijklmnop..");
}

TEST_F(KMatchTableTest, RulePanelStacksItsFourBlocks) {
  KMATCH_RULE rule;
  rule.name = "周末大奖赛";
  KMATCH_AWARD first;
  first.rankFrom = 1;
  first.rankTo = 1;
  first.prizes.push_back(MATCH_COIN{"岚禾券", "", 150, 0, 0});
  rule.awards.push_back(first);
  // Round 1 picks the second qualifier count, 4, for the advancement line, and is printed as round
  // 1 of 3 in the stage line.
  KMATCH_STATE state = State({16, 4, 1}, 1);
  state.system = 2;
  state.stage = 2;
  state.gameNumber = 2;
  state.gamesPerRound = 3;
  CKMatchRulePanel* panel = CKMatchRulePanel::create(rule, state);
  ASSERT_NE(panel, nullptr);
  Scene()->addChild(panel, 1000);
  for (const char* text : {"周末大奖赛", "奖励方案", "第1名\n", "1.50岚禾券 \n", "晋级条件", "前4名晋级",
                           "当前赛制", "瑞士移位", "当前阶段", "预赛（第1/3轮，第2/3局）"}) {
    EXPECT_TRUE(HasText(panel, text)) << text;
  }
  // Award block from y 30, three one-line blocks 20 apart above it, 30 on top.
  const float awardHeight = engine::TextMetric::measure("第1名\n", 30).height;
  // Everything but the award block adds up to 30 + 150 + 30 = 210, so the panel grows only with
  // the height of the award text.
  EXPECT_FLOAT_EQ(panel->getContent()->getContentSize().height, 30 + awardHeight + 3 * (20 + 30) + 30);
  engine::test::backKey();
  EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(KMatchTableTest, MatchStartAndFinalStartRemoveThemselves) {
  int calls = 0;
  // The reference keeps the pop-up alive after it has taken itself off the scene, so its parent
  // can still be asked for below. The other pop-up is held by a plain pointer and is looked up on
  // the scene instead.
  engine::RefPtr<CKMatchStart> start = CKMatchStart::create();
  start->setCallback([&] { ++calls; });
  Scene()->addChild(start.get(), 1000);
  CKMatchFinalStart* final = CKMatchFinalStart::create(State({16, 4, 1}, 3));
  final->setCallback([&] { ++calls; });
  Scene()->addChild(final, 1000);
  // Both pop-ups start together. The first reports between 1.2 and 1.4 seconds, the second between
  // 1.4 and 2.5.
  advance(1.2);
  EXPECT_EQ(calls, 0);
  advance(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(start->getParent(), nullptr);
  advance(1.1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(FindAll<CKMatchFinalStart>(Scene()).empty());
}

// The count shown is the qualifier entry at index round: round 1 of {16, 8, 4} gives 8. Rounds
// past the end fall back to the last entry, and an empty list gives 0.
TEST_F(KMatchTableTest, NextRoundShowsWhoAdvancesAndStaysForTheTable) {
  struct Case {
    std::vector<int32_t> qualifiers;
    int round;
    int32_t shown;
  } cases[] = {{{16, 8, 4}, 1, 8}, {{16, 8, 4}, 3, 4}, {{16, 8, 4}, 7, 4}, {{}, 2, 0}};
  for (const Case& c : cases) {
    CKMatchTipNext* tip = CKMatchTipNext::create(State(c.qualifiers, c.round));
    EXPECT_EQ(tip->getAdvancing(), c.shown) << c.round;
  }
  CKMatchTipNext* tip = CKMatchTipNext::create(State({16, 8, 4}, 2));
  CKMatchTipNext* seen = nullptr;
  // The callback receives the pop-up itself, because the receiver has to remove it; the timer
  // leaves it on the scene.
  tip->setCallback([&](CKMatchTipNext* which) { seen = which; });
  Scene()->addChild(tip, 1000);
  advance(1.4);
  EXPECT_EQ(seen, tip);
  EXPECT_EQ(tip->getParent(), Scene()) << "the table base removes it";
}

TEST_F(KMatchTableTest, WinAndLoseReportAfterTwoSeconds) {
  CKMatchTipWin* win = CKMatchTipWin::create(State({16, 8, 4}, 2), 20);
  int winCalls = 0;
  win->setCallback([&](CKMatchTipWin*) { ++winCalls; });
  Scene()->addChild(win, 1000);
  EXPECT_TRUE(HasText(win, "16")) << "the ladder";

  // Here the entry is round - 1, one before the one the next-round pop-up uses: round 2 gives 8. A
  // round outside the list, such as 0 or 9, falls back to the first entry, and an empty list gives
  // 0.
  struct LoseCase {
    std::vector<int32_t> qualifiers;
    int round;
    int32_t qualifier;
  } loseCases[] = {{{16, 8, 4}, 2, 8}, {{16, 8, 4}, 0, 16}, {{16, 8, 4}, 9, 16}, {{}, 1, 0}};
  for (const LoseCase& c : loseCases) {
    EXPECT_EQ(CKMatchTipLose::create(State(c.qualifiers, c.round), 9, 12)->getQualifierShown(), c.qualifier);
  }
  CKMatchTipLose* lose = CKMatchTipLose::create(State({16, 8, 4}, 2), 9, 12);
  std::vector<int> events;
  lose->setCallback([&](CKMatchTipLose::Event event, CKMatchTipLose*) { events.push_back(event); });
  Scene()->addChild(lose, 1000);
  // Sharing is tapped while the timer is running and does not stop it, so both events arrive, in
  // this order.
  engine::test::tapNode(componenttest::ButtonShowing(lose, "game/common/TableKMatch/matchBtnShare.png"));
  advance(2.0);
  EXPECT_EQ(winCalls, 1);
  EXPECT_EQ(events, (std::vector<int>{CKMatchTipLose::Share, CKMatchTipLose::Timer}));
}

// Reminders stack upwards from y 250 in steps of 160, so the second one sits at 410. Each runs its
// own countdown, and when a lower one goes, the one above moves down into its place.
TEST_F(KMatchTableTest, RemindersStackCountDownAndMoveDown) {
  CKMatchTipMatch* stack = CKMatchTipMatch::create();
  std::vector<std::pair<int, int>> entered;
  stack->setCallback([&](int32_t round, int32_t game) { entered.push_back({round, game}); });
  Scene()->addChild(stack, 1000);
  stack->TipItem("周末大奖赛", 11, 5001);
  advance(5.0);
  stack->TipItem("午间赛", 12, 5007);
  ASSERT_EQ(stack->getItems().size(), 2u);
  EXPECT_EQ(stack->getItems()[1]->getPosition(), engine::Point(1024, 410));
  // The first reminder is 5 seconds old and has 6 left, while the second has just started.
  EXPECT_EQ(stack->getItems()[0]->getCountdown()->getString(), "6");
  EXPECT_TRUE(HasText(stack->getItems()[1], "午间赛已经开始，请尽快进入！"));

  // Entering reports round and game but leaves the reminder up; cancelling, further down, removes
  // it at once.
  engine::test::tapNode(
      componenttest::ButtonShowing(stack->getItems()[1], "game/common/TableKMatch/matchBtnEnter.png"));
  EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{12, 5007}}));
  EXPECT_EQ(stack->getItems().size(), 2u) << "enter keeps the reminder";

  advance(6.0);  // the first one runs out
  ASSERT_EQ(stack->getItems().size(), 1u);
  EXPECT_EQ(stack->getItems()[0]->getRoundId(), 12);
  EXPECT_EQ(stack->getItems()[0]->getPosition(), engine::Point(1024, 250));
  engine::test::tapNode(
      componenttest::ButtonShowing(stack->getItems()[0], "game/common/TableKMatch/matchBtnCancel.png"));
  EXPECT_TRUE(stack->getItems().empty());
  EXPECT_TRUE(FindAll<CKMatchTipItem>(Scene()).empty());
}

TEST_F(KMatchTableTest, AwardOpensOnATapAndOffersItsButtons) {
  IUser::shareLocalUser()->setName("玩家甲");
  KMATCH_RULE rule;
  rule.name = "周末大奖赛";
  // Coupon amounts are hundredths and keep two decimals here even when whole, so 300 reads 3.00,
  // unlike in the prize table of the rules. Gold is shown unchanged. The two coupon prizes stay
  // separate lines and are not added up.
  std::vector<MATCH_COIN> prizes = {
      {"岚禾券", "", 250, 0, 0}, {"金币", "", 5000, 0, 0}, {"岚禾券", "", 300, 0, 0}};
  // Held by reference because the return button takes the award off the scene, and its parent is
  // read after that.
  engine::RefPtr<CKMatchAward> award = CKMatchAward::create(rule, prizes, 1);
  std::vector<int> events;
  award->setCallback([&](CKMatchAward::Event event, CKMatchAward*) { events.push_back(event); });
  Scene()->addChild(award.get(), 1000);
  EXPECT_TRUE(HasText(award.get(), "    恭喜您在  周末大奖赛  中荣获"));
  EXPECT_TRUE(HasText(award.get(), "玩家甲："));

  // A tap during the entrance is ignored; after 0.8 seconds the red packet is visible and the same
  // tap opens it.
  engine::test::tap(engine::Point(512, 200));
  EXPECT_FALSE(award->isOpened()) << "not shown yet";
  advance(0.8);
  EXPECT_FALSE(award->isNotYetShown());
  EXPECT_TRUE(award->getRedPacket()->isVisible());
  engine::test::tap(engine::Point(512, 200));
  EXPECT_TRUE(award->isOpened());
  // isOpened turns true with the tap, while isOpening stays true until the opening animation has
  // ended.
  EXPECT_TRUE(award->isOpening());
  advance(1.5);
  EXPECT_FALSE(award->isOpening());
  ASSERT_EQ(award->getPrizeLabels().size(), 3u);
  EXPECT_EQ(award->getPrizeLabels()[0]->getString(), "2.50  岚禾券");
  EXPECT_EQ(award->getPrizeLabels()[1]->getString(), "5000  金币");
  EXPECT_EQ(award->getPrizeLabels()[2]->getString(), "3.00  岚禾券");
  // The opened packet fades 0.6 s after the prizes start, the buttons come at 1.1 s.
  const char* kReturn = "game/common/TableKMatch/matchBtnReturn.png";
  // Counted from the end of the 1.5 seconds above, the checks fall at 0.5 and 0.7 around the start
  // of the fade, and at 1.0 and 1.2 around the arrival of the buttons.
  advance(0.5);
  EXPECT_EQ(award->getOpenedPacket()->getOpacity(), 255);
  advance(0.2);
  EXPECT_LT(award->getOpenedPacket()->getOpacity(), 255);
  advance(0.3);
  EXPECT_EQ(componenttest::ButtonShowing(award.get(), kReturn), nullptr);
  advance(0.2);
  CButton* back = componenttest::ButtonShowing(award.get(), kReturn);
  ASSERT_NE(back, nullptr);
  // Playing again is tapped first because it leaves the award in place; the return button ends it.
  engine::test::tapNode(
      componenttest::ButtonShowing(award.get(), "game/common/TableKMatch/matchBtnPlay.png"));
  engine::test::tapNode(back);
  EXPECT_EQ(events, (std::vector<int>{CKMatchAward::PlayAgain, CKMatchAward::BackToLobby}));
  EXPECT_EQ(award->getParent(), nullptr);
}

// Both the rank in the state and the rank passed to create are negative. The pop-up is searched
// directly, without being put on the scene.
TEST_F(KMatchTableTest, NegativeRanksAreDrawnAsZero) {
  KMATCH_STATE state = State({16, 8}, 1);
  state.rank = -3;
  CKMatchTipWin* win = CKMatchTipWin::create(state, -1);
  for (engine::LabelAtlas* number : FindAll<engine::LabelAtlas>(win)) {
    EXPECT_EQ(number->getString().find('-'), std::string::npos);
  }
}

}  // namespace

namespace {

// Whatever the server says about the stage, every pop-up builds and runs out.
TEST_F(KMatchTableTest, HostileStagesBuildEveryPopUp) {
  // The fixed seed repeats the same sequence of states on each run, so a failure can be
  // reproduced.
  std::mt19937 random(15);
  // The range reaches below zero and, for short qualifier lists, past their end, so rounds are
  // tried on both sides of the valid indexes.
  std::uniform_int_distribution<int> any(-3, 12);
  for (int round = 0; round < 40; ++round) {
    KMATCH_STATE state;
    // A negative length would turn into a huge size_t, so it is raised to 0; that also gives the
    // empty list a larger share of the runs.
    state.qualifiers.resize(static_cast<size_t>(std::max(0, any(random))));
    for (int32_t& count : state.qualifiers) count = any(random) * 1000;
    state.round = any(random);
    state.rank = any(random);
    state.players = any(random);
    state.stage = any(random);
    state.system = any(random);
    Scene()->addChild(CKMatchFinalStart::create(state), 1000);
    Scene()->addChild(CKMatchTipNext::create(state), 1000);
    Scene()->addChild(CKMatchTipWin::create(state, any(random)), 1000);
    Scene()->addChild(CKMatchTipLose::create(state, any(random), any(random)), 1000);
    Scene()->addChild(CKMatchRulePanel::create(KMATCH_RULE(), state), 1000);
    for (engine::LabelAtlas* number : FindAll<engine::LabelAtlas>(Scene())) {
      ASSERT_EQ(number->getString().find('-'), std::string::npos);
    }
    // Longer than the 2 seconds after which the win and lose pop-ups report, so their timers fire.
    // No callbacks are set here, so this also covers timers that have nobody to tell.
    advance(2.5);
    // The next-round pop-up and the rules panel do not leave by themselves, so the scene is
    // emptied before the next state.
    Scene()->removeAllChildren();
  }
}

}  // namespace
