// WidgetTest: the fixture of the shared component tests that need no service:
// a clean engine with a running scene; a test that loads a resource missing
// from the manifests fails.
#pragma once

#include <gtest/gtest.h>

#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine_testing/EngineTest.h"

namespace component_test {

class WidgetTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
  }

  engine::Scene* scene = nullptr;
};

}  // namespace component_test
