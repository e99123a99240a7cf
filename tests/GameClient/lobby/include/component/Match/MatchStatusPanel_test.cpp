/*
 * Drives the status panel of a timed match with notifications, clock ticks and taps, and reads
 * back its state number, its label and the ranking sheet it opens. State 0 shows no label, state 2
 * counts down a wait and state 1 counts down a running match. The builder functions make the
 * messages, which the first fixture hands straight to the panel's handlers. The second fixture
 * logs in to a loopback server, and its test counts the ranking requests that arrive there and
 * pushes messages back.
 */
#include "component/Match/MatchStatusPanel.h"

#include <gtest/gtest.h>

#include "../ComponentTestKit.h"
#include "../NetTestKit.h"
#include "GameEngine/IUser.h"
#include "NetFixture.h"
#include "ServicesTestEnv.h"
#include "component/Match/MatchDetailPanel.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

trelon::TGD_MATCH_PERSONAL_STATE Personal(int rank, int secondsLeft) {
  trelon::TGD_MATCH_PERSONAL_STATE state;
  state.score = 40;
  state.rank = rank;
  state.secondsLeft = secondsLeft;
  return state;
}

// With hidden set the panel stays in state 0 whatever the seconds. Otherwise 0 seconds left means
// waiting and more than 0 means running. Rank 7 differs from the 3 that Begin sends, so a label
// tells which message its rank came from.
trelon::MSG_MATCH_NOTIFY_RULES Rules(bool hidden, int secondsLeft) {
  trelon::MSG_MATCH_NOTIFY_RULES rules;
  rules.profile->hideStatus = hidden;
  rules.profile->rankedPlayers = 120;
  rules.profile->minutesPerMatch = 30;
  *rules.state = Personal(7, secondsLeft);
  return rules;
}

trelon::MSG_MATCH_NOTIFY_ROUND_BEGIN Begin(int secondsLeft) {
  trelon::MSG_MATCH_NOTIFY_ROUND_BEGIN begin;
  *begin.state = Personal(3, secondsLeft);
  return begin;
}

class MatchStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.runScene();
    panel = CMatchStatusPanel::create();
    panel->setPosition(engine::Point(300, 600));
    // The callback stores the minutes of the profile it is given, so the vector's size counts the
    // calls and the value 30 shows that the profile is the one from Rules.
    panel->setRuleCallback([this](const MATCH_PROFILE& profile) { ruleMinutes.push_back(profile.minutes); });
    componenttest::Scene()->addChild(panel);
  }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  // The panel may have no label at all; "(none)" keeps that case apart from a label with empty
  // text.
  std::string Label() const {
    return panel->getStateLabel() ? panel->getStateLabel()->getString() : "(none)";
  }
  static void tick(int seconds) { engine::Director::getInstance()->advance(seconds); }
  static void tapPanel() { engine::test::tap(engine::Point(300, 600)); }

  ServicesTestEnv env;
  CMatchStatusPanel* panel = nullptr;
  std::vector<int> ruleMinutes;
};

