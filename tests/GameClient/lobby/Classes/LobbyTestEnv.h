// The lobby screens' test fixture: the table test environment (loopback server,
// sample player) with an agent that signs in anonymously, a config.xml with the
// relief limit 2000, and the lobby scene on the stage. Games the lobby starts
// are recorded instead of built.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameEngine/IAgent.h"
#include "GameEngine/INetManage.h"
#include "LobbyScene.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "engine/engine.h"
#include "testkit/ScreenReader.h"
#include "testkit/TableTestEnv.h"

class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    CLobbyScene::SetGameSceneBuilder(nullptr);
    lobby_ = nullptr;
    env_.reset();
  }

  // A fresh world: environment, agent, configuration, no lobby yet.
  void Reset() {
    lobby_ = nullptr;
    started_.clear();
    env_.reset();
    env_ = std::make_unique<testkit::TableTestEnv>();
    WriteConfig("");
    WriteAgent(true, false);
    CLobbyScene::SetGameSceneBuilder([this](trelon::PID pid) {
      started_.push_back(pid);
      gameScene_ = engine::Scene::create();
      return gameScene_;
    });
  }

  void WriteAgent(bool anonymous, bool platform) {
    env_->writeResource("Agent.xml", std::string("<agent><Login Anonymous=\"") +
                                         (anonymous ? "true" : "false") + "\" platformLogin=\"" +
                                         (platform ? "true" : "false") + "\"/></agent>");
    ASSERT_TRUE(IAgent::sharedAgent()->Init());
  }

  // config.xml of the loopback server with the relief limit 2000 and the
  // activities given (item elements).
  void WriteConfig(const std::string& activities) {
    env_->writeWritable(
        "config.xml",
        "<config version=\"1\"><jiuji limitGold=\"2000\"/><servers><item ip=\"127.0.0.1\" port=\"" +
            std::to_string(env_->server().port()) + "\"/></servers><activities>" + activities +
            "</activities></config>");
  }

  // A new lobby scene on the stage.
  CLobbyScene* Show() {
    engine::Scene* scene = CLobbyScene::scene();
    engine::Director::getInstance()->replaceScene(scene);
    engine::Director::getInstance()->applyPendingSceneNow();
    lobby_ = testkit::FindAll<CLobbyScene>(scene).at(0);
    return lobby_;
  }

  // The lobby on the stage, signed in and logged in as the sample player.
  bool ShowLoggedIn() {
    env_->AnswerWith(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, testkit::TableTestEnv::LobbyRoute(),
                     env_->loginReply);
    Show();
    return env_->PumpUntil([] { return INetManage::shareNetMgr()->IsLogined(); });
  }

  // The first button under root whose normal picture is file.
  static CButton* ButtonOf(engine::Node* root, const std::string& file) {
    for (CButton* button : testkit::FindAll<CButton>(root)) {
      engine::Sprite* normal = button->getNormalSprite();
      if (normal && normal->getTexture() && normal->getTexture()->getPath() == file) return button;
    }
    return nullptr;
  }

  static void ClearDialogs() {
    for (CTipDialog* dialog : testkit::FindAll<CTipDialog>(testkit::RunningScene())) {
      dialog->removeFromParentAndCleanup(true);
    }
  }

  hostbridge::DesktopHostBridge& host() { return env_->host; }

  std::unique_ptr<testkit::TableTestEnv> env_;
  CLobbyScene* lobby_ = nullptr;
  engine::Scene* gameScene_ = nullptr;
  std::vector<trelon::PID> started_;
};
