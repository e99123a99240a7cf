/*
 * Turns the engine's launch and background notices into calls on the director, the agent and the
 * update checker. The first scene is built only once the GL view is set, because building it
 * already creates sprites and so needs textures.
 */
#include "AppDelegate.h"

#include "GameEngine/IAgent.h"
#include "LoadingScene.h"
#include "UI/Animate/AnimatePacker.h"
#include "engine/engine.h"
#include "update/UpdateChecker.h"
#include "util/MyLog.h"

namespace {
const char kTag[] = "SHELL";
}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
  IAgent::sharedAgent()->Init();
  engine::Director* director = engine::Director::getInstance();
  director->setOpenGLView(engine::GLView::sharedOpenGLView());
  director->setAnimationInterval(1.0 / 30);
  initStaticRes();
  if (engine::Scene* first = CLoadingScene::scene()) {
    director->runWithScene(first);
  } else {
    // A missing loading scene is logged and nothing more: the launch goes on and still reports
    // true.
    MyLogError(kTag, "the loading scene could not be built");
  }
  UpdateChecker::getInstance()->Start();
  return true;
}

void AppDelegate::initStaticRes() {
  Singleton<AnimatePacker>::getInstance()->loadAnimations("common/coinAni/coinAni.xml");
}

void AppDelegate::applicationDidEnterBackground() {
  MyLog(kTag, "applicationDidEnterBackground");
  // Textures that a live sprite still holds stay in the cache.
  engine::TextureCache::getInstance()->removeUnusedTextures();
  engine::Director::getInstance()->stopAnimation();
  IAgent::sharedAgent()->OnAppEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
  MyLog(kTag, "applicationWillEnterForeground");
  engine::Director::getInstance()->startAnimation();
  IAgent::sharedAgent()->OnAppEnterForeground();
}
