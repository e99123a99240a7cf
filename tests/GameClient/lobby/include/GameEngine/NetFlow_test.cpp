// The network manager after login: logout, reconnects, the server re-pick, routes,
// paused dispatch, and the lobby and role messages it keeps the user in step with.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameEngine/IAgent.h"
#include "GameEngine/IDataStorage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "NetFixture.h"
#include "android/log_capture.h"
#include "engine/engine.h"
#include "net/SessionManager.h"
#include "tproto/Serializer.h"
#include "util/ClientEvents.h"
#include "util/SingletonObject.h"

namespace {

using loopback::Route;
using loopback::Script;

// Keeps the order of arrival, so the size tells how often a request was sent and the index tells
// which one came first.
std::vector<loopback::ReceivedMessage> ReceivedOf(loopback::LoopbackServer& server, uint32_t opcode) {
  std::vector<loopback::ReceivedMessage> out;
  for (auto& m : server.Received()) {
    if (m.opcode == opcode) out.push_back(m);
  }
  return out;
}

class LogoutTest : public NetFixture {};

// The reason code picks the dialog's text, and the agent's platform login setting decides what OK
// does. Here platform login is off, so OK must end the application instead of opening a new lobby.
TEST_F(LogoutTest, LoggedInElsewhereShowsItsTextAndEndsWithoutPlatformLogin) {
  // The file has to be in place before Init, so that the agent starts with platform login turned
  // off.
  env.writeResource("Agent.xml", R"(<a><Login Anonymous="true" platformLogin="false"/></a>)");
  IAgent::sharedAgent()->Init();
  StartLoginServer();
  int32_t reason = 0;
  net()->AddListener(
      Kestov::CLIENT_EVENT_LOGGED_OUT,
      [&](int32_t, int32_t, int64_t a, int64_t) { reason = static_cast<int32_t>(a); }, nullptr, 0);
  ASSERT_TRUE(StartAndLogIn());
  trelon::MSG_LOBBY_LOGOUT_REPLY logout;
  logout.reason = 0x83031802u;
  PushAndHandle(logout);
  EXPECT_EQ(reason, static_cast<int32_t>(0x83031802u));
  EXPECT_FALSE(net()->IsLogined());
  ASSERT_EQ(env.ui.dialogs.size(), 1u);
  EXPECT_EQ(env.ui.dialogs[0], "OK:您的账号在别处上线，您被迫下线！");
  // The session is already idle while the dialog is still open, before the player has answered it.
  EXPECT_EQ(net()->session()->GetState(), netmsg::ISessionManager::kIdle);
  // Plays the player's press of OK by running the action kept with the dialog.
  env.ui.pendingOk();
  EXPECT_EQ(env.ui.exits, 1);
  EXPECT_EQ(env.ui.lobbyScenes, 0);
}

TEST_F(LogoutTest, OtherReasonShowsTheCodeAndPlatformLoginStartsAgainInANewLobby) {
  StartLoginServer();  // no Agent.xml: platform login supported
  ASSERT_TRUE(StartAndLogIn());
  // Marks the platform login as done first; otherwise the last check would hold even if the logout
  // left the flag alone.
  IAgent::sharedAgent()->OnPlatformLoginSuccess();
  ASSERT_TRUE(IAgent::sharedAgent()->IsPlatformLoginSuccess());
  trelon::MSG_LOBBY_LOGOUT_REPLY logout;
  logout.reason = 0x1234abcdu;
  PushAndHandle(logout);
  ASSERT_EQ(env.ui.dialogs.size(), 1u);
  // A reason without a text of its own is shown in lower-case hexadecimal without a prefix:
  // 0x1234abcd becomes 1234abcd.
  EXPECT_EQ(env.ui.dialogs[0], "OK:您已登出，CODE=1234abcd");
  env.ui.pendingOk();
  EXPECT_EQ(env.ui.lobbyScenes, 1);
  EXPECT_EQ(env.ui.exits, 0);
  EXPECT_FALSE(IAgent::sharedAgent()->IsPlatformLoginSuccess());
}

// SendToLobby does more than send when it is given a logout request: it ends the logged-in state
// and turns reconnecting off at once, without waiting for a reply. The drop that follows must then
// stay a drop.
TEST_F(LogoutTest, SendingTheLogoutRequestTurnsOffReconnecting) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  trelon::MSG_LOBBY_LOGOUT_REQUEST request;
  ASSERT_EQ(net()->SendToLobby(request), 0);
  EXPECT_FALSE(net()->IsLogined());
  EXPECT_FALSE(net()->IsAutoReconnect());
  // The two messages are the login request and the logout request. Waiting for both makes sure the
  // logout arrived before the server closes the connection.
  ASSERT_TRUE(server->WaitForMessages(2));
  Watch(Kestov::CLIENT_EVENT_DISCONNECTED);
  server->CloseConnection(0);
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_DISCONNECTED) == 1; }));
  // A reconnect would need frames to show itself, so some more are run after the disconnect before
  // the connections are counted.
  for (int i = 0; i < 20; ++i) net()->DealNetMsg();
  EXPECT_EQ(server->Connections(), 1);
  EXPECT_EQ(std::count(env.ui.waitingTexts.begin(), env.ui.waitingTexts.end(), "网络连接已断开，正在重连..."),
            0);
}

