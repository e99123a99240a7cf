// Fixture of the action and widget-pattern tests: a running scene holding a
// 32x32 sprite at (100, 100).
#pragma once

#include "engine_testing/EngineTest.h"

namespace engine {
namespace test {

class SpriteOnStageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = runScene();
    node_ = Sprite::create("engine/test/icon.png");
    node_->setPosition(100, 100);
    scene_->addChild(node_);
  }
  Scene* scene_ = nullptr;
  Sprite* node_ = nullptr;
};

}  // namespace test
}  // namespace engine
