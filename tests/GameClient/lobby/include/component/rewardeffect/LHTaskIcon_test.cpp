/*
 * Checks the task icon in three layers: its static text and tip placement, its reaction to task
 * replies handed to it directly, and the whole path through a loopback server. A reply decides
 * which mark shows and what a later tap does: an unfinished task opens a tip, a completed one with
 * its reward still to take sends a finish request. The replies come from one helper, so a test
 * names just the fields it changes.
 */
#include "component/rewardeffect/LHTaskIcon.h"

#include <gtest/gtest.h>

#include "../ComponentTestKit.h"
#include "NetFixture.h"
#include "ServicesTestEnv.h"
#include "component/tablechat/ChatBubble.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

// The task id stands in two places, the reply and the task inside it, so a test can make them
// disagree. The defaults, 11 in both and result 0, are what the icon accepts.
trelon::MSG_ROLE_TASK_ITEM_REPLY TaskState(int progress, int needed, bool completed = false,
                                           bool taken = false, int reward = 300, int replyTask = 11,
                                           int taskId = 11, int result = 0) {
  trelon::MSG_ROLE_TASK_ITEM_REPLY reply;
  reply.result = static_cast<uint32_t>(result);
  reply.taskId = replyTask;
  reply.task->taskId = taskId;
  reply.task->progress = progress;
  reply.task->progressNeeded = needed;
  reply.task->completed = completed;
  reply.task->rewardTaken = taken;
  reply.task->rewardAmount = reward;
  return reply;
}

// The reward is given in hundredths: 300 prints as 3, while 250 does not divide evenly and prints
// with six decimals.
TEST(LHTaskIconTexts, TipEndsWithTheReward) {
  const std::string head = "您可以使用岚禾券兑换各种虚拟\n物品，或登录岚禾通兑换更多物\n品！当前任务奖励";
  EXPECT_EQ(CLHTaskIcon::TipText(300), head + "3岚禾券。");
  // What the format prints, kept as the players know it.
  EXPECT_EQ(CLHTaskIcon::TipText(250), head + "2.500000岚禾券。");
}

// The window centre is (512, 384), and the tip grows from the icon toward it. For an icon at (100,
// 100) the tip's lower left corner goes to (0, 100) in the icon's own coordinates, just above it.
// The arrow places are those of the chat bubble: 10 and 11 are the left and right ends of the
// bottom edge, 7 and 8 those of the top edge.
TEST(LHTaskIconTexts, TipGoesTowardTheWindowCentre) {
  const engine::Size win(1024, 768);
  const engine::Size icon(100, 100);
  struct Case {
    engine::Point at;
    int place;
    engine::Point anchor, position;
  } cases[] = {
      {{100, 100}, 10, {0, 0}, {0, 100}},
      {{100, 700}, 7, {0, 1}, {0, 0}},
      {{900, 100}, 11, {1, 0}, {100, 100}},
      {{900, 700}, 8, {1, 1}, {100, 0}},
  };
  for (const Case& c : cases) {
    const CLHTaskIcon::TipPlacement placement = CLHTaskIcon::PlaceTip(c.at, win, icon);
    EXPECT_EQ(placement.arrowPlace, c.place);
    EXPECT_EQ(placement.anchor, c.anchor);
    EXPECT_EQ(placement.position, c.position);
  }
}

class LHTaskIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.runScene();
    icon = CLHTaskIcon::create();
    icon->setPosition(engine::Point(100, 100));
    componenttest::Scene()->addChild(icon);
  }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  ServicesTestEnv env;
  CLHTaskIcon* icon = nullptr;
};

TEST_F(LHTaskIconTest, StateShowsExactlyOneMark) {
  EXPECT_FALSE(icon->isVisible()) << "hidden until the first state";
  icon->onReceiveRoleTaskItemReply(TaskState(3, 10));
  EXPECT_TRUE(icon->isVisible());
  // The number is what is left, 10 - 3 = 7, and the shadow covers that share of the whole, 70
  // percent.
  EXPECT_EQ(icon->getNumber()->getString(), "7");
  EXPECT_FLOAT_EQ(icon->getShadow()->getPercentage(), 70);
  EXPECT_TRUE(icon->getNumber()->isVisible() && icon->getShadow()->isVisible());
  EXPECT_FALSE(icon->getCompleteMark()->isVisible() || icon->getFinishedMark()->isVisible());

  icon->onReceiveRoleTaskItemReply(TaskState(10, 10, true));
  EXPECT_TRUE(icon->isCompleted());
  EXPECT_TRUE(icon->getCompleteMark()->isVisible());
  EXPECT_FALSE(icon->getNumber()->isVisible());

  icon->onReceiveRoleTaskItemReply(TaskState(10, 10, true, true));
  EXPECT_TRUE(icon->isRewardTaken());
  // The reply still has completed set; a taken reward overrides it, so the icon never reports both
  // states at once.
  EXPECT_FALSE(icon->isCompleted());
  EXPECT_TRUE(icon->getFinishedMark()->isVisible());
  EXPECT_FALSE(icon->getCompleteMark()->isVisible());
}

