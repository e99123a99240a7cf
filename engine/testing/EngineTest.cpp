/*
 * Brackets each test with two engine resets and, before the second, turns the report of missed
 * resources into a GoogleTest result.
 */
#include "engine_testing/EngineTest.h"

namespace engine {
namespace test {

void EngineTest::SetUp() { resetEngine(resetOptions()); }

void EngineTest::TearDown() {
  // EXPECT, not ASSERT: a failure here does not return, so the reset below still runs.
  EXPECT_TRUE(NoUnexpectedMissingResources());
  resetEngine(resetOptions());
}

::testing::AssertionResult NoUnexpectedMissingResources() {
  std::string report = unexpectedMissingReport();
  if (report.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "resources missing (misspelt path, or not listed in "
                                          "resource_manifest/):\n"
                                       << report;
}

}  // namespace test
}  // namespace engine
