// The ZedIdeDer widgets on the headless engine with the client's services: a
// running scene in the portrait design, EventD empty, and helpers to read what
// was played and to find a fixed valid layout.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ChessDefines.h"
#include "GameEngine/IGameEngine.h"
#include "GameLogic.h"
#include "LayoutStorage.h"
#include "MyDialog.h"
#include "ZHZCommon.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"
#include "testkit/ServicesTestEnv.h"

namespace zhz_test {

class ZHZFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    env.runScene();
    IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(720, 1280);
    ZedIdeDer::Events().reset();
    ZedIdeDer::TheLayoutStorage().forget();
    MyDialogsClosed();
  }
  void TearDown() override {
    ZedIdeDer::MyDialogBase::removeByMask(255);
    ZedIdeDer::Events().reset();
    ZedIdeDer::TheLayoutStorage().forget();
  }
  static void MyDialogsClosed() { ZedIdeDer::MyDialogBase::removeByMask(255); }
  static engine::Scene* Scene() { return engine::Director::getInstance()->getRunningScene(); }
  static void Advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  static size_t Played(const std::string& name) {
    const std::string path = ZedIdeDer::sound_path(name.c_str());
    size_t n = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      if (call.path == path) ++n;
    return n;
  }
  // A fixed valid layout (the random layout of a constant draw).
  static std::string FixedLayout(long draw = 7) {
    std::string layout;
    ZedIdeDer::GameLogic::RandomLayout(layout, [draw] { return draw; });
    return layout;
  }

  ServicesTestEnv env;
};

}  // namespace zhz_test
