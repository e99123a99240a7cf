// GoogleTest fixture for code built on the engine.
//
//   class MyTest : public engine::test::EngineTest {};
//   TEST_F(MyTest, ...) { auto* scene = runScene(); ... tap({10, 10}); advance(0.5); }
//
// SetUp resets the engine (strict resources, fresh writable folder); TearDown
// fails the test when a resource was missed unexpectedly (misspelt path),
// then resets again so that nothing leaks into the next test. Declare misses
// a test provokes on purpose with expectMissing(path) or removeResource(path).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/TestSupport.h"
#include "engine/engine.h"

namespace engine {
namespace test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Options for the reset of SetUp; override to change them.
  virtual ResetOptions resetOptions() const { return ResetOptions(); }

  static Director* director() { return Director::getInstance(); }
  static void advance(double seconds) { Director::getInstance()->advance(seconds); }
  static void stepFrame() { Director::getInstance()->stepFrame(); }
  static void expectMissing(const std::string& path) { Resources::getInstance()->expectMissing(path); }
  static void removeResource(const std::string& path) { Resources::getInstance()->removePath(path); }
};

// The same check for tests that do not use the fixture.
::testing::AssertionResult NoUnexpectedMissingResources();

}  // namespace test
}  // namespace engine