class ReconnectTest : public NetFixture {};

// The login event is watched before the first login, so a count of 2 means the first login plus
// the one after the drop.
TEST_F(ReconnectTest, DropReconnectsAtOnceAndLogsInAgain) {
  StartLoginServer();
  Watch(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED);
  ASSERT_TRUE(StartAndLogIn());
  server->CloseConnection(0);
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED) == 2; }));
  EXPECT_EQ(server->Connections(), 2);
  EXPECT_EQ(ReceivedOf(*server, 10030001).size(), 2u);
  // The whole list is compared, so the order matters too: the reconnecting text comes once,
  // between two rounds of connecting and logging in.
  EXPECT_EQ(env.ui.waitingTexts,
            (std::vector<std::string>{"正在连接服务器...", "正在登录...", "网络连接已断开，正在重连...",
                                      "正在连接服务器...", "正在登录..."}));
}

// The first connection answers the login and then goes silent; the second has a script of its own
// that only logs in. Twenty seconds pass on the test's clock, not in real time.
TEST_F(ReconnectTest, SilenceOfTwentySecondsDropsTheConnection) {
  trelon::MSG_LOBBY_LOGIN_REPLY reply = SampleLoginReply();
  StartServer(Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(reply)).GoSilent(),
              {{1, Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(reply))}});
  Watch(Kestov::CLIENT_EVENT_DISCONNECTED);
  Watch(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED);
  ASSERT_TRUE(StartAndLogIn());
  env.clock.Advance(20000);
  // The keep-alive poll runs after the socket thread's next pass: make it run now.
  static_cast<netmsg::SessionManager*>(net()->session())->Poke();
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED) == 2; }));
  // Exactly one disconnect: the new connection must not be dropped for the silence of the old one.
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_DISCONNECTED), 1);
}

// Two servers on the local address, one of which refuses connections. The manager must move on to
// the other by itself, with no dialog to answer and no step of the clock.
TEST_F(ReconnectTest, RefusedServerIsReplacedByTheNextOneAtOnce) {
  loopback::ServerOptions refuse;
  refuse.refuse_connections = true;
  loopback::LoopbackServer dead(refuse);
  ASSERT_TRUE(dead.Start());
  // This also writes a configuration naming only the working server. The file is replaced below,
  // before Start loads it.
  StartLoginServer();
  // Two servers; the shuffle leaves the refusing one last, so it is tried first.
  env.writeWritable("config.xml", "<c version=\"1\"><servers><item ip=\"127.0.0.1\" port=\"" +
                                      std::to_string(server->port()) + "\"/><item ip=\"127.0.0.1\" port=\"" +
                                      std::to_string(dead.port()) + "\"/></servers></c>");
  // A fixed random value makes the shuffled order the same on each run; without it the working
  // server could be tried first and the refusal never be seen.
  gameengine::SetRandomForTest([] { return 1L; });
  ASSERT_EQ(net()->Start(), 0);
  ASSERT_TRUE(PumpUntil([&] { return net()->IsLogined(); }));
  gameengine::SetRandomForTest(nullptr);
  // The refused pick was less than 60 s old: it was dropped and the other one taken.
  ASSERT_EQ(net()->serverList().candidates().size(), 1u);
  EXPECT_EQ(net()->serverList().candidates()[0].port, server->port());
}

