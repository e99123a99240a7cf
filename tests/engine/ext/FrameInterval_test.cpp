/*
 * Checks that the director's animation interval sets how many frames a second is cut into, but not
 * how long an armature movement lasts. Both tests reset the engine before each rate, so that frame
 * counts and running nodes start afresh.
 */
#include <gtest/gtest.h>

#include "engine/TestSupport.h"
#include "engine/extensions.h"
#include "engine_testing/EngineTest.h"

namespace {

class FrameIntervalTest : public engine::test::EngineTest {};

// The fish table runs at 1/60 s until the next table sets 1/30 s again.
TEST_F(FrameIntervalTest, IntervalDecidesHowManyFramesASecondHolds) {
  struct Case {
    double interval;
    unsigned long frames;
  } cases[] = {{1.0 / 30, 30}, {1.0 / 60, 60}, {1.0 / 30, 30}};
  for (const Case& c : cases) {
    engine::test::resetEngine();
    director()->setAnimationInterval(c.interval);
    advance(1.0);
    EXPECT_EQ(director()->getTotalFrames(), c.frames) << c.interval;
  }
}

// An armature's movement takes the same time at either rate.
TEST_F(FrameIntervalTest, MovementTimingDoesNotDependOnTheFrameRate) {
  engine::ArmatureData d;
  d.name = "wave";
  d.frameRate = 60;
  engine::MovementData m;
  m.name = "go";
  // 60 movement frames at a frameRate of 60 make exactly one second.
  m.duration = 60;
  d.movements = {m};
  engine::ArmatureDataManager::getInstance()->registerArmatureFile("code/wave.csb", {d});
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("code/wave.csb");
  for (double interval : {1.0 / 30, 1.0 / 60}) {
    engine::test::resetEngine();
    director()->setAnimationInterval(interval);
    engine::Armature* a = engine::Armature::create("wave");
    engine::test::runScene()->addChild(a);
    a->getAnimation()->play("go");
    // The two checks sit half a frame either side of that second, at 1/30 near 0.983 s and 1.017
    // s, so rounding cannot decide the result.
    advance(1.0 - interval / 2);
    EXPECT_TRUE(a->getAnimation()->isPlaying()) << interval;
    advance(interval);
    EXPECT_FALSE(a->getAnimation()->isPlaying()) << interval;
  }
  // The registered armature outlives resetEngine(), as create() in the loop relies on, so it is
  // removed here.
  engine::ArmatureDataManager::destroyInstance();
}

}  // namespace
