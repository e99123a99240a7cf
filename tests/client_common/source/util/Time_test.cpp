/*
 * Tests clock reading, calendar conversion, day arithmetic, a float comparison with tolerance and
 * an exit hook. ManualClock replaces the wall and monotonic clocks for as long as it is in scope.
 * The calendar tests use a fixture that fixes the time zone, because their expected values hold
 * for UTC only.
 */
#include "util/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class LocalTimeUtc : public ::testing::Test {
 protected:
  void SetUp() override {
    // The change applies to the whole process and is not undone; tzset makes the C library take it
    // up.
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST(Clock, ManualClockReplacesBothClocksAndRestores) {
  int64_t before = Kestov::time_milliseconds();
  {
    Kestov::ManualClock clock(5000, 100);
    EXPECT_EQ(Kestov::time_milliseconds(), 5000);
    EXPECT_EQ(Kestov::monotonic_milliseconds(), 100);
    clock.Advance(20000);
    EXPECT_EQ(Kestov::time_milliseconds(), 25000);
    EXPECT_EQ(Kestov::monotonic_milliseconds(), 20100);
    // Setting the wall clock back must not move the monotonic one.
    clock.SetWall(1);
    EXPECT_EQ(Kestov::time_milliseconds(), 1);
    EXPECT_EQ(Kestov::monotonic_milliseconds(), 20100);
  }
  // The system clock again: not before what we read first (wall clock is ms since 1970).
  EXPECT_GE(Kestov::time_milliseconds(), before);
  EXPECT_GT(Kestov::time_milliseconds(), 1600000000000LL);
}

TEST_F(LocalTimeUtc, GetTime1970) {
  Kestov::TIME_FORMAT t;
  Kestov::GetTime1970(1700000000, &t);  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 14);
  EXPECT_EQ(t.hour, 22);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
  Kestov::GetTime1970(INT64_MAX, &t);  // not convertible: all zero
  EXPECT_EQ(t.year, 0);
  EXPECT_EQ(t.second, 0);
}

TEST_F(LocalTimeUtc, IsSameDayAndDaySpan) {
  const int64_t midnight = 1700006400;  // 2023-11-15 00:00:00 UTC
  EXPECT_TRUE(IsSameDay(midnight, midnight + 86399));
  EXPECT_FALSE(IsSameDay(midnight - 1, midnight));
  // The span is 259199 seconds, one short of three days. Division truncates toward zero, so it
  // gives 2, and -2 when reversed, where rounding down would give -3.
  EXPECT_EQ(GetTimeDaySpan(midnight, midnight + 86400 * 3 - 1), 2);
  EXPECT_EQ(GetTimeDaySpan(midnight + 86400 * 3 - 1, midnight), -2);  // signed division
}

TEST(FloatCompare, WithinOneHundredth) {
  EXPECT_TRUE(IsEquals(1.0f, 1.005f));
  EXPECT_TRUE(FloatEqual(-2.0f, -2.009f));
  EXPECT_FALSE(IsEquals(1.0f, 1.02f));
  EXPECT_FALSE(FloatEqual(0.0f, -0.011f));
}

TEST(ExitHook, RunsTheInstalledHandler) {
  int calls = 0;
  Kestov::SetExitHandler([&] { ++calls; });
  Kestov::Exit();
  EXPECT_EQ(calls, 1);
  // The handler refers to the local counter, so it has to be removed before the test returns.
  Kestov::SetExitHandler(nullptr);
}

}  // namespace
