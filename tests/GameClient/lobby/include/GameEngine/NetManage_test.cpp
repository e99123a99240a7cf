// The network manager with every service real, against the loopback test server.
#include <gtest/gtest.h>

#include "GameEngine/IAgent.h"
#include "GameEngine/IDataStorage.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "NetFixture.h"
#include "engine/engine.h"
#include "net/SessionManager.h"
#include "util/ClientEvents.h"
#include "util/SingletonObject.h"

namespace {

using loopback::Route;
using loopback::Script;

class LoginTest : public NetFixture {};

// Gives each field its own value, so a request that mixes two of them up fails. The values come
// from three places: the agent's file, its setters and the stored configuration.
TEST_F(LoginTest, RequestCarriesTheAgentsIdentityAndTheConfigVersion) {
  // Written before Init, which has to find the file to take over these numbers.
  env.writeResource("Agent.xml", R"(<a><versions buildVersion="21"/><AppId>4003</AppId>
    <PartnerId>6</PartnerId><ExpectedSid>9</ExpectedSid></a>)");
  ASSERT_TRUE(IAgent::sharedAgent()->Init());
  StartLoginServer();
  // Replaces the configuration written by StartLoginServer, to give it version 12. This has to
  // happen before the manager starts and loads it.
  env.writeConfigFor("127.0.0.1", server->port(), 12);
  IAgent* agent = IAgent::sharedAgent();
  agent->SetUserSn("pqvzd-key");
  agent->SetEquipmentId("device-1");
  agent->SetLHAccount("lh-account");
  agent->SetLHSpreaderId(3);
  agent->SetLHProvinceId(4);
  agent->SetLHRegionId(5);
  ASSERT_TRUE(StartAndLogIn());

  auto received = server->Received();
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0].opcode, 10030001u);
  EXPECT_EQ(received[0].route, kLobbyRoute);
  trelon::MSG_LOBBY_LOGIN_REQUEST request;
  ASSERT_TRUE(ParseReceived(received[0], request));
  EXPECT_EQ(request.appId, 4003);
  EXPECT_EQ(request.clientCategory, 10);
  EXPECT_EQ(request.partnerId, 6);
  EXPECT_EQ(request.buildVersion, 21);
  EXPECT_EQ(request.configVersion, 12);
  EXPECT_EQ(request.userSn.Get(), "pqvzd-key");
  EXPECT_EQ(request.equipmentId.Get(), "device-1");
  EXPECT_EQ(request.expectedSid, 9);
  EXPECT_EQ(request.lhAccount.Get(), "lh-account");
  EXPECT_EQ(request.spreaderId, 3);
  EXPECT_EQ(request.provinceId, 4);
  EXPECT_EQ(request.regionId, 5);
  EXPECT_TRUE(request.field6.empty());
  EXPECT_EQ(request.field10, 0);
}

// Follows one login from the connection to the finished state: the events, the user's fields, the
// room list, the server time and the waiting panel.
TEST_F(LoginTest, ReplyFillsTheUserTheRoomsAndTheServerTime) {
  StartLoginServer();
  // Both events are watched before Start, as they are raised while StartAndLogIn is still pumping.
  Watch(Kestov::CLIENT_EVENT_CONNECTED);
  Watch(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED);
  ASSERT_TRUE(StartAndLogIn());
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_CONNECTED), 1);
  EXPECT_EQ(Count(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED), 1);
  EXPECT_TRUE(net()->IsWorking());

  IUser* user = IUser::shareLocalUser();
  EXPECT_TRUE(user->IsLocalUserExist());
  EXPECT_EQ(user->getId(), 7001u);
  EXPECT_EQ(net()->LoggedInUserId(), 7001u);
  EXPECT_STREQ(user->getName(), "玩家甲");
  EXPECT_EQ(user->getGold(), 3000);
  EXPECT_EQ(user->getVIP(), 1);
  EXPECT_EQ(user->getVipExpire(), 1800000000u);
  EXPECT_EQ(user->getTotalSignDays(), 4);
  EXPECT_TRUE(user->getCanSign());
  EXPECT_EQ(user->getTodaySignGold(), 300);
  EXPECT_EQ(user->getTomorowSignGold(), 400);
  EXPECT_EQ(user->getSuccourMaxCnt(), 3);
  EXPECT_EQ(user->getSuccourLeftCnt(), 2);
  EXPECT_TRUE(user->getTipFlags().firstChargeOpen);
  EXPECT_EQ(IGlobalData::sharedGlobalData()->getServerTimeOffset(), 300);

  const RoomList& rooms = Kestov::SingletonObjectT<RoomList>::instance();
  ASSERT_EQ(rooms.kinds().size(), 3u);
  const RoomList::GameInfo* lord = rooms.GetGameInfoByGameId(5001);
  ASSERT_NE(lord, nullptr);
  ASSERT_EQ(lord->rooms.size(), 2u);
  EXPECT_EQ(lord->rooms[1].name.Get(), "高级场");
  EXPECT_EQ(rooms.GetKindIdByGameId(6007), 1);
  EXPECT_EQ(rooms.GetKindIdByGameId(1234), 1);
  EXPECT_EQ(rooms.GetKindIdByGameId(5002), 9);
  // The second argument is not an index: 3 finds a room and 2 does not, although the game has just
  // two rooms.
  ASSERT_NE(rooms.GetGameInfoFromId(5001, 3), nullptr);
  EXPECT_EQ(rooms.GetGameInfoFromId(5001, 3)->baseScore, 30);
  EXPECT_EQ(rooms.GetGameInfoFromId(5001, 2), nullptr);

  EXPECT_EQ(env.ui.waitingTexts, (std::vector<std::string>{"正在连接服务器...", "正在登录..."}));
  // The texts are a record of what was shown; the panel itself is hidden again after the login.
  EXPECT_FALSE(env.ui.shown);
}