// With an empty server list Start fails with its own code instead of trying to connect, and the
// waiting panel stays up with a text that names the cause.
TEST_F(ReconnectTest, NoServerConfiguredLeavesTheWaitingText) {
  env.writeWritable("config.xml", "<c version=\"1\"><servers/></c>");
  // The capture has to exist before Start, as the line it looks for is logged during that call.
  android_log::LogCapture capture;
  EXPECT_EQ(net()->Start(), NETMGR_NO_SERVER_ADDRESS);
  bool logged = false;
  // The logged text is compared letter for letter, odd spelling included, so a change to the
  // message must be made here as well.
  for (const auto& line : capture.Lines()) logged = logged || line.text == "No server address to conenct!!!";
  EXPECT_TRUE(logged);
  ASSERT_FALSE(env.ui.waitingTexts.empty());
  EXPECT_EQ(env.ui.waitingTexts.back(), "缺少服务器地址！！！");
  EXPECT_TRUE(env.ui.shown);
}

class RouteTest : public NetFixture {};

// The server is running, but the manager was never started, so there is no connection to send on.
// Both ways of naming the target must report the same refusal.
TEST_F(RouteTest, SendsOutsideAConnectionAreRefused) {
  StartLoginServer();
  trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST request;
  EXPECT_EQ(net()->SendToLobby(request), NETMGR_TRANSPORT_REFUSED);
  EXPECT_EQ(net()->Send(1013u, request), NETMGR_TRANSPORT_REFUSED);
}

// Walks through the three states a user can be in: no domain, a scene without a table, and a
// table. Each state allows one more kind of send, and the routes the server received show where
// every accepted message went.
TEST_F(RouteTest, SceneAndTableSendsNeedTheUsersDomainAndTable) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  IUser* user = IUser::shareLocalUser();
  trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST message;
  uint8_t bytes[4] = {1, 2, 3, 4};
  // The domain is checked before the table: the user has neither yet, and the table sends also
  // report the missing domain.
  EXPECT_EQ(net()->SendToScene(message), NETMGR_NO_DOMAIN);
  EXPECT_EQ(net()->SendToTable(message), NETMGR_NO_DOMAIN);
  EXPECT_EQ(net()->SendToTable(bytes, 4), NETMGR_NO_DOMAIN);

  trelon::MSG_LOBBY_ENTER_SCENE_REPLY entered;
  entered.domainId = 31;
  entered.sceneId = 32;
  // A table id of 0 means no table, so after this reply scene sends work while table sends still
  // fail.
  entered.tableId = 0;
  entered.profile->gameId = 5001;
  entered.profile->sceneCategory = 1;
  entered.profile->baseScore = 50;
  PushAndHandle(entered);
  EXPECT_EQ(user->getDomainId(), 31);
  EXPECT_EQ(user->getSceneId(), 32);
  EXPECT_EQ(user->getGameId(), 5001);
  EXPECT_EQ(user->getSceneCategory(), 1);
  EXPECT_EQ(user->getSceneTableBase(), 50);
  EXPECT_EQ(net()->SendToTable(message), NETMGR_NO_TABLE);
  EXPECT_EQ(net()->SendToScene(message), 0);

  // The welcome message supplies the missing table id, which completes the route 31, 32, 33.
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
  welcome.tableId = 33;
  PushAndHandle(welcome, Route{31, 32, 33});
  EXPECT_EQ(user->getTableId(), 33);
  EXPECT_EQ(net()->SendToTable(bytes, 4), 0);
  // Explicit routes ignore the user's place. A path is used as given, a single number fills only
  // the last part, giving 0, 0, 1014, and three numbers fill the parts in order, giving 40, 0, 0.
  EXPECT_EQ(net()->Send(netmsg::PROCPATH{7, 8, 9}, message), 0);
  EXPECT_EQ(net()->Send(1014u, message), 0);
  EXPECT_EQ(net()->Send(40u, 0u, 0u, message), 0);

  // Six messages are the login request and the five sends that returned 0. The four refused sends
  // must not have reached the server.
  ASSERT_TRUE(server->WaitForMessages(6));
  auto received = server->Received();
  std::vector<Route> routes;
  // Index 0 is the login request, so the comparison starts at 1.
  for (size_t i = 1; i < received.size(); ++i) routes.push_back(received[i].route);
  EXPECT_EQ(routes, (std::vector<Route>{{31, 32, 0}, {31, 32, 33}, {7, 8, 9}, {0, 0, 1014}, {40, 0, 0}}));
  // The raw bytes go out without an added opcode: the server reads the first four, 1 2 3 4, as a
  // little-endian number, which gives 0x04030201.
  EXPECT_EQ(received[2].opcode, 0x04030201u);
}

