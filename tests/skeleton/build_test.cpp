#include <gtest/gtest.h>

// Keeps the suite non-empty and proves the test toolchain links.
TEST(Build, ToolchainWorks) { EXPECT_EQ(__cplusplus >= 201703L, true); }
