/*
 * Tests number helpers that give the nearest limit of the result type where plain arithmetic or a
 * cast would overflow. ClampTo does this for conversions, the Saturating functions for sums,
 * differences and products. InRange compares a value with inclusive bounds, also when signed and
 * unsigned types are mixed.
 */
#include "util/Checked.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Kestov::ClampTo;
using Kestov::InRange;
using Kestov::SaturatingAdd;
using Kestov::SaturatingMul;
using Kestov::SaturatingSub;

// Values in range lose their fraction toward zero, so -2.9 gives -2. Infinities go to the limit on
// their side; NaN has no side and gives 0.
TEST(CheckedTest, FloatsToIntAreHeldToTheRange) {
  const struct {
    double in;
    int out;
  } cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {2147483646.0, 2147483646},
      {2147483647.0, INT_MAX},
      {3e9, INT_MAX},
      {1e300, INT_MAX},
      {-3e9, INT_MIN},
      {-2147483648.0, INT_MIN},
      {-1e300, INT_MIN},
      {HUGE_VAL, INT_MAX},
      {-HUGE_VAL, INT_MIN},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampTo<int>(c.in), c.out) << c.in;
  // A float's nearest value to INT_MAX is 2^31, one past it.
  EXPECT_EQ(ClampTo<int>(2147483647.0f), INT_MAX);
  EXPECT_EQ(ClampTo<int>(1e10f), INT_MAX);
  EXPECT_EQ(ClampTo<int>(-1e10f), INT_MIN);
  EXPECT_EQ(ClampTo<int64_t>(1e30), INT64_MAX);
  EXPECT_EQ(ClampTo<uint8_t>(-1.0), 0);
  EXPECT_EQ(ClampTo<uint8_t>(300.0), 255);
}

TEST(CheckedTest, IntegersAreHeldToTheRange) {
  EXPECT_EQ(ClampTo<int>(int64_t{5000000000}), INT_MAX);
  EXPECT_EQ(ClampTo<int>(int64_t{-5000000000}), INT_MIN);
  EXPECT_EQ(ClampTo<int>(int64_t{-7}), -7);
  // A cast would typically turn this into -1; the value is above INT_MAX and must end there.
  EXPECT_EQ(ClampTo<int>(0xffffffffu), INT_MAX);
  EXPECT_EQ(ClampTo<int>(uint64_t{12}), 12);
  EXPECT_EQ(ClampTo<unsigned>(-1), 0u);
  EXPECT_EQ(ClampTo<unsigned>(int64_t{5000000000}), UINT_MAX);
  EXPECT_EQ(ClampTo<int16_t>(40000), INT16_MAX);
  EXPECT_EQ(ClampTo<int16_t>(-40000), INT16_MIN);
  EXPECT_EQ(ClampTo<uint8_t>(256u), 255);
  EXPECT_EQ(ClampTo<int>(true), 1);
}

TEST(CheckedTest, SumsDifferencesAndProductsSaturate) {
  const struct {
    int a, b, sum, difference, product;
  } cases[] = {
      {1, 2, 3, -1, 2},
      {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
      {8, INT_MIN, INT_MIN + 8, INT_MAX, INT_MIN},
      {-8, INT_MAX, INT_MAX - 8, INT_MIN, INT_MIN},
      {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
  };
  // In the table, -8 - INT_MAX is -2^31 - 7, below INT_MIN, and INT_MIN * -1 is 2^31, one above
  // INT_MAX.
  for (const auto& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  // The lower limit of an unsigned type is 0, where plain subtraction would wrap to UINT_MAX.
  EXPECT_EQ(SaturatingSub(2u, 3u), 0u);
  EXPECT_EQ(SaturatingAdd(UINT_MAX, 1u), UINT_MAX);
  EXPECT_EQ(SaturatingMul(int64_t{1} << 40, int64_t{1} << 40), INT64_MAX);
}

TEST(CheckedTest, InRangeComparesAcrossSignedness) {
  EXPECT_TRUE(InRange(0, 0, 8));
  EXPECT_TRUE(InRange(8, 0, 8));
  EXPECT_FALSE(InRange(9, 0, 8));
  EXPECT_FALSE(InRange(-1, 0, 8));
  EXPECT_FALSE(InRange(INT_MIN, 0, 8));
  EXPECT_FALSE(InRange(-1, 0u, 8u));
  // The built-in 3u >= -1 converts -1 to UINT_MAX and is false, so the bounds need a sign-aware
  // comparison.
  EXPECT_TRUE(InRange(3u, -1, 8));
  EXPECT_FALSE(InRange(0xffffffffu, 0, INT_MAX));
  EXPECT_TRUE(InRange(size_t{4}, 0, 4));
}

}  // namespace
