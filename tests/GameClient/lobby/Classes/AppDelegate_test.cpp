// The start-up: the renderer's native initialisation runs the application once, the
// finished launch brings up the agent, the engine, the loading scene and the update
// check, and the moves to the background and back reach the screens.
#include "AppDelegate.h"

#include <jni.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "GameEngine/IAgent.h"
#include "LoadingScene.h"
#include "LoopbackHttpServer.h"
#include "ServicesTestEnv.h"
#include "UI/Animate/AnimatePacker.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine/extensions.h"
#include "engine_testing/EngineTest.h"
#include "util/ClientEvents.h"

// The JNI name ties this to nativeInit of org.kestov.engine.EngineRenderer; the two last arguments
// are the surface's width and height.
extern "C" JNIEXPORT void JNICALL Java_org_kestov_engine_EngineRenderer_nativeInit(JNIEnv*, jobject, jint,
                                                                                   jint);

namespace {

class AppDelegateTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    env_ = std::make_unique<ServicesTestEnv>();
    // The loopback server's port is known only at run time, so Agent.xml is written here; it must
    // exist before the launch reads it.
    env_->writeResource("Agent.xml", "<agent><AppId>4321</AppId><UpdateAddr>127.0.0.1:" +
                                         std::to_string(server_.port()) + "</UpdateAddr></agent>");
    server_.route("/res/cv", 200, "<update ver=\"1\"/>");
  }
  void TearDown() override {
    // The HTTP client goes first, ahead of the services. server_ is a member and lives on past
    // TearDown.
    engine::HttpClient::destroyInstance();
    env_.reset();
    EngineTest::TearDown();
  }

  static CLoadingScene* RunningLoadingScene() {
    engine::Scene* scene = director()->getRunningScene();
    // Null when no scene runs, when it is empty and when its first child is another type.
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<CLoadingScene*>(scene->getChildren()[0]);
  }

  enginetest::LoopbackHttpServer server_;
  std::unique_ptr<ServicesTestEnv> env_;
};

TEST_F(AppDelegateTest, NativeInitRunsTheApplicationOnceWithTheHostsFrame) {
  ASSERT_EQ(director()->getOpenGLView(), nullptr);
  // No Java environment is passed, so the start-up must get by without JNI calls.
  Java_org_kestov_engine_EngineRenderer_nativeInit(nullptr, nullptr, 1280, 720);
  engine::Application* app = engine::Application::getInstance();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(director()->getOpenGLView(), engine::GLView::sharedOpenGLView());
  EXPECT_EQ(director()->getFrameSize(), engine::Size(1280, 720));
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
  EXPECT_EQ(IAgent::sharedAgent()->GetAppId(), 4321);  // Agent.xml was read
  EXPECT_TRUE(Singleton<AnimatePacker>::getInstance()->IsLoadedAnimations("common/coinAni/coinAni.xml"));
  // The launch only queues its scene; this makes it the running one without waiting for a frame.
  director()->applyPendingSceneNow();
  EXPECT_NE(RunningLoadingScene(), nullptr);
  ASSERT_TRUE(engine::HttpClient::getInstance()->waitForFinished(std::chrono::seconds(20)));
  // Finished responses wait until they are dispatched. One response and one target seen mean a
  // single update check.
  EXPECT_EQ(engine::HttpClient::getInstance()->dispatchResponses(), 1);
  EXPECT_EQ(server_.targetsSeen().size(), 1u);

  // The surface comes back (a second native initialisation): nothing starts again.
  engine::Scene* running = director()->getRunningScene();
  // Clears the log so that the check below sees the second initialisation alone.
  engine::LogCapture::clear();
  // With width and height swapped, a frame size taken from this call would show as 720 x 1280.
  Java_org_kestov_engine_EngineRenderer_nativeInit(nullptr, nullptr, 720, 1280);
  EXPECT_EQ(engine::Application::getInstance(), app);
  EXPECT_FALSE(engine::LogCapture::contains("a second delegate"));
  EXPECT_EQ(director()->getFrameSize(), engine::Size(1280, 720));
  director()->applyPendingSceneNow();
  EXPECT_EQ(director()->getRunningScene(), running);
  EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);  // no second update check
}

TEST_F(AppDelegateTest, BackgroundStopsTheFramesAndTellsTheScreens) {
  AppDelegate delegate;
  ASSERT_EQ(delegate.runApplication(), 0);
  std::vector<int32_t> events;
  for (int32_t id : {Kestov::AGENT_EVENT_TO_BACKGROUND, Kestov::AGENT_EVENT_TO_FOREGROUND}) {
    IAgent::sharedAgent()->AddListener(
        id, [&events](int32_t event, int32_t, int64_t, int64_t) { events.push_back(event); }, nullptr, 0);
  }
  engine::Application* app = engine::Application::getInstance();
  ASSERT_NE(app, nullptr);

  app->enterBackground();
  EXPECT_FALSE(director()->isAnimating());
  // Stopped frames leave the counter where it is, even as a second passes.
  const unsigned long frames = director()->getTotalFrames();
  advance(1);
  EXPECT_EQ(director()->getTotalFrames(), frames);

  app->enterForeground();
  EXPECT_TRUE(director()->isAnimating());
  advance(1);
  // At 1/30 s a frame, one second adds 30; the second in the background is not made up for.
  EXPECT_EQ(director()->getTotalFrames(), frames + 30);
  EXPECT_EQ(events,
            (std::vector<int32_t>{Kestov::AGENT_EVENT_TO_BACKGROUND, Kestov::AGENT_EVENT_TO_FOREGROUND}));
}

}  // namespace