// Checks which replies may change the user's place. A refused result changes nothing, another
// player's leaving changes nothing, and leaving the table clears less than leaving the scene.
TEST_F(RouteTest, RefusedEnterReplyAndLeavingTheTableAndTheScene) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  IUser* user = IUser::shareLocalUser();
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY refused;
  refused.result = 0x83031003u;
  // A domain is filled in although the entry was refused, so that the check below would notice if
  // it were taken over.
  refused.domainId = 5;
  PushAndHandle(refused);
  EXPECT_EQ(user->getDomainId(), 0);

  // Seats the user directly, without the messages that would normally do it, to set up the leave
  // checks.
  user->setDomainId(5);
  user->setSceneId(6);
  user->setTableId(7);
  user->setGameId(5001);
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY other;
  other.userId = 1234u;
  PushAndHandle(other, Route{5, 6, 7});
  EXPECT_EQ(user->getTableId(), 7);
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY me;
  // 7001 is the id the sample login reply gives the local user, so this notification is about the
  // user's own seat.
  me.userId = 7001u;
  PushAndHandle(me, Route{5, 6, 7});
  EXPECT_EQ(user->getTableId(), 0);

  trelon::MSG_LOBBY_LEAVE_SCENE_REPLY stay;
  stay.result = 0x83031806u;
  PushAndHandle(stay);
  EXPECT_EQ(user->getDomainId(), 5);
  // A reply whose result is left at its default counts as success, so this one clears the domain,
  // the scene and the game.
  trelon::MSG_LOBBY_LEAVE_SCENE_REPLY left;
  PushAndHandle(left);
  EXPECT_EQ(user->getDomainId(), 0);
  EXPECT_EQ(user->getSceneId(), 0);
  EXPECT_EQ(user->getGameId(), 0);
}

class DispatchTest : public NetFixture {};

// Pausing from within a handler must take effect before the next message, even if that one is
// already queued. Nothing may be lost or reordered once dispatch resumes.
TEST_F(DispatchTest, PauseInsideAHandlerLeavesTheRestForLater) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  std::vector<int> seen;
  net()->AddListener(
      10030033,
      [&](int32_t, int32_t, int64_t a, int64_t) {
        trelon::MSG_LOBBY_NOTICE_NOTIFY notice;
        // A failed assertion in a lambda ends only the lambda; the test itself would go on and
        // fail at the waits below.
        ASSERT_TRUE(gameengine::ParseEvent(a, notice));
        seen.push_back(std::atoi(notice.text.c_str()));
        // Only the first notice pauses. Pausing on each one would stop dispatch again after
        // Resume, and the third notice would not arrive.
        if (seen.size() == 1) net()->Pause();
      },
      nullptr, 0);
  // The texts are the numbers 1 to 3, so the list of what was seen also shows the order.
  for (int i = 1; i <= 3; ++i) {
    trelon::MSG_LOBBY_NOTICE_NOTIFY notice;
    notice.text = std::to_string(i);
    Push(notice);
  }
  ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
  // Give the other two time to be queued; paused, nothing more is dispatched.
  ASSERT_TRUE(server->WaitForMessages(1));
  for (int i = 0; i < 50; ++i) net()->DealNetMsg();
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_FALSE(net()->IsDispatchEnabled());
  net()->Resume();
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// The listener with the lower priority is added first, so the expected order can only come from
// the priorities. It is also tied to a host, which is used to take it off later.
TEST_F(DispatchTest, ListenersGetTheEventRecordAndRunByPriority) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  std::vector<std::string> order;
  Kestov::WeakHost host;
  net()->AddListener(
      10030032,
      [&](int32_t id, int32_t, int64_t a, int64_t b) {
        // The first 64-bit argument carries a reference to the event record and has to be turned
        // back into a pointer before its fields can be read.
        auto* event = gameengine::EventRecord(a);
        order.push_back("low " + std::to_string(id) + " " + std::to_string(event->size) + " " +
                        std::to_string(b));
      },
      &host, -1);
  net()->AddListener(
      10030032, [&](int32_t, int32_t, int64_t, int64_t) { order.push_back("high"); }, nullptr, 5);
  trelon::MSG_LOBBY_ANNOUNCE_NOTIFY announce;
  announce.text = "ab";
  PushAndHandle(announce);
  EXPECT_EQ(order, (std::vector<std::string>{"high", "low 10030032 8 0"}));
  // Unlinking the host silences its listener without RemoveListener. The same message is pushed
  // again and only the listener without a host runs.
  host.Unlink();
  order.clear();
  PushAndHandle(announce);
  EXPECT_EQ(order, (std::vector<std::string>{"high"}));
}