// With 0 needed the share would be 0 / 0, so that case must give 0 without dividing; 12 of 10
// would leave -2, which is held at 0.
TEST_F(LHTaskIconTest, HostileCountsNeitherDivideByZeroNorDrawAMinus) {
  icon->onReceiveRoleTaskItemReply(TaskState(0, 0));
  EXPECT_EQ(icon->getNumber()->getString(), "0");
  EXPECT_FLOAT_EQ(icon->getShadow()->getPercentage(), 0);
  icon->onReceiveRoleTaskItemReply(TaskState(12, 10));
  EXPECT_EQ(icon->getNumber()->getString(), "0");
}

// Each reply breaks one condition: the outer id, then the inner id, then the result, where -1
// becomes a large unsigned value. Had one been accepted, the icon would be visible.
TEST_F(LHTaskIconTest, OtherTasksAndFailuresAreIgnored) {
  icon->onReceiveRoleTaskItemReply(TaskState(3, 10, false, false, 300, 10, 11));
  icon->onReceiveRoleTaskItemReply(TaskState(3, 10, false, false, 300, 11, 10));
  icon->onReceiveRoleTaskItemReply(TaskState(3, 10, false, false, 300, 11, 11, -1));
  EXPECT_FALSE(icon->isVisible());
}

TEST_F(LHTaskIconTest, ATapExplainsTheTaskAndASecondReplacesTheTip) {
  icon->onReceiveRoleTaskItemReply(TaskState(3, 10, false, false, 250));
  engine::test::tapNode(icon);
  auto* tip = dynamic_cast<CTextChatBubble*>(icon->getTip());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetLabel()->getString(), CLHTaskIcon::TipText(250));
  EXPECT_EQ(tip->GetData().arrowPlace, 10) << "an icon low on the left";
  EXPECT_FALSE(tip->GetData().fade);
  EXPECT_EQ(tip->getAnchorPoint(), engine::Point(0, 0));
  EXPECT_EQ(tip->getPosition(), engine::Point(0, icon->getContentSize().height));
  engine::Node* first = icon->getTip();
  engine::Director::getInstance()->advance(5.0);
  EXPECT_EQ(icon->getTip(), first) << "no time limit";
  // Held, so that the replacement cannot be built at the same address.
  first->retain();
  engine::test::tapNode(icon);
  ASSERT_NE(icon->getTip(), nullptr);
  EXPECT_NE(icon->getTip(), first);
  EXPECT_EQ(first->getParent(), nullptr) << "the first tip is gone";
  first->release();
  EXPECT_EQ(componenttest::FindAll<engine::LabelTTF>(icon).size(), 1u) << "one tip at a time";
  icon->onReceiveRoleTaskItemReply(TaskState(4, 10));
  EXPECT_EQ(icon->getTip(), nullptr) << "a new state closes the tip";
}

// ---- against the loopback server ----

class LHTaskIconNetTest : public NetFixture {};

TEST_F(LHTaskIconNetTest, ListensOnceAndTakesTheRewardOnATap) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  engine::RefPtr<CLHTaskIcon> icon = CLHTaskIcon::create();
  icon->setPosition(engine::Point(100, 100));
  componenttest::Scene()->addChild(icon.get());
  // The icon leaves and re-enters the stage without cleanup, and the RefPtr keeps it alive in
  // between. It must not end up registered twice, which the listener count of 1 below shows.
  icon->removeFromParentAndCleanup(false);
  componenttest::Scene()->addChild(icon.get());  // back on the stage
  trelon::MSG_ROLE_TASK_ITEM_REPLY state = TaskState(10, 10, true);
  PushAndHandle(state, kRoleRoute);
  EXPECT_TRUE(icon->isCompleted());
  EXPECT_EQ(net()->dispatcher().ListenerCount(trelon::MSG_ROLE_TASK_ITEM_REPLY::kOpcode), 1u);

  engine::test::tapNode(icon.get());
  ASSERT_TRUE(server->WaitForMessages(2));
  const auto received = server->Received();
  trelon::MSG_ROLE_TASK_FINISH_REQUEST request;
  ASSERT_TRUE(ParseReceived(received.back(), request));
  EXPECT_EQ(received.back().opcode, 10130102u);
  EXPECT_EQ(received.back().route, kRoleRoute);
  EXPECT_EQ(request.taskId, 11);
}

}  // namespace
