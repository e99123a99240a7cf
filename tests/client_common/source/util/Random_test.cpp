/*
 * Installs a counter as the random source, checks that draws follow it, then removes it and checks
 * just the range, 0 to 2^31 - 1.
 */
#include "util/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, AnInstalledSourceIsWhatEveryDrawGetsUntilRemoved) {
  long next = 40;
  Kestov::SetRandomSource([&next] { return next++; });
  EXPECT_EQ(Kestov::RandomDraw(), 40);
  EXPECT_EQ(Kestov::RandomDraw(), 41);
  Kestov::SetRandomSource(nullptr);
  for (int i = 0; i < 100; ++i) {
    const long draw = Kestov::RandomDraw();
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 1L << 31);
  }
}

}  // namespace