// Needs no server or pumping: the event goes straight to the listeners, so the count is already 1
// when the call returns.
TEST_F(DispatchTest, CoinChangedEventForScreens) {
  Watch(Kestov::CLIENT_EVENT_COINS_CHANGED);
  net()->DispatchUserCoinChangedEvent();
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_COINS_CHANGED), 1);
}

TEST_F(DispatchTest, OlderSocketInterfaceDoesNothing) {
  EXPECT_EQ(net()->Connect(0x7f000001u, 80), 0);
  EXPECT_EQ(net()->Connect("host", 80), 0);
  EXPECT_EQ(net()->SendData(1, 2), 0);
  EXPECT_EQ(net()->CloseSocket(true), 0);
}

class RoleDataTest : public NetFixture {};

// Turns a record into the bytes that a role data notification carries for one kind. The length is
// passed explicitly because the encoded bytes may contain zeros, and the copy is made before the
// serializer and its buffer go away.
std::string Encoded(tproto::Message& record) {
  Kestov::Serializer sr;
  record.SerializeWithSR(sr);
  return std::string(reinterpret_cast<const char*>(sr.Start()), sr.Used());
}

// One notification can carry several records, each under a number for its kind: 1 for the base
// info, 2 for coins, 4 for VIP and 256 for the flags. Each known record updates the user and
// raises its own event.
TEST_F(RoleDataTest, RecordsApplyInKeyOrderWithTheirEvents) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  // The listeners are added after the login, so events raised while logging in are not in the
  // list.
  std::vector<int> events;
  for (int id : {Kestov::CLIENT_EVENT_BASEINFO_CHANGED, Kestov::CLIENT_EVENT_COINS_CHANGED,
                 Kestov::CLIENT_EVENT_VIP_CHANGED, Kestov::CLIENT_EVENT_TIPFLAGS_CHANGED}) {
    net()->AddListener(
        id, [&](int32_t e, int32_t, int64_t, int64_t) { events.push_back(e); }, nullptr, 0);
  }
  trelon::TGD_ROLE_BASEINFO info;
  info.nickName = "新名字";
  trelon::TGD_COIN_COLLECTION coins;
  // Currency 1 is the one that getGold reads.
  coins.amountByCurrency[1] = 999;
  trelon::TGD_VIP vip;
  vip.level = 4;
  trelon::TGD_FLAGS flags;
  flags.reliefClaimable = true;
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  // A user id of 0 is accepted as meaning the logged-in user; the next test uses the id itself.
  notify.userId = 0u;
  // The records are added from the highest key down, so events in rising order show that the key
  // decides and not the order of insertion.
  notify.recordsByKind[256] = Encoded(flags);
  notify.recordsByKind[4] = Encoded(vip);
  notify.recordsByKind[2] = Encoded(coins);
  notify.recordsByKind[1] = Encoded(info);
  // No record type is handled for kind 3. It must be passed over without stopping kinds 4 and 256
  // behind it.
  notify.recordsByKind[3] = "ignored";
  PushAndHandle(notify);
  // The ids are written as numbers, so the test also fails if the constants get other values.
  EXPECT_EQ(events, (std::vector<int>{200010001, 200010002, 200010003, 200010004}));
  IUser* user = IUser::shareLocalUser();
  EXPECT_STREQ(user->getName(), "新名字");
  EXPECT_EQ(user->getGold(), 999);
  EXPECT_EQ(user->getVIP(), 4);
  EXPECT_TRUE(user->getTipFlags().reliefClaimable);
}

// The first notification is for another user and must leave the balance at the 3000 from the
// login. The second is for this user and has one good and one broken record, and only the broken
// one may be dropped.
TEST_F(RoleDataTest, AnotherUsersDataAndBrokenRecordsAreSkipped) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  Watch(Kestov::CLIENT_EVENT_COINS_CHANGED);
  Watch(Kestov::CLIENT_EVENT_VIP_CHANGED);
  trelon::TGD_COIN_COLLECTION coins;
  coins.amountByCurrency[1] = 5;
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY other;
  other.userId = 999u;
  other.recordsByKind[2] = Encoded(coins);
  PushAndHandle(other);
  EXPECT_EQ(IUser::shareLocalUser()->getGold(), 3000);
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_COINS_CHANGED), 0);

  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY mine;
  mine.userId = 7001u;
  mine.recordsByKind[2] = Encoded(coins);
  // The explicit length keeps exactly these two bytes in the string.
  mine.recordsByKind[4] = std::string("\x0a\xff", 2);  // a length past the end
  PushAndHandle(mine);
  // The coins were applied and announced although the VIP record in the same notification failed
  // to parse, and no VIP event was raised for it.
  EXPECT_EQ(IUser::shareLocalUser()->getGold(), 5);
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_COINS_CHANGED), 1);
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_VIP_CHANGED), 0);
}

