// The table test environment as a screen test uses it: logged in, in a room,
// with server answers, pushed messages, time and taps.
#include "testkit/TableTestEnv.h"

#include <gtest/gtest.h>

#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "UI/Button.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"
#include "testkit/ScreenReader.h"

namespace {

using testkit::TableTestEnv;

TEST(TableTestEnv, LogsInAsTheSamplePlayerAndEntersARoom) {
  TableTestEnv env;
  ASSERT_TRUE(env.LogIn());
  IUser* user = IUser::shareLocalUser();
  EXPECT_EQ(user->getId(), 7001u);
  EXPECT_STREQ(user->getName(), "玩家甲");
  EXPECT_EQ(user->getGold(), 3000);

  ASSERT_TRUE(env.EnterRoom(5001, 3));
  EXPECT_EQ(user->getDomainId(), static_cast<int32_t>(TableTestEnv::kDomainId));
  EXPECT_EQ(user->getSceneId(), static_cast<int32_t>(TableTestEnv::kSceneId));
  EXPECT_EQ(user->getGameId(), 5001);
  EXPECT_EQ(user->getSceneTableBase(), 30);  // the room's base score from the login
  // Sent picks out the client's requests by opcode. Exactly one must have gone out, and the size
  // check also guards the sent[0] below.
  const auto sent = env.Sent(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode);
  ASSERT_EQ(sent.size(), 1u);
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  ASSERT_TRUE(loopback::Decode(sent[0], &request));
  // The second argument of EnterRoom travels as the grade.
  EXPECT_EQ(request.grade, 3);
}

TEST(TableTestEnv, ARefusedRoomLeavesTheUserInTheLobby) {
  TableTestEnv env;
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY refused;
  refused.result = 0x83031003u;
  // The refusal is set up before EnterRoom sends its request, so it takes the place of the answer
  // that would let the user in.
  env.AnswerWith(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode, TableTestEnv::LobbyRoute(), refused);
  ASSERT_TRUE(env.LogIn());
  EXPECT_FALSE(env.EnterRoom(5001, 1));
  // A domain id of 0 means the user is in no room.
  EXPECT_EQ(IUser::shareLocalUser()->getDomainId(), 0);
}

TEST(TableTestEnv, PushedMessagesReachTypedListenersAndMalformedOnesAreDropped) {
  TableTestEnv env;
  ASSERT_TRUE(env.LogIn());
  ASSERT_TRUE(env.EnterRoom(5001, 1));
  Kestov::WeakHost host;
  int welcomes = 0;
  int32_t table = 0;
  // The callback gets an already decoded message. It captures the counters by reference, so they
  // must stay alive while messages are pumped.
  gameengine::ListenTyped<trelon::MSG_TABLE_WELCOME_NOTIFY>(*INetManage::shareNetMgr(), &host,
                                                            [&](trelon::MSG_TABLE_WELCOME_NOTIFY& notify) {
                                                              ++welcomes;
                                                              table = notify.tableId;
                                                            });
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
  welcome.tableId = 12;
  ASSERT_TRUE(env.PushAndHandle(welcome, env.SceneRoute()));
  EXPECT_EQ(welcomes, 1);
  EXPECT_EQ(table, 12);
  // The last part of the table route is now 12, the table id carried by the welcome.
  EXPECT_EQ(TableTestEnv::TableRoute(),
            (loopback::Route{TableTestEnv::kDomainId, TableTestEnv::kSceneId, 12}));

  // The opcode with a field of the wrong wire type: parsed by nobody, dropped.
  env.server().Push(0, env.TableRoute(), loopback::Bytes{0xF1, 0xA7, 0x99, 0x00, 0x0A, 0x7F});
  // This untyped listener sees the opcode without decoding the body. It shows that the bad message
  // was really dispatched, so an unchanged welcomes count means it was dropped and not merely
  // still waiting. Adding it after Push is in time because delivery happens inside PumpUntil.
  int seen = 0;
  const int32_t id = INetManage::shareNetMgr()->AddListener(
      trelon::MSG_TABLE_WELCOME_NOTIFY::kOpcode, [&](int32_t, int32_t, int64_t, int64_t) { ++seen; }, nullptr,
      -100);
  ASSERT_TRUE(env.PumpUntil([&] { return seen > 0; }));
  // The net manager is shared and the lambda refers to the local seen, so the listener must go
  // before the test returns.
  INetManage::shareNetMgr()->RemoveListener(id);
  EXPECT_EQ(welcomes, 1);
}

TEST(TableTestEnv, TimeMovesOnlyWithAdvanceAndTapsReachButtons) {
  TableTestEnv env;
  int clicks = 0;
  CButton* button = CButton::create("common/tip/ok.png");
  ASSERT_NE(button, nullptr);
  button->setPosition(engine::Point(512, 384));
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [&](CButton::BtEvent) { ++clicks; });
  // The button has to be in the running scene before the tap, which must give one released-inside
  // event.
  testkit::RunningScene()->addChild(button);
  env.Tap(button);
  EXPECT_EQ(clicks, 1);

  bool fired = false;
  // The nullptr ends the variable-length action list. With a 2 second delay, the callback is still
  // pending after 1.0 and has run by 1.0 + 1.5 = 2.5.
  testkit::RunningScene()->runAction(engine::Sequence::create(
      engine::DelayTime::create(2.0f), engine::CallFunc::create([&] { fired = true; }), nullptr));
  env.Advance(1.0);
  EXPECT_FALSE(fired);
  env.Advance(1.5);
  EXPECT_TRUE(fired);
  // The wall clock moved by exactly the 2500 ms advanced above, so the tap added no time of its
  // own.
  EXPECT_EQ(env.clock.WallMilliseconds(), 1700000000000LL + 2500);
}

}  // namespace
