// The seat clock of the card tables: it counts down whatever seconds a server
// names, and shows whole seconds.
#include "SeatClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

class SeatClockTest : public engine::test::EngineTest {};

TEST_F(SeatClockTest, AnySecondsCountDownWithoutOverflow) {
  const struct {
    float seconds;
    const char* shown;  // after half a second
  } cases[] = {{12.0f, "11"}, {3e9f, "2147483647"}, {2147483647.0f, "2147483647"}, {HUGE_VALF, "2147483647"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    CSeatClock* clock = CSeatClock::create("game/Lord/clock.png", "game/Lord/timerRes.png", 25, 37);
    ASSERT_NE(clock, nullptr);
    engine::test::runScene()->addChild(clock);
    clock->Start(c.seconds);
    engine::Director::getInstance()->advance(0.5);
    EXPECT_EQ(clock->Digits(), c.shown);
    clock->removeFromParent();
  }
}

}  // namespace