// Runs through the replies of the role service and what each changes in the user. Replies that
// report a failure must leave the user as before.
TEST_F(RoleDataTest, CheckInReliefAndTaskReplies) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  IUser* user = IUser::shareLocalUser();
  trelon::MSG_ROLE_CHECKIN_DO_REPLY failedCheckIn;
  // The top bit marks a failure, so the user can still check in; the next reply keeps the default
  // result and uses up the day's check-in.
  failedCheckIn.result = 0x80000001u;
  PushAndHandle(failedCheckIn, kRoleRoute);
  EXPECT_TRUE(user->getCanSign());
  trelon::MSG_ROLE_CHECKIN_DO_REPLY checkIn;
  PushAndHandle(checkIn, kRoleRoute);
  EXPECT_FALSE(user->getCanSign());

  trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY relief;
  relief.claimsLeft = 1;
  PushAndHandle(relief, kRoleRoute);
  EXPECT_EQ(user->getSuccourLeftCnt(), 1);

  // The detail reply supplies the task list that the finish and progress replies below then change
  // entry by entry.
  trelon::MSG_ROLE_TASK_DETAIL_REPLY detail;
  detail.taskList->tasksById[10].taskId = 10;
  detail.taskList->tasksById[11].taskId = 11;
  PushAndHandle(detail, kRoleRoute);
  EXPECT_EQ(user->getTaskList().tasksById.size(), 2u);

  trelon::MSG_ROLE_TASK_FINISH_REPLY finish;
  finish.taskId = 11;
  finish.task->taskId = 11;
  finish.task->rewardTaken = true;
  PushAndHandle(finish, kRoleRoute);
  EXPECT_TRUE(user->getTaskList().tasksById.At(11).rewardTaken);
  // A finish reply that carries no task takes the entry out of the list, while the one above, with
  // a task, replaced it.
  trelon::MSG_ROLE_TASK_FINISH_REPLY removed;
  removed.taskId = 11;
  PushAndHandle(removed, kRoleRoute);
  EXPECT_FALSE(user->getTaskList().tasksById.Contains(11));

  trelon::MSG_ROLE_TASK_PROGRESS_REPLY progress;
  progress.task->taskId = 10;
  progress.task->progress = 1;
  PushAndHandle(progress, kRoleRoute);
  EXPECT_EQ(user->getTaskList().tasksById.At(10).progress, 1);
  trelon::MSG_ROLE_TASK_PROGRESS_REPLY refused;
  // A refused reply brings a progress of 5, which must not overwrite the 1 stored before.
  refused.result = 0x80000000u;
  refused.task->taskId = 10;
  refused.task->progress = 5;
  PushAndHandle(refused, kRoleRoute);
  EXPECT_EQ(user->getTaskList().tasksById.At(10).progress, 1);
}

// Finishing a share does not send at once but after a delay run by the engine's scheduler, so the
// test moves the engine's time forward rather than the network clock.
TEST_F(RoleDataTest, ShareCompleteSendsOneStepOfTheShareTaskASecondLater) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  IAgent::sharedAgent()->OnShareComplete();
  engine::Director::getInstance()->advance(0.5);
  net()->DealNetMsg();
  // The two steps add up to 1.1 seconds, which takes the delay of one second past its end.
  engine::Director::getInstance()->advance(0.6);
  ASSERT_TRUE(server->WaitForMessages(2));
  auto received = server->Received();
  // Index 0 is the login request, so the progress request is the second message.
  EXPECT_EQ(received[1].opcode, 10130104u);
  EXPECT_EQ(received[1].route, kRoleRoute);
  trelon::MSG_ROLE_TASK_PROGRESS_REQUEST request;
  ASSERT_TRUE(ParseReceived(received[1], request));
  EXPECT_EQ(request.taskId, 10);
  EXPECT_EQ(request.progress, 1);
}

class MatchListTest : public NetFixture {};

