/*
 * Checks a progress timer's percentage, set directly or driven by actions over time. make() puts
 * the timer into a running scene so that its actions advance. Progress is linear, so each expected
 * value is the start plus the change times the elapsed share.
 */
#include "engine/ProgressTimer.h"
#include "engine/TestSupport.h"

#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace {

using engine::ProgressFromTo;
using engine::ProgressTimer;
using engine::ProgressTo;
using engine::Sprite;

class ProgressTimerTest : public engine::test::EngineTest {
 protected:
  ProgressTimer* make() {
    ProgressTimer* t = ProgressTimer::create(Sprite::create("engine_ext_test/progress/shadow.png"));
    engine::test::runScene()->addChild(t);
    return t;
  }
};

TEST_F(ProgressTimerTest, TakesTheSpriteSizeAndClampsThePercentage) {
  ProgressTimer* t = make();
  EXPECT_EQ(t->getContentSize(), engine::Size(80, 80));
  EXPECT_EQ(t->getType(), ProgressTimer::Type::RADIAL);
  t->setReverseProgress(true);
  EXPECT_TRUE(t->isReverseDirection());
  t->setPercentage(70);
  EXPECT_EQ(t->getPercentage(), 70);
  // Values outside 0 to 100 are pulled to the nearer end: 130 gives 100 and -1 gives 0.
  t->setPercentage(130);
  EXPECT_EQ(t->getPercentage(), 100);
  t->setPercentage(-1);
  EXPECT_EQ(t->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, CountdownRingRunsFromFullToEmpty) {
  ProgressTimer* t = make();
  t->setPercentage(100);
  t->runAction(ProgressFromTo::create(10, 100, 0));
  struct Step {
    double advanceBy;
    float percent;
  } steps[] = {{2.5, 75}, {2.5, 50}, {5, 0}};
  // The steps add up to 2.5, 5 and 10 s of a ten-second run, which loses 10 points a second.
  for (const Step& s : steps) {
    advance(s.advanceBy);
    EXPECT_NEAR(t->getPercentage(), s.percent, 0.5f);
  }
  EXPECT_EQ(t->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressToFromAFullTimerStartsAtZero) {
  ProgressTimer* t = make();
  t->setPercentage(100);
  t->runAction(ProgressTo::create(1, 50));
  // Just past half of the run from 0 to 50 gives about 25; a start from 100 would give about 75.
  advance(0.5 + 1.0 / 30);
  EXPECT_NEAR(t->getPercentage(), 25, 2);
  advance(1);
  EXPECT_EQ(t->getPercentage(), 50);
  // The reverse swaps the ends, so it runs from 80 down to 20.
  ProgressFromTo* back = ProgressFromTo::create(1, 20, 80)->reverse();
  t->runAction(back);
  advance(1.1);
  EXPECT_EQ(t->getPercentage(), 20);
}

}  // namespace
