/*
 * Checks a shortcut button that shows up to two tasks in a panel, shakes its chest while a reward
 * waits, and claims rewards. The first fixture calls the refresh and reply handlers directly, so
 * no server is needed. The second logs in to a loopback server and follows the whole exchange: a
 * detail request, the reply that fills the rows, a tap on the claim button and the claim that is
 * sent.
 */
#include "component/taskshortcut/TaskShortcut.h"

#include <gtest/gtest.h>

#include "../ComponentTestKit.h"
#include "../NetTestKit.h"
#include "GameEngine/IUser.h"
#include "NetFixture.h"
#include "ServicesTestEnv.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

using componenttest::HasText;

namespace {

// The default progress of 1 out of 5 serves the cases that do not look at it.
trelon::TGD_TASK Task(int id, const char* name, int type, int amount, bool completed, int progress = 1,
                      int needed = 5) {
  trelon::TGD_TASK task;
  task.taskId = id;
  task.name = name;
  task.rewardType = type;
  task.rewardAmount = amount;
  task.completed = completed;
  task.progress = progress;
  task.progressNeeded = needed;
  return task;
}

trelon::TGD_TASK_LIST List(std::vector<trelon::TGD_TASK> tasks) {
  trelon::TGD_TASK_LIST list;
  // The list is keyed by task id, so of two tasks with the same id the later one would replace the
  // earlier.
  for (auto& task : tasks) list.tasksById[task.taskId] = task;
  return list;
}

TEST(TaskShortcutTexts, RewardAmounts) {
  // Amounts of type 100 are divided by 100 and keep at most one decimal: 250 gives 2.5, 300 gives
  // 3, and 305 also gives 3 because its hundredths are dropped. Type 1 amounts are shown as they
  // are.
  EXPECT_EQ(taskshortcut::AmountText(Task(1, "", 100, 250, false)), "2.5");
  EXPECT_EQ(taskshortcut::AmountText(Task(1, "", 100, 300, false)), "3");
  EXPECT_EQ(taskshortcut::AmountText(Task(1, "", 100, 305, false)), "3");
  EXPECT_EQ(taskshortcut::AmountText(Task(1, "", 1, 1000, false)), "1000");
}

class TaskShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.runScene();
    button = TaskShortcutButton::create();
    button->setPosition(engine::Point(900, 100));
    componenttest::Scene()->addChild(button);
  }
  // Runs after every case of this fixture, so a picture that could not be found fails the case
  // even when its own checks pass.
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  ServicesTestEnv env;
  TaskShortcutButton* button = nullptr;
};

TEST_F(TaskShortcutTest, PanelShowsTheFirstTwoTasks) {
  engine::test::tapNode(button);  // the rows come with the reply to the request of the tap
  button->refresh(List({Task(3, "赢三局", 1, 1000, false, 1, 3), Task(5, "玩十局", 100, 250, true),
                        Task(8, "分享一次", 1, 200, false)}));
  TaskShortcutPanel* panel = button->getPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), button);
  ASSERT_NE(panel->getRow(0), nullptr);
  ASSERT_NE(panel->getRow(1), nullptr);
  EXPECT_TRUE(HasText(panel->getRow(0), "赢三局"));
  EXPECT_TRUE(HasText(panel->getRow(0), "1000"));
  EXPECT_TRUE(HasText(panel->getRow(0), "1/3"));
  EXPECT_TRUE(HasText(panel->getRow(1), "玩十局"));
  EXPECT_TRUE(HasText(panel->getRow(1), "2.5"));
  // A completed task offers the claim text in its row, where the unfinished one above shows its
  // progress as 1/3.
  EXPECT_TRUE(HasText(panel->getRow(1), "领奖"));
  EXPECT_FALSE(HasText(panel, "分享一次")) << "only two rows";
  EXPECT_EQ(panel->getRow(1)->getPosition(), engine::Point(15, 131));
}

