// The natives of the Java test host's probe (hosttest.HostProbe): they drive every
// operation of the client that reaches the host, so that each host method is
// called once through the real JNI bridge, and report what the client saw.
// Linked only into the test's copy of the client library.
#include <jni.h>

#include <string>

#include "GameEngine/IAgent.h"
#include "GameEngine/IDevice.h"
#include "GameEngine/IGameEngine.h"
#include "LoadingScene.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Scene.h"
#include "host_bridge/IHostBridge.h"
#include "util/ClientEvents.h"

namespace {

std::string& AgentEvents() {
  static std::string events;
  return events;
}

jstring Text(JNIEnv* env, const std::string& text) { return engine::JniHelper::newStringUTF8(env, text); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_hosttest_HostProbe_listenToTheAgent(JNIEnv*, jclass) {
  IAgent* agent = IAgent::sharedAgent();
  agent->AddListener(
      Kestov::AGENT_EVENT_HEAD_IMAGE_READY,
      [](int32_t event, int32_t, int64_t a, int64_t) {
        const auto* image = reinterpret_cast<const AgentHeadImage*>(a);
        AgentEvents() += std::to_string(event) + "(" + image->first + "," + image->second + ") ";
      },
      nullptr, 0);
  for (int32_t id : {Kestov::AGENT_EVENT_TO_BACKGROUND, Kestov::AGENT_EVENT_TO_FOREGROUND}) {
    agent->AddListener(
        id, [](int32_t event, int32_t, int64_t, int64_t) { AgentEvents() += std::to_string(event) + " "; },
        nullptr, 0);
  }
}

// The bridge calls that did not answer as they should, "" when all did.
JNIEXPORT jstring JNICALL Java_hosttest_HostProbe_callEveryHostMethod(JNIEnv* env, jclass) {
  std::string failures;
  const auto expect = [&failures](bool ok, const char* what) {
    if (!ok) failures += std::string(what) + "; ";
  };
  IAgent* agent = IAgent::sharedAgent();
  agent->GoLogin();
  agent->GoPay(3, 1, 600);
  agent->StartLobby();
  agent->StartGame();
  agent->OnPlatformButton(1);
  agent->GoChangeHead();
  agent->AsynRequestHead("42");
  agent->Share("/sdcard/Share.jpg", "一起来玩😀");
  agent->Share("/sdcard/bad.jpg", "\xff\xfe cut \xe4\xb8");  // not UTF-8: must not upset the VM
  agent->OnOpenURL("http://www.example.com/help");
  agent->GoUpdate("https://dl.example.com/game.apk");
  const std::string uuid = IDevice::sharedDevice()->GetDeviceUUID();
  expect(uuid == "device-0001-😀", ("GetUUID gave " + uuid).c_str());

  hostbridge::IHostBridge& host = hostbridge::HostBridge();
  int started = 0;
  expect(host.StartRecorder("/data/clips/7_1.amr", &started) && started == 1, "StartRecorder");
  expect(host.StopRecorder(), "StopRecorder");
  IGameEngine::shareGameEngine()->ChangeSceenOrientation(false);
  IGameEngine::shareGameEngine()->ChangeSceenOrientation(true);
  expect(host.CallJavaVoidFunction("startLobby", "()V"), "CallJavaVoidFunction");
  expect(host.CallJavaObjFunction("getLHAccount", "()Ljava/lang/String;"), "CallJavaObjFunction");
  expect(!host.CallJavaVoidFunction("noSuchMethod", "()V"), "a missing method answered true");
  expect(!host.CallJavaVoidFunction("doLogin", "(I)V"), "a wrong signature answered true");
  engine::JniMethodInfo info;
  expect(!engine::JniHelper::getStaticMethodInfo(info, "com/qz/api/NoSuchHost", "getInstance",
                                                 "()Ljava/lang/Object;"),
         "a missing class was found");
  expect(!env->ExceptionCheck(), "an exception was left pending");
  return Text(env, failures);
}

// The platform user the agent read from the host, '|'-separated.
JNIEXPORT jstring JNICALL Java_hosttest_HostProbe_agentUser(JNIEnv* env, jclass) {
  IAgent* agent = IAgent::sharedAgent();
  const std::string user = std::string(agent->GetUserName()) + "|" + agent->GetUserSn() + "|" +
                           std::to_string(agent->GetSex()) + "|" + agent->GetUserHead() + "|" +
                           agent->GetLHAccount() + "|" + std::to_string(agent->GetLHSpreaderId()) + "|" +
                           std::to_string(agent->GetLHProvinceId()) + "|" +
                           std::to_string(agent->GetLHRegionId()) + "|" +
                           (agent->IsPlatformLoginSuccess() ? "signed in" : "not signed in");
  return Text(env, user);
}

JNIEXPORT jstring JNICALL Java_hosttest_HostProbe_agentEvents(JNIEnv* env, jclass) {
  return Text(env, AgentEvents());
}

// "loading", "none" or "other": what the director shows.
JNIEXPORT jstring JNICALL Java_hosttest_HostProbe_runningScene(JNIEnv* env, jclass) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return Text(env, "none");
  const bool loading = !scene->getChildren().empty() && dynamic_cast<CLoadingScene*>(scene->getChildren()[0]);
  return Text(env, loading ? "loading" : "other");
}

JNIEXPORT jboolean JNICALL Java_hosttest_HostProbe_isAnimating(JNIEnv*, jclass) {
  return engine::Director::getInstance()->isAnimating() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