// The signed rounds belong to one connection: they come from a notification after login and must
// not survive a drop, as the next login brings its own.
TEST_F(MatchListTest, SignedRoundsFollowTheNotificationAndAreForgottenOnDisconnect) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  RoomList& rooms = Kestov::SingletonObjectT<RoomList>::instance();
  trelon::MSG_KMATCH_NOTIFY_SIGNED signedUp;
  signedUp.roundIds.push_back(41);
  signedUp.roundIds.push_back(42);
  PushAndHandle(signedUp, Route{0, 0, 1014});
  EXPECT_TRUE(rooms.IsMatchIdSigned(41));
  EXPECT_TRUE(rooms.IsMatchIdSigned(42));
  // Watched only after the first login, so a count of 1 already means the login that follows the
  // drop.
  Watch(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED);
  server->CloseConnection(0);
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED) == 1; }));
  EXPECT_FALSE(rooms.IsMatchIdSigned(41));
  // A sign-up made by the client marks the round at once, without waiting for another
  // notification.
  rooms.MatchSignup(5001, 41, 0, 0);
  EXPECT_TRUE(rooms.IsMatchIdSigned(41));
}

// Works on the room list alone with the test's clock, without a server. It covers the age limit,
// updates of single rounds, signing up and off, and emptying a game's list.
TEST_F(MatchListTest, RoundsPerGameExpireAfterTenMinutes) {
  RoomList& rooms = Kestov::SingletonObjectT<RoomList>::instance();
  // A game that has no list yet counts as expired, so a caller that checks this first will fetch
  // one.
  EXPECT_TRUE(rooms.MatchDataExpires(5001));
  trelon::TGD_KMATCH_ROUND_LIST list;
  list.rounds.Add().roundId = 41;
  list.rounds.Add().roundId = 42;
  rooms.Reset(5001, list);
  EXPECT_FALSE(rooms.MatchDataExpires(5001));
  // The limit is tested from both sides: at 599 seconds the list is still good, and one second
  // later, at exactly 600, it has expired.
  env.clock.Advance(599 * 1000);
  EXPECT_FALSE(rooms.MatchDataExpires(5001));
  env.clock.Advance(1000);
  EXPECT_TRUE(rooms.MatchDataExpires(5001));

  trelon::MSG_KMATCH_ROUND_STATES_REPLY states;
  states.gameId = 5001;
  auto& s = states.states.Add();
  s.roundId = 42;
  s.startTime = 1700000999u;
  s.signedCount = 8;
  states.states.Add().roundId = 99;  // no such round: skipped
  rooms.UpdateMatchData(states);
  ASSERT_NE(rooms.GetMatchItem(5001, 42), nullptr);
  EXPECT_EQ(rooms.GetMatchItem(5001, 42)->startTime, 1700000999u);
  EXPECT_EQ(rooms.GetMatchItem(5001, 42)->signedCount, 8);
  EXPECT_EQ(rooms.GetMatchInfoByMatchId(5001, 99), nullptr);

  // Signing up and off also stores the head count given in the call, here 3 and then 2, besides
  // setting and clearing the mark.
  rooms.MatchSignup(5001, 41, 1700001000u, 3);
  EXPECT_EQ(rooms.GetMatchItem(5001, 41)->signedCount, 3);
  rooms.MatchSignoff(5001, 41, 1700001000u, 2);
  EXPECT_FALSE(rooms.IsMatchIdSigned(41));
  EXPECT_EQ(rooms.GetMatchItem(5001, 41)->signedCount, 2);

  // Resetting with an empty list removes the game's entry, so the lookup gives null and not an
  // empty list.
  rooms.Reset(5001, trelon::TGD_KMATCH_ROUND_LIST());
  EXPECT_EQ(rooms.GetMatchInfoByGameId(5001), nullptr);
}

// The second login brings a different room list, with game 7003 only. The rooms of the first login
// must stay, so 5001 is still found and 7003 is not.
TEST_F(MatchListTest, ASecondLoginKeepsTheFirstRooms) {
  trelon::MSG_LOBBY_LOGIN_REPLY first = SampleLoginReply();
  trelon::MSG_LOBBY_LOGIN_REPLY second = SampleLoginReply();
  second.roomList->rooms.clear();
  second.roomList->rooms.Add().gameId = 7003;
  // Each connection gets a script of its own, which is how the same client sees two different
  // replies.
  StartServer(Script(), {{0, Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(first))},
                         {1, Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(second))}});
  Watch(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED);
  ASSERT_TRUE(StartAndLogIn());
  server->CloseConnection(0);
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED) == 2; }));
  const RoomList& rooms = Kestov::SingletonObjectT<RoomList>::instance();
  EXPECT_NE(rooms.GetGameInfoByGameId(5001), nullptr);
  EXPECT_EQ(rooms.GetGameInfoByGameId(7003), nullptr);
}

