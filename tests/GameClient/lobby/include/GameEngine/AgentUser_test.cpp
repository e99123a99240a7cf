// The platform agent, the local user and the room list.
#include <gtest/gtest.h>

#include "GameEngine/CAgent.h"
#include "GameEngine/CUser.h"
#include "GameEngine/IDevice.h"
#include "GameEngine/RoomList.h"
#include "ServicesTestEnv.h"
#include "android/log_capture.h"
#include "engine/engine.h"
#include "util/ClientEvents.h"
#include "util/SingletonObject.h"

namespace {

// Finds a fragment anywhere in a captured line, so a check that a secret is absent also fails when
// the secret sits inside a longer message.
bool logged(const android_log::LogCapture& capture, const std::string& text) {
  for (const auto& line : capture.Lines()) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// Members are built in declaration order, so the services environment and its fake host exist
// before the agent is fetched. The tests set what the host will answer, call the agent, then
// compare the agent's getters or the host's recorded calls.
class AgentTest : public ::testing::Test {
 protected:
  // The host's signed-in user: 张三, key "abc", sex 0 from the host, a head, and
  // the companion platform's account and ids.
  void GivePlatformUser() {
    hostbridge::DesktopHostSettings& host = env.host.settings();
    host.userName = "张三";
    host.userKey = "abc";
    host.userSex = 0;
    host.userFaceUrl = "http://head/1.png";
    host.lhAccount = "lh";
    host.lhSpreaderId = 3;
    host.lhProvinceId = 4;
    host.lhRegionId = 5;
  }

  ServicesTestEnv env;
  IAgent* agent = IAgent::sharedAgent();
};

TEST_F(AgentTest, WithoutAgentXmlTheAndroidDefaultsApply) {
  // Init reports false when there is no Agent.xml, yet the getters below still give usable values,
  // so a false result leaves the agent working on its defaults.
  EXPECT_FALSE(agent->Init());
  EXPECT_EQ(agent->GetAppId(), 4001);
  EXPECT_EQ(agent->GetClientPartner(), 1);
  EXPECT_EQ(agent->GetDefaultPID(), 5001);
  EXPECT_EQ(agent->GetClientCategory(), 10);
  EXPECT_FALSE(agent->IsSupportAnonymousLogin());
  EXPECT_TRUE(agent->IsSupportPlatformLogin());
  EXPECT_EQ(agent->GetSex(), 2);
}

TEST_F(AgentTest, AgentXmlFromTheResourcesIsApplied) {
  // The file has to be in place before Init, which is the call that reads it. The values differ
  // from the defaults checked above (4002 against 4001, both login flags reversed), so a value
  // that was not applied shows up.
  env.writeResource("Agent.xml", R"(<agent><Login Anonymous="true" platformLogin="false"/>
    <versions buildVersion="12" version="2.0"/><AppId>4002</AppId><ExpectedSid>7</ExpectedSid>
    <UpdateAddr>up.host</UpdateAddr><ShareWords>快来</ShareWords></agent>)");
  ASSERT_TRUE(agent->Init());
  EXPECT_TRUE(agent->IsSupportAnonymousLogin());
  EXPECT_FALSE(agent->IsSupportPlatformLogin());
  EXPECT_EQ(agent->GetBuildVersion(), 12);
  EXPECT_STREQ(agent->GetVersion(), "2.0");
  EXPECT_EQ(agent->GetAppId(), 4002);
  EXPECT_EQ(agent->GetExpectedSid(), 7);
  EXPECT_STREQ(agent->GetUpdateAddr(), "up.host");
  EXPECT_STREQ(agent->GetShareWords(), "快来");
}

TEST_F(AgentTest, AnonymousLoginMakesTheDeviceIdTheSerial) {
  env.host.settings().uuid = "0123456789abcdef";
  agent->GoAnonymousLogin();
  EXPECT_STREQ(agent->GetUserSn(), "0123456789abcdef");
  // The name is the first nine characters of the device id, while the serial above keeps all
  // sixteen.
  EXPECT_STREQ(agent->GetUserName(), "012345678");
  // An anonymous login must not pass for a platform login; the two are tracked apart.
  EXPECT_FALSE(agent->IsPlatformLoginSuccess());
}

TEST_F(AgentTest, AnonymousLoginWithoutDeviceIdLeavesTheIdentity) {
  // Listing a method here makes the host behave as if it did not offer it. The serial is seeded
  // next, so that "left alone" can be told from "cleared".
  env.host.settings().missingMethods.insert("GetUUID");
  agent->SetUserSn("kept");
  agent->GoAnonymousLogin();
  EXPECT_STREQ(agent->GetUserSn(), "kept");
}

// The update pulls the user's fields from the host one call at a time and converts some on the
// way. The call sequence is part of the check because a missing method stops the update there,
// which decides the fields already stored.
TEST_F(AgentTest, PlatformUserComesFromTheHostInOrder) {
  GivePlatformUser();
  ASSERT_TRUE(agent->UpdatePlayerUserInfo());
  EXPECT_STREQ(agent->GetUserName(), "张三");
  // The serial is the host's key behind a fixed prefix: "pqvzd-" is 6 characters and "abc" is 3,
  // which gives the length of 9 checked next.
  EXPECT_STREQ(agent->GetUserSn(), "pqvzd-abc");
  EXPECT_EQ(std::string(agent->GetUserSn()).size(), 9u);
  // The host said 0 and the agent reports 2; further down a host value of 1 comes through as 1.
  EXPECT_EQ(agent->GetSex(), 2);
  EXPECT_STREQ(agent->GetUserHead(), "http://head/1.png");
  EXPECT_STREQ(agent->GetLHAccount(), "lh");
  EXPECT_EQ(agent->GetLHSpreaderId(), 3);
  EXPECT_EQ(agent->GetLHProvinceId(), 4);
  EXPECT_EQ(agent->GetLHRegionId(), 5);
  std::vector<std::string> order;
  for (const auto& call : env.host.calls()) order.push_back(call.method);
  EXPECT_EQ(order, (std::vector<std::string>{"getUserName", "getUserKey", "getUserSex", "getUserFaceUrl",
                                             "getLHAccount", "getLHSpreaderId", "getLHProvinceId",
                                             "getLHRegionId"}));
  // A second update reads the host again, so a change on the host side replaces the stored value.
  env.host.settings().userSex = 1;
  agent->UpdatePlayerUserInfo();
  EXPECT_EQ(agent->GetSex(), 1);
}

TEST_F(AgentTest, UserSerialNeverReachesTheLog) {
  android_log::LogCapture capture;
  env.host.settings().userKey = "secret-user-key";
  env.host.settings().uuid = "secret-device-id";
  // Both sources of sensitive text are exercised while the capture runs: the user key through the
  // update, the device id through the device call below.
  ASSERT_TRUE(agent->UpdatePlayerUserInfo());
  IDevice::sharedDevice()->GetDeviceUUID();
  EXPECT_FALSE(logged(capture, "secret-user-key"));
  EXPECT_FALSE(logged(capture, "secret-device-id"));
  // The log does mention the serial, without its value. This also proves the capture was
  // recording, so the two absence checks above are not passing on an empty log.
  EXPECT_TRUE(logged(capture, "GetPlatformUserData : userSn"));
}

// Unlike logged, this compares the whole line, so a changed space, dash or quote in a message
// fails the test.
bool loggedLine(const android_log::LogCapture& capture, const std::string& text) {
  for (const auto& line : capture.Lines()) {
    if (line.text == text) return true;
  }
  return false;
}

TEST_F(AgentTest, LogLinesReadAsTheyStand) {
  android_log::LogCapture capture;
  GivePlatformUser();
  // No test call asks for the user's data directly; the login success itself triggers the read
  // that produces the GetPlatformUserData lines below.
  agent->OnPlatformLoginSuccess();
  agent->OnHeadSuccess("17", "/data/head/17.png");
  agent->Share("/w/Share.jpg", "快来");
  agent->GoUpdate("http://up/app.apk");
  agent->OnOpenURL("http://page");
  IDevice::sharedDevice()->GetDeviceUUID();
  // Each text must appear somewhere in the capture; their order is not checked. The sex line shows
  // '2' although the host gave 0, so the converted value is what gets logged.
  const char* lines[] = {
      "GetPlatformUserData : userName ------ '张三'!",
      "GetPlatformUserData : sex -------- '2'!",
      "GetPlatformUserData : headAddr -------- 'http://head/1.png'!",
      "GetPlatformUserData : lhAccount ------- 'lh'",
      "GetPlatformUserData : lhSpreaderId------ '3'",
      "GetPlatformUserData : lhProvinceId------ '4'",
      "GetPlatformUserData : lhRegionId------ '5'",
      "OnPlatform LoginSuccess",
      "OnRecHeadSuccess 17 - /data/head/17.png",
      "share pic = /w/Share.jpg   text = 快来",
      "GoUpdate URL = http://up/app.apk",
      "Open URL = http://page",
      " Android Get Device UUID",
      "GetStaticMethod 'com-qz-api-CNGameBase::getInstance' success !",
      "Call Function GetStaticMethod 'com-qz-api-CNGameBase::GetUUID' success !",
  };
  for (const char* line : lines) EXPECT_TRUE(loggedLine(capture, line)) << line;
}

TEST_F(AgentTest, MissingHostMethodStopsTheUpdate) {
  // The sex is the third field read, after the name and the key. The key read before it must
  // therefore be stored, and the head read after it must not.
  env.host.settings().missingMethods.insert("getUserSex");
  // The host does have a head to give, so the empty head below comes from the update stopping
  // early and not from a host with nothing to offer.
  env.host.settings().userFaceUrl = "face";
  EXPECT_FALSE(agent->UpdatePlayerUserInfo());
  // The same prefix rule as above, here in front of the key the host holds when a test sets none.
  EXPECT_STREQ(agent->GetUserSn(), "pqvzd-desktop-user");
  EXPECT_STREQ(agent->GetUserHead(), "");
}

// Counts the login notifications, so a test can tell one from none or from a repeat.
struct CountingCallback : IAgentCallBack {
  void OnAgentLoginSuccess() override { ++logins; }
  int logins = 0;
};

TEST_F(AgentTest, PlatformLoginSuccessReachesTheCallback) {
  CountingCallback callback;
  agent->RegisterCallBack(&callback);
  agent->OnPlatformLoginSuccess();
  EXPECT_TRUE(agent->IsPlatformLoginSuccess());
  EXPECT_EQ(callback.logins, 1);
  EXPECT_EQ(env.host.callsOf("getUserName").size(), 2u);  // read once more for the callback
  // ResetLogin clears the success flag, so the agent can go through a login again.
  agent->ResetLogin();
  EXPECT_FALSE(agent->IsPlatformLoginSuccess());
  agent->UnregisterCallBack();
  // A login after unregistering goes on without a callback, and the count stays at 1.
  agent->OnPlatformLoginSuccess();
  EXPECT_EQ(callback.logins, 1);
}

TEST_F(AgentTest, FailedUserUpdateStopsThePlatformLogin) {
  CountingCallback callback;
  agent->RegisterCallBack(&callback);
  // The name is the first field read, so the update fails at once. The login then neither sets the
  // success flag nor tells the callback.
  env.host.settings().missingMethods.insert("getUserName");
  agent->OnPlatformLoginSuccess();
  EXPECT_FALSE(agent->IsPlatformLoginSuccess());
  EXPECT_EQ(callback.logins, 0);
}

TEST_F(AgentTest, HostCallsCarryTheirArguments) {
  // The payment call carries the local user's id and gold, taken from the shared user when GoPay
  // runs, so both are set first.
  IUser::shareLocalUser()->setId(42);
  IUser::shareLocalUser()->setGold(1500);
  agent->GoPay(3, 1, 600);
  // Without arguments GoPay falls back to defaults that reach the host as "10" in the first two
  // places.
  agent->GoPay();
  agent->Share("/w/Share.jpg", "来玩");
  agent->AsynRequestHead("17");
  agent->GoUpdate("http://u");
  agent->OnOpenURL("http://o");
  agent->GoLogin();
  agent->GoChangeHead();
  agent->StartLobby();
  agent->StartGame();
  agent->OnPlatformButton(5);
  auto pay = env.host.callsOf("doPay");
  // An assertion that ends the test, because the lines below index into the list.
  ASSERT_EQ(pay.size(), 2u);
  // The call GoPay(3, 1, 600) puts its first and third arguments in front, followed by the user's
  // id 42 and the default app id 4001; the user's gold 1500 is the sixth value.
  EXPECT_EQ(pay[0].args, (std::vector<std::string>{"3", "600", "42", "4001", "10", "1500", "0"}));
  EXPECT_EQ(pay[1].args[0], "10");
  EXPECT_EQ(pay[1].args[1], "10");
  EXPECT_EQ(env.host.callsOf("Share")[0].args, (std::vector<std::string>{"/w/Share.jpg", "来玩"}));
  EXPECT_EQ(env.host.callsOf("RequestHead")[0].args[0], "17");
  EXPECT_EQ(env.host.callsOf("goUpdate")[0].args[0], "http://u");
  EXPECT_EQ(env.host.callsOf("OpenURL")[0].args[0], "http://o");
  // Calls checked by count alone: one host call for each agent method, with OnPlatformButton
  // arriving as opeLanhe.
  for (const char* m : {"doLogin", "openChangeHead", "startLobby", "startGame", "opeLanhe"}) {
    EXPECT_EQ(env.host.callsOf(m).size(), 1u) << m;
  }
}

TEST_F(AgentTest, TextsAreCutTo127BytesOnCharacterBoundaries) {
  std::string name;
  // The character takes 3 bytes in UTF-8, so the name is 300 bytes long. The limit of 127 holds 42
  // whole characters, 126 bytes; a 127th byte would be a torn character.
  for (int i = 0; i < 100; ++i) name += "名";
  agent->SetUserName(name.c_str());
  EXPECT_EQ(std::string(agent->GetUserName()).size(), 126u);
  // Single-byte text can use the full limit, so 200 characters become 127.
  agent->SetUserSn(std::string(200, 'x').c_str());
  EXPECT_EQ(std::string(agent->GetUserSn()).size(), 127u);
  // A null text is stored as an empty one, so the getter still returns a readable string.
  agent->SetUserHead(nullptr);
  EXPECT_STREQ(agent->GetUserHead(), "");
}

TEST_F(AgentTest, AgentEventsReachListeners) {
  std::vector<int> events;
  AgentHeadImage seen;
  for (int id : {Kestov::AGENT_EVENT_HEAD_IMAGE_READY, Kestov::AGENT_EVENT_TO_BACKGROUND,
                 Kestov::AGENT_EVENT_TO_FOREGROUND}) {
    // One listener is registered under three ids. The results are compared right after the calls,
    // so the events must be delivered before each On... call returns.
    agent->AddListener(
        id,
        [&](int32_t e, int32_t, int64_t a, int64_t) {
          events.push_back(e);
          // The head event passes a pointer to its address and path packed into an integer, and
          // the value is copied out for the checks after the call. Events with a zero there have
          // nothing to read.
          if (a) seen = *reinterpret_cast<const AgentHeadImage*>(a);
        },
        nullptr, 0);
  }
  agent->OnHeadSuccess("http://h", "/w/h.png");
  agent->OnAppEnterBackground();
  agent->OnAppEnterForeground();
  EXPECT_EQ(events, (std::vector<int>{200020001, 200020002, 200020003}));
  EXPECT_EQ(seen.first, "http://h");
  EXPECT_EQ(seen.second, "/w/h.png");
}

class UserTest : public ::testing::Test {
 protected:
  ServicesTestEnv env;
  IUser* user = IUser::shareLocalUser();
};

TEST_F(UserTest, LockedGoldAndVipShowOnlyAtUnlock) {
  // These values are shown before the lock. Those set after it must stay hidden until unlockGold.
  user->setGold(100);
  user->setVip(1, 10);
  user->lockGold();
  user->setGold(500);
  user->setVip(3, 99);
  EXPECT_EQ(user->getGold(), 100);
  EXPECT_EQ(user->getVIP(), 1);
  // The lock holds back the gold and the VIP level but not the expiry, which already reads as the
  // new 99.
  EXPECT_EQ(user->getVipExpire(), 99u);
  // Unlocking shows the latest values set in the meantime, without another call to the setters.
  user->unlockGold();
  EXPECT_EQ(user->getGold(), 500);
  EXPECT_EQ(user->getVIP(), 3);
  EXPECT_TRUE(user->IsVip());
}

TEST_F(UserTest, RecordsFromTheServer) {
  trelon::TGD_COIN_COLLECTION coins;
  coins.amountByCurrency[2] = 7;
  // Starts from a non-zero amount so that the drop to 0 is visible. A collection replaces the gold
  // even when it has no entry for it.
  user->setGold(9);
  user->setCoinCollection(coins);
  EXPECT_EQ(user->getGold(), 0);  // no key 1: no gold
  coins.amountByCurrency[1] = 1234;
  user->setCoinCollection(coins);
  EXPECT_EQ(user->getGold(), 1234);

  trelon::TGD_ROLE_BASEINFO info;
  info.nickName = "李四";
  info.sex = 2;
  info.headUrl = "http://h";
  user->setBaseinfo(info);
  EXPECT_STREQ(user->getName(), "李四");
  // Sex code 2 counts as male here.
  EXPECT_TRUE(user->IsMale());
  EXPECT_STREQ(user->getFaceAddr(), "http://h");

  trelon::TGD_RELIEF relief;
  relief.claimsPerDay = 3;
  relief.claimsLeft = 2;
  relief.goldPerClaim = 1000;
  user->setSuccourInfo(relief);
  uint8_t most = 0, left = 0;
  int32_t amount = 0, doubled = 0;
  // Fills all four output values; the last is derived, twice the gold per claim, so 1000 gives
  // 2000.
  user->getSuccourInfo(most, left, amount, doubled);
  EXPECT_EQ(most, 3);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(amount, 1000);
  EXPECT_EQ(doubled, 2000);
  // Twice this is 4000000000, above the 32-bit maximum of 2147483647, so the result is held at
  // that maximum.
  relief.goldPerClaim = 2000000000;  // doubling must not overflow
  user->setSuccourInfo(relief);
  user->getSuccourInfo(most, left, amount, doubled);
  EXPECT_EQ(doubled, INT32_MAX);
}

TEST_F(UserTest, VipExpiryTextIsTheLocalDate) {
  user->setVip(1, 1700000000);
  time_t t = 1700000000;
  struct tm local {};
  // The expected text is built with the same local time conversion, so the test passes in whatever
  // time zone it runs. tm_year counts from 1900 and tm_mon from 0, hence the additions.
  localtime_r(&t, &local);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  EXPECT_EQ(user->getVipExpireText(), expected);
  EXPECT_EQ(user->getVipRemainDay(), 1);
}

TEST_F(UserTest, TasksAreReplacedOrRemoved) {
  trelon::TGD_TASK_LIST list;
  // The map key and the task's own id agree, as updateOneTask relies on the id inside the record
  // to tell an update from a removal.
  list.tasksById[7].taskId = 7;
  list.tasksById[8].taskId = 8;
  user->setTaskInfo(list);
  trelon::TGD_TASK done;
  done.taskId = 8;
  done.completed = true;
  // The id is already listed, so the record takes the old one's place.
  user->updateOneTask(8, done);
  EXPECT_TRUE(user->getTaskList().tasksById.At(8).completed);
  trelon::TGD_TASK other;  // field 1 is 0: the task goes
  user->updateOneTask(7, other);
  EXPECT_FALSE(user->getTaskList().tasksById.Contains(7));
  // An id not yet in the list, with a matching non-zero id in the record, is added.
  trelon::TGD_TASK added;
  added.taskId = 9;
  user->updateOneTask(9, added);
  EXPECT_TRUE(user->getTaskList().tasksById.Contains(9));
}

// A 1 x 1 PNG, as the host's avatar download would leave.
const unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
    0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
    0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST_F(UserTest, HeadImageForTheCurrentAddressIsTaken) {
  android_log::LogCapture capture;
  user->setFaceAddr("http://me");
  // Marks the local user as logged in; the head callback is expected to take effect after this.
  user->LocalUserOK();
  // The length is passed explicitly because the picture contains zero bytes, at which a plain C
  // string would end.
  env.writeWritable("head.png", std::string(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng));
  env.writeWritable("broken.png", "not a picture");
  const std::string path = env.writableFolder() + "head.png";
  const std::string missing = env.writableFolder() + "missing.png";
  // The picture itself is good but belongs to another address, as happens when a reply for an
  // earlier head arrives late. It must not be taken.
  IAgent::sharedAgent()->OnHeadSuccess("http://other", path.c_str());
  EXPECT_STREQ(user->getFaceLocalAddr(), "");
  IAgent::sharedAgent()->OnHeadSuccess("http://me", missing.c_str());
  EXPECT_STREQ(user->getFaceLocalAddr(), "");  // does not load: the old value stays
  // A file that exists is not enough: it must also load as a picture before its path is stored.
  IAgent::sharedAgent()->OnHeadSuccess("http://me", (env.writableFolder() + "broken.png").c_str());
  EXPECT_STREQ(user->getFaceLocalAddr(), "");
  IAgent::sharedAgent()->OnHeadSuccess("http://me", path.c_str());
  EXPECT_EQ(user->getFaceLocalAddr(), path);
  EXPECT_TRUE(loggedLine(capture, "IUSER asyn get user head callback http://me - " + path));
  EXPECT_TRUE(loggedLine(capture, "IUSER asyn get user head success - " + path));
  EXPECT_TRUE(loggedLine(capture, "IUSER asyn get user head failed!!! - " + missing));
  trelon::TGD_ROLE_BASEINFO info;
  info.headUrl = "http://new";
  // A new head address from the server drops the stored path, so the old picture is not shown
  // under the new address.
  user->setBaseinfo(info);
  EXPECT_STREQ(user->getFaceLocalAddr(), "");  // the downloaded image was the old head's
}

TEST_F(UserTest, HeadImageBeforeLoginIsIgnored) {
  // LocalUserOK is left out on purpose; the address matches, and the local path must still stay
  // empty.
  user->setFaceAddr("http://me");
  env.writeWritable("head.png", "png");
  IAgent::sharedAgent()->OnHeadSuccess("http://me", (env.writableFolder() + "head.png").c_str());
  EXPECT_STREQ(user->getFaceLocalAddr(), "");
}

}  // namespace
