// The natives of the engine's host-side renderer (org.kestov.engine.EngineRenderer),
// except nativeInit, which belongs to the application. All run on the renderer's
// thread, which is the engine's main thread.
#include <jni.h>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_kestov_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jobject,
                                                                            jstring resourceRoot,
                                                                            jstring writablePath) {
  engine::FileUtils::getInstance()->setResourceRoot(engine::JniHelper::jstring2string(env, resourceRoot));
  engine::FileUtils::getInstance()->setWritablePath(engine::JniHelper::jstring2string(env, writablePath));
}

JNIEXPORT void JNICALL Java_org_kestov_engine_EngineRenderer_nativeRender(JNIEnv*, jobject) {
  engine::Director::getInstance()->stepFrame();
}

JNIEXPORT void JNICALL Java_org_kestov_engine_EngineRenderer_nativeOnPause(JNIEnv*, jobject) {
  if (engine::Application* app = engine::Application::getInstance()) app->enterBackground();
}

JNIEXPORT void JNICALL Java_org_kestov_engine_EngineRenderer_nativeOnResume(JNIEnv*, jobject) {
  if (engine::Application* app = engine::Application::getInstance()) app->enterForeground();
}

}  // extern "C"
