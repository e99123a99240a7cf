// The library's JNI exports: the load hook, the renderer's native initialisation
// (its name is the engine's host-side renderer's) and the host's callbacks of
// com.qz.api.CNGameBase. The host calls them on the engine's rendering thread.
#include <jni.h>

#include <string>

#include "AppDelegate.h"
#include "GameEngine/IAgent.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "host_bridge/JniHostBridge.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "JNI";

hostbridge::JniHostBridge& JavaHost() {
  static hostbridge::JniHostBridge bridge;
  return bridge;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::JniHelper::setJavaVM(vm);
  hostbridge::SetHostBridge(&JavaHost());
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_kestov_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                        jint height) {
  MyLog(kTag, "Java_org_kestov_engine_EngineRenderer_nativeInit");
  // The renderer calls this again whenever its surface is recreated; the
  // application runs once.
  if (engine::Director::getInstance()->getOpenGLView() != nullptr) return;
  engine::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  static AppDelegate* application = new AppDelegate();  // lives as long as the process
  application->runApplication();
}

JNIEXPORT void JNICALL Java_com_qz_api_CNGameBase_OnJavaLoginSuccess(JNIEnv*, jobject) {
  IAgent::sharedAgent()->OnPlatformLoginSuccess();
}

JNIEXPORT void JNICALL Java_com_qz_api_CNGameBase_OnJavaShareSucc(JNIEnv*, jobject) {
  IAgent::sharedAgent()->OnShareComplete();
}

JNIEXPORT void JNICALL Java_com_qz_api_CNGameBase_OnJavaExit(JNIEnv*, jobject) {
  engine::Director::getInstance()->end();
}

JNIEXPORT void JNICALL Java_com_qz_api_CNGameBase_OnJavaUserHeadSucc(JNIEnv* env, jobject, jint id,
                                                                     jstring img) {
  const std::string path = engine::JniHelper::jstring2string(env, img);
  const std::string idText = std::to_string(id);
  MyLog(kTag, "Java_com_qz_api_CNGameBase_OnJavaUserHeadSucc id = %d, img = %s", static_cast<int>(id),
        path.c_str());
  IAgent::sharedAgent()->OnHeadSuccess(idText.c_str(), path.c_str());
}

}  // extern "C"
