/*
 * Checks the Director's stage and frame loop: when scene changes take effect, how elapsed time
 * turns into whole frames, how the frame size and resolution policy give the window size, and how
 * an Application starts and suspends the loop. A scene change is only requested by the call and is
 * carried out by the next frame, so the tests step a frame between asking and checking. ProbeScene
 * writes its lifecycle calls to a log of strings, which lets a test compare their order in one go.
 */
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class DirectorTest : public test::EngineTest {
 protected:
  // Scenes still on the stage log their exit when TearDown resets the engine,
  // so the log outlives the test body.
  std::vector<std::string> log;
};

// Each override logs before calling the base class, so an entry marks the start of that phase.
class ProbeScene : public Scene {
 public:
  static ProbeScene* make(std::vector<std::string>* log, const std::string& name) {
    auto* s = new ProbeScene();
    s->init();
    // Must be set before the scene can enter: the overrides use the pointer unchecked, and it is
    // null until now.
    s->log_ = log;
    s->setName(name);
    s->autorelease();
    return s;
  }
  void onEnter() override {
    log_->push_back("enter " + getName());
    Scene::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + getName());
    Scene::onExit();
  }
  void cleanup() override {
    log_->push_back("cleanup " + getName());
    Scene::cleanup();
  }
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(DirectorTest, Defaults) {
  EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, RunWithSceneTakesEffectAtTheFrameBoundary) {
  ProbeScene* a = ProbeScene::make(&log, "a");
  director()->runWithScene(a);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  stepFrame();
  EXPECT_EQ(director()->getRunningScene(), a);
  EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorTest, ReplaceSceneIsDeferredAndCleansTheOldScene) {
  ProbeScene* a = ProbeScene::make(&log, "a");
  test::runScene(a);
  ProbeScene* b = ProbeScene::make(&log, "b");
  bool sawOldScene = false;
  // The swap is requested from a's own scheduled callback. Replacing at once would tear a down
  // while its code is still running, so inside the callback the running scene must still be a.
  a->scheduleOnce(
      [&](float) {
        director()->replaceScene(b);
        sawOldScene = director()->getRunningScene() == a;
      },
      0, "swap");
  // Both scenes are alive at this point, so the count can only drop through the old one being
  // freed.
  long before = Ref::liveCount();
  stepFrame();
  EXPECT_TRUE(sawOldScene);
  EXPECT_EQ(director()->getRunningScene(), b);
  // The old scene is left and cleaned up before the new one enters; the two are never on the stage
  // together.
  std::vector<std::string> expected{"enter a", "exit a", "cleanup a", "enter b"};
  EXPECT_EQ(log, expected);
  EXPECT_LT(Ref::liveCount(), before);  // the old scene was freed
}

TEST_F(DirectorTest, TwoReplacesInOneFrameKeepTheLast) {
  test::runScene(ProbeScene::make(&log, "a"));
  director()->replaceScene(ProbeScene::make(&log, "b"));
  // The second request overwrites the first, so b never enters.
  director()->replaceScene(ProbeScene::make(&log, "c"));
  stepFrame();
  EXPECT_EQ(director()->getRunningScene()->getName(), "c");
  EXPECT_EQ(std::count(log.begin(), log.end(), "enter b"), 0);
}

TEST_F(DirectorTest, PushAndPop) {
  ProbeScene* a = ProbeScene::make(&log, "a");
  test::runScene(a);
  ProbeScene* b = ProbeScene::make(&log, "b");
  director()->pushScene(b);
  stepFrame();
  EXPECT_EQ(director()->getRunningScene(), b);
  // A pushed-over scene leaves the stage but stays on the stack, which is what keeps the pointer a
  // valid for the pop.
  EXPECT_FALSE(a->isRunning());
  director()->popScene();
  stepFrame();
  EXPECT_EQ(director()->getRunningScene(), a);
  // There is no "cleanup a": a covered scene keeps its state for its return. The popped b is
  // cleaned up, as it won't come back.
  std::vector<std::string> expected{"enter a", "exit a", "enter b", "exit b", "cleanup b", "enter a"};
  EXPECT_EQ(log, expected);
}

TEST_F(DirectorTest, EndEmptiesTheStage) {
  test::runScene(ProbeScene::make(&log, "a"));
  director()->end();
  stepFrame();
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, AdvanceRunsWholeFramesAndKeepsTheRemainder) {
  test::runScene();
  // At 1/30 s a frame, 0.05 s is 1.5 frames: one runs and half a frame is carried over. The next
  // 0.05 s makes 2 with that half, so the total is 3. Ten seconds add 300. At 1/60 one more second
  // adds 60, giving 363.
  director()->advance(0.05);
  EXPECT_EQ(director()->getTotalFrames(), 1u);
  director()->advance(0.05);
  EXPECT_EQ(director()->getTotalFrames(), 3u);
  director()->advance(10);
  EXPECT_EQ(director()->getTotalFrames(), 303u);
  director()->setAnimationInterval(1.0 / 60);
  director()->advance(1);
  EXPECT_EQ(director()->getTotalFrames(), 363u);
}

TEST_F(DirectorTest, PoolDrainsAtTheEndOfEveryFrame) {
  long before = Ref::liveCount();
  // Only the autorelease pool holds this node, so it lives until the end of the current frame.
  // Code that wants to keep a node longer must retain it or add it to a parent.
  Node::create();
  EXPECT_EQ(Ref::liveCount(), before + 1);
  stepFrame();
  EXPECT_EQ(Ref::liveCount(), before);
}