// The server runs the same script on every connection, so the second one can log in like the
// first.
TEST_F(LoginTest, StartAfterShutdownConnectsAndLogsInAgain) {
  StartLoginServer();
  ASSERT_TRUE(StartAndLogIn());
  // Shutdown ends the transport's socket thread; the next Start gives it a new one.
  net()->Shutdown();
  EXPECT_FALSE(net()->IsLogined());
  EXPECT_FALSE(net()->IsWorking());
  ASSERT_TRUE(StartAndLogIn());
  EXPECT_EQ(server->Connections(), 2);
}

// A user who was still seated gets the whole place back from the login reply itself, without an
// enter or welcome message.
TEST_F(LoginTest, ReplyPlacesAUserStillAtATable) {
  trelon::MSG_LOBBY_LOGIN_REPLY reply = SampleLoginReply();
  reply.gameState->domainId = 11;
  reply.gameState->sceneId = 12;
  reply.gameState->tableId = 13;
  reply.gameState->gameId = 5001;
  reply.gameState->sceneCategory = 9;
  StartServer(Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(reply)));
  ASSERT_TRUE(StartAndLogIn());
  IUser* user = IUser::shareLocalUser();
  EXPECT_EQ(user->getDomainId(), 11);
  EXPECT_EQ(user->getSceneId(), 12);
  EXPECT_EQ(user->getTableId(), 13);
  EXPECT_EQ(user->getGameId(), 5001);
  EXPECT_EQ(user->getSceneCategory(), 9);
}

// The first connection refuses the login and the second accepts it, so a retry can only succeed by
// opening a new connection.
TEST_F(LoginTest, FailureRaisesTheEventAndOffersRetry) {
  trelon::MSG_LOBBY_LOGIN_REPLY refused;
  refused.result = 0x83030001u;
  refused.resultText = "账号被封";
  trelon::MSG_LOBBY_LOGIN_REPLY accepted = SampleLoginReply();
  StartServer(Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(refused)),
              {{1, Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(accepted))}});
  int32_t code = 0;
  std::string text;
  net()->AddListener(
      Kestov::CLIENT_EVENT_LOGIN_FAILED,
      [&](int32_t, int32_t, int64_t a, int64_t b) {
        code = static_cast<int32_t>(a);
        // The second argument is a pointer to the text. It is copied into the string here because
        // the pointer is only known to be good during the call.
        text = reinterpret_cast<const char*>(b);
      },
      nullptr, 0);
  ASSERT_EQ(net()->Start(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !env.ui.dialogs.empty(); }));
  EXPECT_EQ(code, static_cast<int32_t>(0x83030001u));
  EXPECT_EQ(text, "账号被封");
  EXPECT_FALSE(net()->IsLogined());
  EXPECT_EQ(env.ui.dialogs[0], "RetryCancel:登录失败，账号被封");
  EXPECT_FALSE(env.ui.shown);
  // The transport was stopped: nothing more arrives until the player chooses.
  EXPECT_EQ(net()->session()->GetState(), netmsg::ISessionManager::kIdle);

  env.ui.pendingChoice(2);  // Retry
  ASSERT_TRUE(PumpUntil([&] { return net()->IsLogined(); }));
  EXPECT_EQ(server->Connections(), 2);
}