// Each step starts from what the step before left, so the rows cannot be reordered. The wait
// starts at 100 s ("01:40"), reaches 0 after 1 + 99 ticks and stays there for 5 more. A round with
// 125 s left reads "02:05", and 6 ticks later 119 s, "01:59". The score message sets 60 s and rank
// 2, which show one tick later as "00:59". When the round ends the wait resumes at its old value,
// 0.
TEST_F(MatchStatusTest, StateMachineFromNotificationsAndTicks) {
  struct Step {
    std::function<void(CMatchStatusPanel*)> event;
    int ticks;
    int state;
    std::string label;
  } steps[] = {
      {[](CMatchStatusPanel* p) { p->OnMatchStateChanged(Rules(true, 300)); }, 0, 0, "(none)"},
      {[](CMatchStatusPanel* p) { p->OnMatchStateChanged(Rules(false, 0)); }, 0, 2, "比赛正在准备中\n01:40"},
      {nullptr, 1, 2, "比赛正在准备中\n01:39"},
      {nullptr, 99, 2, "比赛正在准备中\n00:00"},
      {nullptr, 5, 2, "比赛正在准备中\n00:00"},
      {[](CMatchStatusPanel* p) { p->OnMatchRoundBegin(Begin(125)); }, 0, 1, "比赛：02:05\n名次：3/120"},
      {nullptr, 6, 1, "比赛：01:59\n名次：3/120"},
      {[](CMatchStatusPanel* p) {
         trelon::MSG_MATCH_NOTIFY_SCORE score;
         *score.state = Personal(2, 60);
         p->OnMatchScoreChanged(score);
       },
       0, 1, "比赛：01:59\n名次：3/120"},  // the label follows at the next tick
      {nullptr, 1, 1, "比赛：00:59\n名次：2/120"},
      {[](CMatchStatusPanel* p) { p->OnMatchRoundEnd(trelon::MSG_MATCH_NOTIFY_ROUND_END()); }, 0, 2,
       "比赛正在准备中\n00:00"},  // the wait is not reloaded
      {[](CMatchStatusPanel* p) { p->OnMatchStateChanged(Rules(false, 1)); }, 0, 1,
       "比赛：00:01\n名次：7/120"},
  };
  int index = 0;
  for (const Step& step : steps) {
    // A step without an event only lets time pass, and a step with 0 ticks reads the label just as
    // the event left it.
    if (step.event) step.event(panel);
    tick(step.ticks);
    EXPECT_EQ(panel->getState(), step.state) << "step " << index;
    EXPECT_EQ(Label(), step.label) << "step " << index;
    ++index;
  }
}

TEST_F(MatchStatusTest, RunningTextTruncatesSeconds) {
  // The fraction is cut off, not rounded: 125.7 s is 2 minutes and 5 s.
  EXPECT_EQ(match::RunningText(125.7f, 4, 50), "比赛：02:05\n名次：4/50");
  EXPECT_EQ(match::WaitingText(100.0f), "比赛正在准备中\n01:40");
  // What a hostile count cannot do: go below zero or past what converts.
  EXPECT_EQ(match::RunningText(-5.0f, 1, 2), "比赛：00:00\n名次：1/2");
  // The time is capped at 1,000,000,000 s: 16666666 * 60 + 40.
  EXPECT_EQ(match::RunningText(2147483647.0f, 1, 2), "比赛：16666666:40\n名次：1/2");
}

TEST_F(MatchStatusTest, TapsByState) {
  tapPanel();
  EXPECT_TRUE(ruleMinutes.empty()) << "state 0 shows nothing to tap";
  panel->OnMatchStateChanged(Rules(true, 0));
  tapPanel();
  EXPECT_TRUE(ruleMinutes.empty());

  panel->OnMatchStateChanged(Rules(false, 0));
  tapPanel();
  EXPECT_EQ(ruleMinutes, std::vector<int>{30}) << "waiting: the rules";

  // The tap means something else in each state: it shows the rules while waiting and toggles the
  // ranking while running.
  panel->OnMatchRoundBegin(Begin(600));
  tapPanel();
  ASSERT_NE(panel->getRanking(), nullptr) << "running: the ranking";
  EXPECT_EQ(panel->getRanking()->getHint()->getString(), "暂无比赛排名");
  // The ranking's own rule button ends in the same callback as a tap while waiting, so the count
  // goes from 1 to 2. The ranking stays open, which is why the next tap on the panel closes it.
  engine::test::tapNode(
      componenttest::ButtonShowing(panel->getRanking(), "game/common/TableMatch/MatchRuleBtn.png"));
  EXPECT_EQ(ruleMinutes.size(), 2u);
  tapPanel();
  EXPECT_EQ(panel->getRanking(), nullptr) << "a second tap closes it";
  // Opened once more so that the end of the round has a ranking to close.
  tapPanel();
  ASSERT_NE(panel->getRanking(), nullptr);
  panel->OnMatchRoundEnd(trelon::MSG_MATCH_NOTIFY_ROUND_END());
  EXPECT_EQ(panel->getRanking(), nullptr) << "a state change closes it";
}

