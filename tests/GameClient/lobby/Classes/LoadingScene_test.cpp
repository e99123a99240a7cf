// The loading scene: what it shows, when it asks the host to sign in, and the
// hand-over to the lobby on the frame after the sign-in is done.
#include "LoadingScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameEngine/IAgent.h"
#include "LobbySceneFactory.h"
#include "ServicesTestEnv.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine/extensions.h"
#include "engine_testing/EngineTest.h"

namespace {

// 3.3 s of frames at 1/30 s: the sign-in starts in the 99th.
constexpr int kLoginFrame = 99;

// Starts the scene against a counting lobby builder, so a case can see when the lobby is built and
// how often.
class LoadingSceneTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    env_ = std::make_unique<ServicesTestEnv>();
    SetLobbySceneBuilder([this] {
      ++lobbiesBuilt_;
      lobby_ = engine::Scene::create();
      return lobby_;
    });
  }
  void TearDown() override {
    // The builder captures this fixture, so it is taken out before the fixture goes.
    SetLobbySceneBuilder(nullptr);
    env_.reset();
    EngineTest::TearDown();
  }

  // Reads the build's sign-in settings and runs the loading scene.
  void Start(bool platformLogin) {
    env_->writeResource("Agent.xml", std::string("<agent><Login Anonymous=\"false\" platformLogin=\"") +
                                         (platformLogin ? "true" : "false") + "\"/></agent>");
    // Init reads Agent.xml, so the file is written first.
    ASSERT_TRUE(IAgent::sharedAgent()->Init());
    loading_ = CLoadingScene::scene();
    ASSERT_NE(loading_, nullptr);
    director()->runWithScene(loading_);
    director()->applyPendingSceneNow();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
  }
  // The layer is the scene's first child; loading_ must still be alive.
  CLoadingScene* layer() const { return dynamic_cast<CLoadingScene*>(loading_->getChildren().at(0)); }
  // Built is not enough: the new scene must also be the running one.
  bool lobbyRuns() const { return lobby_ != nullptr && director()->getRunningScene() == lobby_; }

  std::unique_ptr<ServicesTestEnv> env_;
  engine::Scene* loading_ = nullptr;
  engine::Scene* lobby_ = nullptr;
  int lobbiesBuilt_ = 0;
};

TEST_F(LoadingSceneTest, ShowsThePictureTheAnimalAndTheNotice) {
  Start(false);
  const auto& children = layer()->getChildren();
  // The checks below go by index, so the order of adding counts: background, three pictures, paw,
  // bar, notice.
  ASSERT_EQ(children.size(), 7u);

  auto* white = dynamic_cast<engine::LayerColor*>(children[0]);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->getContentSize(), engine::Size(1024, 768));
  EXPECT_EQ(white->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(white->getOpacity(), 255);

  struct Picture {
    const char* file;
    engine::Point position;
    bool animated;
  };
  // For the 1024 x 768 window the centre is (512, 384), and the shadow sits 130 lower, at 254.
  const Picture pictures[] = {
      {"Loading/shadow.png", engine::Point(512, 384 - 130), true},
      {"Loading/icon.png", engine::Point(512, 384), true},
      {"Loading/text.png", engine::Point(512, 384), false},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(pictures[i].file);
    auto* sprite = dynamic_cast<engine::Sprite*>(children[i + 1]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureSource(), pictures[i].file);
    EXPECT_EQ(sprite->getPosition(), pictures[i].position);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);  // the screen scale of a 1024 x 768 window
    // Shadow and icon move, the text stays still.
    EXPECT_EQ(sprite->getNumberOfRunningActions() > 0, pictures[i].animated);
  }

  auto* paw = dynamic_cast<engine::Armature*>(children[4]);
  ASSERT_NE(paw, nullptr);
  EXPECT_EQ(paw->getArmatureData().name, "lunapaw");
  // 250 left of the centre and 30 below it.
  EXPECT_EQ(paw->getPosition(), engine::Point(262, 354));
  EXPECT_FLOAT_EQ(paw->getScale(), 0.6f);
  EXPECT_EQ(paw->getAnimation()->getCurrentMovementID(), "walk");
  EXPECT_EQ(paw->getAnimation()->getTweenEasing(), 10000);

  auto* bar = dynamic_cast<engine::Sprite*>(children[5]);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getTextureSource(), "Loading/bar.png");
  EXPECT_EQ(bar->getAnchorPoint(), engine::Point(0.5f, 0));
  EXPECT_EQ(bar->getPosition(), engine::Point(512, 0));

  auto* notice = dynamic_cast<engine::LabelTTF*>(children[6]);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getString(),
            "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间"
            "，享受健康生活。");
  EXPECT_EQ(notice->getFontName(), "arial");
  EXPECT_FLOAT_EQ(notice->getFontSize(), 18);
  EXPECT_EQ(notice->getColor(), engine::Color3B(38, 32, 32));
  EXPECT_EQ(notice->getPosition(), engine::Point(512, 45));
}