TEST_F(LoginTest, FailureCancelledEndsTheApplication) {
  trelon::MSG_LOBBY_LOGIN_REPLY refused;
  refused.result = 0x80000000u;
  StartServer(Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(refused)));
  ASSERT_EQ(net()->Start(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !env.ui.dialogs.empty(); }));
  // Choice 1 is Cancel, where the test above used 2 for Retry.
  env.ui.pendingChoice(1);
  EXPECT_EQ(env.ui.exits, 1);
}

// The event is still raised for listeners, but with no scene there is nothing to show a dialog on.
// No player can choose to retry, and the connection is left open.
TEST_F(LoginTest, WithoutARunningSceneAFailureShowsNothingAndKeepsTheTransport) {
  // Takes away the scene that the fixture's SetUp started.
  engine::Director::getInstance()->reset();
  trelon::MSG_LOBBY_LOGIN_REPLY refused;
  refused.result = 0xFFFFFFFFu;
  StartServer(Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(refused)));
  Watch(Kestov::CLIENT_EVENT_LOGIN_FAILED);
  ASSERT_EQ(net()->Start(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Count(Kestov::CLIENT_EVENT_LOGIN_FAILED) == 1; }));
  EXPECT_TRUE(env.ui.dialogs.empty());
  EXPECT_EQ(net()->session()->GetState(), netmsg::ISessionManager::kConnected);
}

// After a login the platform's profile is compared with the one the server sent. A different head
// or sex is reported in any case, while a different name alone is reported only if the server's
// name is a default one, such as U1024. A name the player chose is left alone.
TEST_F(LoginTest, PlatformProfileIsReportedWhenItDiffers) {
  struct Case {
    const char* serverName;
    const char* agentName;
    const char* agentHead;
    int agentSex;
    bool reported;
  } cases[] = {
      {"U1024", "平台名", "h", 2, true},  // a default name: the platform's profile is sent
      {"U1024", "U1024", "h", 2, false},  // all three equal
      {"U1024", "U1024", "h", 1, true},   // the sex differs
      {"玩家", "平台名", "h", 2, false},  // same head and a chosen name: nothing
      {"玩家", "玩家", "h2", 2, true},    // the head differs
      {"U0", "x", "h", 2, false},         // "U0" is no default name
  };
  const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
  std::map<int, Script> scripts;
  // The server's head and sex are the same in each case, so the agent's columns decide what
  // differs.
  for (int i = 0; i < n; ++i) {
    trelon::MSG_LOBBY_LOGIN_REPLY reply = SampleLoginReply();
    reply.baseInfo->nickName = cases[i].serverName;
    reply.baseInfo->headUrl = "h";
    reply.baseInfo->sex = 2;
    scripts[i] = Script().Expect(10030001).Reply(kLobbyRoute, PayloadOf(reply));
  }
  StartServer(Script(), scripts);
  IAgent* agent = IAgent::sharedAgent();
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    agent->SetUserName(c.agentName);
    agent->SetUserHead(c.agentHead);
    agent->SetUserSex(c.agentSex);
    // Ends the connection of the case before, so that the next start opens connection number i and
    // gets script i.
    net()->Stop();
    ASSERT_TRUE(StartAndLogIn());
    // A marker after the login: the transport keeps the order, so a report comes first.
    trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST marker;
    ASSERT_EQ(net()->SendToLobby(marker), 0);
    // Once the marker has arrived, a missing report means that none was sent and not that it is
    // late.
    ASSERT_TRUE(PumpUntil([&] {
      for (const auto& m : server->Received()) {
        if (m.connection == i && m.opcode == 10030012u) return true;
      }
      return false;
    }));
    bool reported = false;
    for (const auto& m : server->Received()) {
      // The server keeps the messages of all earlier cases, so the connection number has to match
      // as well.
      if (m.connection != i || m.opcode != 10130006u) continue;
      reported = true;
      EXPECT_EQ(m.route, kRoleRoute);
      trelon::MSG_ROLE_CHANGE_PROPERTY_REQUEST request;
      ASSERT_TRUE(ParseReceived(m, request));
      EXPECT_EQ(request.nickName.Get(), c.agentName);
      EXPECT_EQ(request.headUrl.Get(), c.agentHead);
      EXPECT_EQ(request.sex, c.agentSex);
    }
    EXPECT_EQ(reported, c.reported);
  }
}

}  // namespace
