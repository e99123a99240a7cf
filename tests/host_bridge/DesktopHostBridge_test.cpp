/*
 * Checks the bridge through which the program calls its host: the global access point, the table
 * of host methods, and the desktop implementation that stands in for a real host. Calls return
 * whether the host answered and hand their values back through pointers. The desktop bridge takes
 * its answers from settings, records each call it accepts with its arguments as text, and runs
 * optional hooks. The installed bridge is global, so a test that sets it clears it again.
 */
#include "host_bridge/DesktopHostBridge.h"

#include <gtest/gtest.h>

#include <cstring>

namespace hostbridge {
namespace {

TEST(HostBridge, AbsentHostAnswersNothing) {
  SetHostBridge(nullptr);
  // Starts with a value of its own to show that a failed call leaves the output as it was; the 7
  // below does the same for numbers.
  std::string name = "kept";
  EXPECT_FALSE(HostBridge().getUserName(&name));
  EXPECT_EQ(name, "kept");
  EXPECT_FALSE(HostBridge().doLogin());
  int sex = 7;
  EXPECT_FALSE(HostBridge().getUserSex(&sex));
  EXPECT_EQ(sex, 7);
}

TEST(HostBridge, InstalledBridgeIsUsed) {
  DesktopHostBridge desktop;
  SetHostBridge(&desktop);
  EXPECT_TRUE(HostBridge().startLobby());
  ASSERT_EQ(desktop.calls().size(), 1u);
  EXPECT_EQ(desktop.calls()[0].method, "startLobby");
  // The global keeps pointing at a local object, so it must be cleared before that object goes out
  // of scope.
  SetHostBridge(nullptr);
}

TEST(HostBridge, MethodTableNamesEveryHostMethodWithItsSignature) {
  // Signatures are in JNI form, arguments in brackets and the return type after them: (IIIIIII)V
  // takes seven ints and returns nothing. A wrong letter would make the lookup of the Java method
  // fail at run time.
  struct Case {
    const char* method;
    const char* signature;
  } cases[] = {
      {"doLogin", "()V"},
      {"doPay", "(IIIIIII)V"},
      {"Share", "(Ljava/lang/String;Ljava/lang/String;)V"},
      {"RequestHead", "(I)V"},
      {"getUserKey", "()Ljava/lang/String;"},
      {"getLHRegionId", "()I"},
      {"GetUUID", "()Ljava/lang/String;"},
      {"StartRecorder", "(Ljava/lang/String;)I"},
      {"changedActivityOrientation", "(I)V"},
  };
  for (const Case& c : cases) {
    bool found = false;
    for (int i = 0; i < kHostMethodCount; ++i) {
      if (std::strcmp(kHostMethods[i].method, c.method) == 0) {
        found = true;
        // There is no break after a match, so a second entry under the same name would have its
        // signature checked too.
        EXPECT_STREQ(kHostMethods[i].signature, c.signature) << c.method;
      }
    }
    EXPECT_TRUE(found) << c.method;
  }
  // JNI class names use slashes where Java source has dots.
  EXPECT_STREQ(kHostInstanceMethod.className, "com/qz/api/CNGameBase");
  EXPECT_STREQ(kHostInstanceMethod.method, "getInstance");
  EXPECT_STREQ(kHostInstanceMethod.signature, "()Ljava/lang/Object;");
}

TEST(DesktopHostBridge, GettersAnswerFromSettings) {
  DesktopHostSettings settings;
  settings.userName = "张三";
  settings.userKey = "abc";
  settings.userSex = 0;
  settings.lhRegionId = 12;
  DesktopHostBridge host(settings);
  std::string text;
  // Starts at -1 so that the configured 0 can be told from an output that was not written.
  int number = -1;
  EXPECT_TRUE(host.getUserName(&text));
  EXPECT_EQ(text, "张三");
  EXPECT_TRUE(host.getUserKey(&text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(host.getUserSex(&number));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(host.getLHRegionId(&number));
  EXPECT_EQ(number, 12);
}

TEST(DesktopHostBridge, RecordsCallsWithTheirArguments) {
  DesktopHostBridge host;
  host.doPay(3, 600, 42, 4001, 10, 1500, 7);
  host.Share("/tmp/Share.jpg", "words");
  host.RequestHead(17);
  host.changedActivityOrientation(0);
  ASSERT_EQ(host.calls().size(), 4u);
  EXPECT_EQ(host.calls()[0].method, "doPay");
  // Numbers are recorded as decimal text in the order they were passed, so one list type serves
  // calls of every signature.
  EXPECT_EQ(host.calls()[0].args, (std::vector<std::string>{"3", "600", "42", "4001", "10", "1500", "7"}));
  EXPECT_EQ(host.calls()[1].args, (std::vector<std::string>{"/tmp/Share.jpg", "words"}));
  EXPECT_EQ(host.calls()[2].args, (std::vector<std::string>{"17"}));
  EXPECT_EQ(host.callsOf("changedActivityOrientation").size(), 1u);
}

TEST(DesktopHostBridge, MissingMethodAnswersFalseAndIsNotRecorded) {
  DesktopHostBridge host;
  // Listing a name here makes the desktop host act as if it lacked that method, both for the typed
  // getter and for the call by name below.
  host.settings().missingMethods.insert("getUserFaceUrl");
  std::string face = "kept";
  EXPECT_FALSE(host.getUserFaceUrl(&face));
  EXPECT_EQ(face, "kept");
  EXPECT_TRUE(host.calls().empty());
  EXPECT_FALSE(host.CallJavaVoidFunction("getUserFaceUrl", "()V"));
}

TEST(DesktopHostBridge, RecorderAnswersTheConfiguredResultAndRunsHooks) {
  DesktopHostBridge host;
  std::string started;
  int stops = 0;
  host.onStartRecorder = [&](const std::string& path) { started = path; };
  host.onStopRecorder = [&] { ++stops; };
  int result = 0;
  EXPECT_TRUE(host.StartRecorder("/w/1_2.amr", &result));
  // The settings are untouched so far, so 1 is the default result of starting the recorder.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(started, "/w/1_2.amr");
  EXPECT_TRUE(host.StopRecorder());
  EXPECT_EQ(stops, 1);

  host.settings().startRecorderResult = 0;
  started.clear();
  // The return value and the result say different things: true means the host answered, while a
  // result of 0 means recording did not start, so the hook stays silent.
  EXPECT_TRUE(host.StartRecorder("/w/1_3.amr", &result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(started.empty());
}

TEST(DesktopHostBridge, LoginHookRunsAfterTheCall) {
  DesktopHostBridge host;
  int logins = 0;
  host.onLogin = [&] { ++logins; };
  EXPECT_TRUE(host.doLogin());
  // The hook has already run by the time doLogin returns; no further step is needed to deliver it.
  EXPECT_EQ(logins, 1);
}

}  // namespace
}  // namespace hostbridge