TEST_F(TaskShortcutTest, ShakesWhileARewardWaitsAndThePanelIsClosed) {
  button->refresh(List({Task(5, "玩十局", 100, 250, true)}));
  EXPECT_TRUE(button->isShaking());
  engine::test::tapNode(button);
  EXPECT_FALSE(button->isShaking()) << "open: no shaking";
  // Stopping has to turn the chest back to 0, or it would stay tilted at whatever angle the shake
  // had reached.
  EXPECT_EQ(button->getChest()->getRotation(), 0);
  // A refresh that still holds a finished task must not restart the shaking under an open panel.
  button->refresh(List({Task(5, "玩十局", 100, 250, true)}));
  EXPECT_FALSE(button->isShaking());
  engine::test::tap(engine::Point(100, 600));  // outside the panel
  EXPECT_EQ(button->getPanel()->getParent(), nullptr);
  EXPECT_TRUE(button->isShaking()) << "closing restarts the shaking";
  // The same task is now unfinished, so no reward waits and the shaking ends although the panel
  // stays closed.
  button->refresh(List({Task(5, "玩十局", 100, 250, false)}));
  EXPECT_FALSE(button->isShaking());
}

TEST_F(TaskShortcutTest, RoleDataWithoutTipFlagsChangesNothing) {
  trelon::TGD_FLAGS flags;
  flags.taskRewardWaiting = true;
  // The user's flags already announce a reward before the first notify, so only the record kinds
  // in the notify can make the difference.
  IUser::shareLocalUser()->setTipFlags(flags);
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  notify.recordsByKind[1] = "";
  button->onReceiveRoleDataNotify(notify);
  EXPECT_FALSE(button->isShaking());
  // The presence of key 256 makes the button read the tip flags; with key 1 alone it ignored them.
  notify.recordsByKind[256] = "";
  button->onReceiveRoleDataNotify(notify);
  EXPECT_TRUE(button->isShaking());
}

TEST_F(TaskShortcutTest, BackKeyClosesThePanel) {
  engine::test::tapNode(button);
  ASSERT_NE(button->getPanel()->getParent(), nullptr);
  engine::test::backKey();
  EXPECT_EQ(button->getPanel()->getParent(), nullptr);
}

TEST_F(TaskShortcutTest, FailedClaimStillAppliesItsList) {
  engine::test::tapNode(button);
  trelon::MSG_ROLE_TASK_SC_FINISH_REPLY reply;
  // A result other than zero means failure; the toast prints it in hexadecimal without the 0x
  // prefix.
  reply.result = 0x83031201u;
  *reply.taskList = List({Task(5, "玩十局", 100, 250, false, 10, 10)});
  button->onReceiveFinishReply(reply);
  // The progress of the attached list shows up although the claim was refused, so the rows follow
  // the server's state either way.
  EXPECT_TRUE(HasText(button->getPanel(), "10/10"));
  EXPECT_EQ(componenttest::ToastTexts(), std::vector<std::string>{"领取奖励失败，error=83031201"});
}

// ---- against the loopback server ----

class TaskShortcutNetTest : public NetFixture {};

TEST_F(TaskShortcutNetTest, AsksForTasksAndClaimsOne) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  TaskShortcutButton* button = TaskShortcutButton::create();
  button->setPosition(engine::Point(900, 100));
  componenttest::Scene()->addChild(button);
  auto sent = [this](uint32_t opcode) { return componenttest::SentOf(*server, opcode); };
  // These two are the login and the detail request that the button sends without being tapped.
  ASSERT_TRUE(server->WaitForMessages(2));
  ASSERT_EQ(sent(10130110).size(), 1u);
  EXPECT_EQ(sent(10130110)[0].route, kRoleRoute);

  engine::test::tapNode(button);
  trelon::MSG_ROLE_TASK_SC_DETAIL_REPLY reply;
  *reply.taskList = List({Task(5, "玩十局", 100, 250, true)});
  // The claim button exists only after this reply, because the task in it is completed.
  PushAndHandle(reply, kRoleRoute);
  CButton* claim = componenttest::ButtonShowing(button->getPanel(), "game/common/TaskShortcut/bt_red.png");
  ASSERT_NE(claim, nullptr);
  engine::test::tapNode(claim);
  // The count runs from the start of the connection, and waiting is needed because the server
  // receives on its own side of a socket.
  ASSERT_TRUE(server->WaitForMessages(4));  // login, two detail requests, the claim
  const auto claims = sent(10130112);
  ASSERT_EQ(claims.size(), 1u);
  trelon::MSG_ROLE_TASK_SC_FINISH_REQUEST request;
  ASSERT_TRUE(ParseReceived(claims[0], request));
  EXPECT_EQ(request.taskId, 5);
}

}  // namespace