class ConfigTest : public NetFixture {
 protected:
  // Returns once the message has been handled, so the stored file and the settings can be checked
  // right after it.
  void PushConfig(const std::string& text) {
    trelon::MSG_LOBBY_CONFIG_NOTIFY notify;
    notify.configXml = text;
    PushAndHandle(notify);
  }
  IDataStorage* storage() { return IDataStorage::shareDataStorage(); }
};

// An accepted configuration must change both the file and the values already loaded, so the new
// servers count without a restart.
TEST_F(ConfigTest, PushedConfigReplacesTheStoredFile) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  const std::string pushed = R"(<config version="9"><jiuji limitGold="5000"/><servers>
    <item ip="10.1.1.1" port="9001"/><item ip="10.1.1.2" port="9002"/></servers>
    <activities><item id="1" logo="2" content="活动" url="http://a"/></activities></config>)";
  PushConfig(pushed);
  // The file holds the received text unchanged, line breaks included, and is not rebuilt from the
  // parsed values.
  EXPECT_EQ(env.readWritable("config.xml"), pushed);
  // The name used while writing must be gone once the new file has taken its place.
  EXPECT_FALSE(env.writableExists("config.xml.new"));
  EXPECT_EQ(storage()->getConfigVersion(), 9);
  EXPECT_EQ(storage()->getJiuJiLimit(), 5000);
  ASSERT_EQ(storage()->getServerList().size(), 2u);
  EXPECT_EQ(storage()->getServerList()[1].host, "10.1.1.2");
  ASSERT_EQ(storage()->getActivityList().size(), 1u);
  EXPECT_EQ(storage()->getActivityList()[0].content, "活动");
}

// A bad push must change neither the file nor the loaded values, because the client would
// otherwise lose the only server address it has.
TEST_F(ConfigTest, PushedConfigThatIsBrokenOrHasNoUsableServerIsRefused) {
  const char* refused[] = {
      "<config version=\"9\"><servers><item ip=\"a\" port=\"1\"/>",       // does not parse
      "<config><servers><item ip=\"a\" port=\"1\"/></servers></config>",  // no version
      "<config version=\"9\"></config>",                                  // no servers
      "<config version=\"9\"><servers><item ip=\"a\" port=\"0\"/><item port=\"5\"/></servers></config>",
      "",
  };
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  // Read after the login, so each refused push is compared with the configuration the client is
  // working with.
  const std::string stored = env.readWritable("config.xml");
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    PushConfig(text);
    EXPECT_EQ(env.readWritable("config.xml"), stored);
    EXPECT_FALSE(env.writableExists("config.xml.new"));
    EXPECT_EQ(storage()->getConfigVersion(), 1);
    ASSERT_EQ(storage()->getServerList().size(), 1u);
    EXPECT_EQ(storage()->getServerList()[0].port, server->port());
  }
  // The client still finds its server after the refused pushes.
  Watch(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED);
  server->CloseConnection(0);
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED) == 1; }));
}

// The stored file parses but has no version, which is enough to reject it as a whole. The version,
// the limit and the servers then all come from the resource copy.
TEST_F(ConfigTest, BrokenStoredFileFallsBackToTheResourceCopy) {
  env.writeWritable("config.xml", "<config><servers><item ip=\"x\" port=\"1\"/></servers></config>");
  env.writeResource("config.xml",
                    "<config version=\"3\"><jiuji limitGold=\"777\"/><servers><item ip=\"r\" "
                    "port=\"2\"/></servers></config>");
  EXPECT_EQ(storage()->getConfigVersion(), 3);
  EXPECT_EQ(storage()->getJiuJiLimit(), 777);
  ASSERT_EQ(storage()->getServerList().size(), 1u);
  EXPECT_EQ(storage()->getServerList()[0].host, "r");
}

// With neither a stored file nor a resource copy the version is 0, the limit is 2000 and both
// lists are empty.
TEST_F(ConfigTest, WithoutAnyFileTheDefaultsStay) {
  EXPECT_EQ(storage()->getConfigVersion(), 0);
  EXPECT_EQ(storage()->getJiuJiLimit(), 2000);
  EXPECT_TRUE(storage()->getServerList().empty());
  EXPECT_TRUE(storage()->getActivityList().empty());
}

}  // namespace