// frame is the size of the window, design the size asked for, and win the logical size the
// director must report.
struct PolicyCase {
  ResolutionPolicy policy;
  Size frame;
  Size design;
  Size win;
};

class PolicyTable : public test::EngineTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyTable, WindowSize) {
  const PolicyCase& c = GetParam();
  director()->setFrameSize(c.frame.width, c.frame.height);
  director()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
  EXPECT_EQ(director()->getWinSize(), c.win);
}

// The first three policies report the design size as it is. FIXED_HEIGHT scales by 720 / 768 =
// 0.9375, and 1280 / 0.9375 = 1365.33 is rounded up to 1366. FIXED_WIDTH scales by 1280 / 1024 =
// 1.25, and 720 / 1.25 = 576.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicyTable,
    ::testing::Values(PolicyCase{ResolutionPolicy::EXACT_FIT, {1280, 720}, {1024, 768}, {1024, 768}},
                      PolicyCase{ResolutionPolicy::NO_BORDER, {1280, 720}, {1024, 768}, {1024, 768}},
                      PolicyCase{ResolutionPolicy::SHOW_ALL, {1280, 720}, {1024, 768}, {1024, 768}},
                      PolicyCase{ResolutionPolicy::FIXED_HEIGHT, {1280, 720}, {1024, 768}, {1366, 768}},
                      PolicyCase{ResolutionPolicy::FIXED_WIDTH, {1280, 720}, {1024, 768}, {1024, 576}}));

TEST_F(DirectorTest, OrientationSwitch) {
  // The director starts in landscape, so asking for it again changes nothing and returns false.
  // True is returned when the sides are swapped.
  EXPECT_FALSE(director()->setOrientation(true, ResolutionPolicy::NO_BORDER));
  EXPECT_TRUE(director()->setOrientation(false, ResolutionPolicy::NO_BORDER));
  EXPECT_EQ(director()->getFrameSize(), Size(768, 1024));
  EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
  EXPECT_FALSE(director()->isLandscape());
}

TEST_F(DirectorTest, ScreenCoordinatesOfATouch) {
  director()->setFrameSize(2048, 1536);
  director()->setDesignResolutionSize(1024, 768, ResolutionPolicy::SHOW_ALL);
  Touch t;
  t.setTouchInfo(0, Point(100, 700));
  // View coordinates run down from the top edge, and the frame is twice the design size: x is 100
  // * 2 = 200 and y is (768 - 700) * 2 = 136.
  EXPECT_EQ(t.getLocationInView(), Point(200, 136));
  EXPECT_EQ(director()->convertToGL(Point(200, 136)), Point(100, 700));
}

TEST_F(DirectorTest, SharedViewIsOneViewThatOutlivesTheDirectorsHold) {
  GLView* view = GLView::sharedOpenGLView();
  EXPECT_EQ(GLView::sharedOpenGLView(), view);
  director()->setOpenGLView(view);
  director()->reset();  // drops the director's reference only
  EXPECT_EQ(director()->getOpenGLView(), nullptr);
  EXPECT_EQ(GLView::sharedOpenGLView(), view);
  director()->setOpenGLView(view);
  // A resize made on the view after it was attached must show through the director as well.
  view->setFrameSize(800, 480);
  EXPECT_EQ(director()->getFrameSize(), Size(800, 480));
}

class Shell : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    events.push_back("launch");
    auto* view = GLView::create();
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setOpenGLView(view);
    Director::getInstance()->setAnimationInterval(1.0 / 30);
    // Nothing runs yet; the scene takes the stage in the first frame after launch, which is why
    // the test steps one before looking for it.
    Director::getInstance()->runWithScene(Scene::create());
    return true;
  }
  void applicationDidEnterBackground() override {
    events.push_back("background");
    Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    events.push_back("foreground");
    Director::getInstance()->startAnimation();
  }
  std::vector<std::string> events;
};

TEST_F(DirectorTest, ApplicationDelegateAndViewLifecycle) {
  EXPECT_EQ(Application::getInstance(), nullptr);
  EXPECT_EQ(director()->getOpenGLView(), nullptr);
  {
    // The inner block ends the shell's life, so the last check can see getInstance go back to
    // null.
    Shell shell;
    EXPECT_EQ(Application::getInstance(), &shell);
    EXPECT_EQ(shell.run(), 0);
    ASSERT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), Size(1280, 720));
    stepFrame();
    ASSERT_NE(director()->getRunningScene(), nullptr);
    shell.enterBackground();
    // The repeated call must not reach the delegate again: the log below holds a single
    // "background".
    shell.enterBackground();
    unsigned long frames = director()->getTotalFrames();
    advance(5);
    EXPECT_EQ(director()->getTotalFrames(), frames);  // no frames in the background
    shell.enterForeground();
    advance(1);
    // Exactly one second's worth of frames: the 5 s spent in the background are dropped and not
    // caught up.
    EXPECT_EQ(director()->getTotalFrames(), frames + 30);
    std::vector<std::string> expected{"launch", "background", "foreground"};
    EXPECT_EQ(shell.events, expected);
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(DirectorTest, PurgeCachedDataKeepsWhatIsInUse) {
  Sprite* kept = Sprite::create("engine/test/box.png");
  kept->retain();
  Sprite::create("engine/test/icon.png");
  // Frees the icon sprite, which only the pool held. Before that it would still be using its
  // texture, and the purge would have to keep both.
  stepFrame();
  director()->purgeCachedData();
  EXPECT_EQ(TextureCache::getInstance()->count(), 1u);
  kept->release();
}

}  // namespace
}  // namespace engine