TEST_F(MatchStatusTest, RankingThatFailsToBuildIsNotAdded) {
  // The background has to be gone before the tap that builds the ranking. Announcing it as missing
  // keeps TearDown from failing the test for a gap made on purpose.
  engine::Resources::getInstance()->removePath("game/common/TableMatch/MatchDetailBg.png");
  engine::Resources::getInstance()->expectMissing("game/common/TableMatch/MatchDetailBg.png");
  panel->OnMatchRoundBegin(Begin(600));
  tapPanel();
  EXPECT_EQ(panel->getRanking(), nullptr);
  // The panel's pointer alone could be null while a half-built sheet stayed on screen, so the
  // whole scene is searched too.
  EXPECT_TRUE(componenttest::FindAll<CMatchDetailPanel>(componenttest::Scene()).empty());
}

TEST_F(MatchStatusTest, RankingShowsTheFirstFourRows) {
  // The ranking is built on its own, outside any scene, and gets its replies by direct calls.
  CMatchDetailPanel* ranking = CMatchDetailPanel::create(MATCH_PERSONAL_STATE(), MatchResData());
  ASSERT_NE(ranking, nullptr);
  trelon::MSG_MATCH_RANK_REPLY reply;
  // Six rows are sent for four places. Places count from 0 and ranks from 1, so place 3 holds rank
  // 4 with the score 100 - 4 = 96.
  for (int i = 1; i <= 6; ++i) {
    trelon::MSG_MATCH_RANK_REPLY_ITEM row;
    // The first name has ten characters and is cut to four plus two dots. Each of them takes
    // several bytes in UTF-8, so the cut has to count characters, not bytes.
    row.playerName = i == 1 ? "一二三四五六七八九十" : "玩家";
    row.rank = i;
    row.score = 100 - i;
    reply.rows.push_back(row);
  }
  ranking->OnMatchRankReply(reply);
  EXPECT_EQ(ranking->getHint()->getString(), "");
  EXPECT_EQ(ranking->getRow(0)->getRank()->getString(), "1");
  EXPECT_EQ(ranking->getRow(0)->getName()->getString(), "一二三四..");
  EXPECT_EQ(ranking->getRow(3)->getScore()->getString(), "96");
  // An empty reply must also wipe the rows of the one before, not just bring the hint back.
  ranking->OnMatchRankReply(trelon::MSG_MATCH_RANK_REPLY());
  EXPECT_EQ(ranking->getHint()->getString(), "暂无比赛排名");
  EXPECT_EQ(ranking->getRow(0)->getRank()->getString(), "");
}

// ---- against the loopback server ----

class MatchStatusNetTest : public NetFixture {
 protected:
  size_t RankRequests() {
    const auto sent = componenttest::SentOf(*server, 10080010u);
    for (const auto& m : sent) EXPECT_EQ(m.route, (loopback::Route{21, 5, 0})) << "to the user's scene";
    return sent.size();
  }
  bool WaitForRankRequests(size_t n) { return componenttest::WaitForSent(*server, 10080010u, n); }
};

// The waits name totals since the server started, not new messages: 1 after opening, 2 after the
// score change, 3 after 20 s. A wait is satisfied by that many or more.
TEST_F(MatchStatusNetTest, RankingAsksOnOpenOnScoreAndEveryTwentySeconds) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  IUser::shareLocalUser()->setDomainId(21);
  IUser::shareLocalUser()->setSceneId(5);
  CMatchStatusPanel* panel = CMatchStatusPanel::create();
  componenttest::Scene()->addChild(panel);
  panel->OnMatchRoundBegin(Begin(600));
  // Opens the ranking without a tap, as this panel was never placed at the point the other fixture
  // taps.
  panel->OnPumpDetailPanel();
  ASSERT_TRUE(WaitForRankRequests(1));

  trelon::MSG_MATCH_NOTIFY_SCORE score;
  *score.state = Personal(2, 500);
  // The message comes in through the connection instead of a direct call, so the panel must be
  // listening for it.
  PushAndHandle(score);
  ASSERT_TRUE(WaitForRankRequests(2));

  engine::Director::getInstance()->advance(20.0);
  ASSERT_TRUE(WaitForRankRequests(3));

  trelon::MSG_MATCH_RANK_REPLY reply;
  trelon::MSG_MATCH_RANK_REPLY_ITEM row;
  row.playerName = "玩家乙";
  row.rank = 1;
  row.score = 88;
  reply.rows.push_back(row);
  PushAndHandle(reply);
  EXPECT_EQ(panel->getRanking()->getRow(0)->getName()->getString(), "玩家乙");
}

}  // namespace