TEST_F(LoadingSceneTest, WithoutPlatformSignInTheLobbyFollowsOnTheFrameAfterTheDelay) {
  Start(false);
  // In the 99th frame the sign-in counts as done at once, yet the lobby is built only in the
  // 100th.
  Frames(kLoginFrame);
  EXPECT_EQ(lobbiesBuilt_, 0);
  EXPECT_TRUE(layer()->isLoginDone());
  Frames(1);
  EXPECT_EQ(lobbiesBuilt_, 1);
  EXPECT_TRUE(lobbyRuns());
  // More frames would show a second build.
  Frames(30);
  EXPECT_EQ(lobbiesBuilt_, 1);
  EXPECT_TRUE(env_->host.callsOf("doLogin").empty());
}

TEST_F(LoadingSceneTest, PlatformSignInStartsAfterTheDelayAndItsSuccessShowsTheLobby) {
  Start(true);
  // 98 frames bring no call, the 99th brings exactly one.
  Frames(kLoginFrame - 1);
  EXPECT_TRUE(env_->host.callsOf("doLogin").empty());
  Frames(1);
  EXPECT_EQ(env_->host.callsOf("doLogin").size(), 1u);
  // Two more seconds without an answer from the host: the scene waits.
  Frames(60);
  EXPECT_FALSE(lobbyRuns());

  IAgent::sharedAgent()->OnPlatformLoginSuccess();  // the host's callback
  EXPECT_STREQ(IAgent::sharedAgent()->GetUserSn(), "pqvzd-desktop-user");
  Frames(1);
  EXPECT_TRUE(lobbyRuns());
}

// The host reports nothing here. Ten more seconds of frames bring neither a second doLogin nor a
// lobby.
TEST_F(LoadingSceneTest, FailedSignInKeepsTheLoadingScene) {
  Start(true);
  Frames(kLoginFrame + 300);
  EXPECT_EQ(env_->host.callsOf("doLogin").size(), 1u);
  EXPECT_EQ(director()->getRunningScene(), loading_);
  EXPECT_EQ(lobbiesBuilt_, 0);
}

// The success arrives, but the user's key cannot be fetched from the host, so the sign-in is not
// taken as done and no lobby follows.
TEST_F(LoadingSceneTest, HostWithoutTheUserGettersLeavesTheSignInUndone) {
  env_->host.settings().missingMethods = {"getUserKey"};
  Start(true);
  Frames(kLoginFrame);
  IAgent::sharedAgent()->OnPlatformLoginSuccess();
  Frames(10);
  EXPECT_EQ(director()->getRunningScene(), loading_);
}

// Does not use Start, since the success has to fall between Init and the making of the scene.
TEST_F(LoadingSceneTest, AlreadySignedInCountsAsDone) {
  env_->writeResource("Agent.xml", "<agent/>");
  ASSERT_TRUE(IAgent::sharedAgent()->Init());
  IAgent::sharedAgent()->OnPlatformLoginSuccess();  // before the scene: no callback yet
  ASSERT_TRUE(IAgent::sharedAgent()->IsPlatformLoginSuccess());
  loading_ = CLoadingScene::scene();
  director()->runWithScene(loading_);
  director()->applyPendingSceneNow();
  Frames(kLoginFrame + 1);
  EXPECT_TRUE(env_->host.callsOf("doLogin").empty());
  EXPECT_TRUE(lobbyRuns());
}

// The delay passes and no sign-in is needed, but with no builder there is no scene to move to.
TEST_F(LoadingSceneTest, WithoutALobbyTheLoadingSceneStays) {
  SetLobbySceneBuilder(nullptr);
  Start(false);
  Frames(kLoginFrame + 30);
  EXPECT_EQ(director()->getRunningScene(), loading_);
}

TEST_F(LoadingSceneTest, SceneEndedDuringTheSignInIsNotCalledBackLater) {
  Start(true);
  Frames(kLoginFrame);
  ASSERT_EQ(env_->host.callsOf("doLogin").size(), 1u);
  director()->end();  // the host closes the application
  Frames(1);
  // Releases what the autorelease pool still holds; loading_ may dangle from here on and is not
  // read.
  engine::PoolManager::getInstance()->drain();
  // The host's sign-in finishes after the scene is gone: nobody is called back.
  IAgent::sharedAgent()->OnPlatformLoginSuccess();
  // The agent still records the success; only the scene is out of it.
  EXPECT_TRUE(IAgent::sharedAgent()->IsPlatformLoginSuccess());
  EXPECT_EQ(lobbiesBuilt_, 0);
}

TEST_F(LoadingSceneTest, ArmatureFileIsLoadedWhileTheSceneLives) {
  auto* manager = engine::ArmatureDataManager::getInstance();
  EXPECT_FALSE(manager->isFileLoaded("Loading/lunapaw.csb"));
  Start(false);
  EXPECT_TRUE(manager->isFileLoaded("Loading/lunapaw.csb"));
  director()->replaceScene(engine::Scene::create());
  director()->applyPendingSceneNow();
  // The old scene may live on until the pool is drained; its end unloads the file.
  engine::PoolManager::getInstance()->drain();
  EXPECT_FALSE(manager->isFileLoaded("Loading/lunapaw.csb"));
}

}  // namespace
