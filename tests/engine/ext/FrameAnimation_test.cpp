/*
 * Checks how numbered names become an animation, from image files, a sheet, frames already cached
 * or a chosen list of numbers. A printf-style pattern is filled with one number per frame, and the
 * delay is per frame, so the duration is frame count times delay. Tests whose builder takes
 * neither files nor a sheet load fish.plist into the shared SpriteFrameCache first, because the
 * frames are looked up there by name.
 */
#include "engine/FrameAnimation.h"

#include <gtest/gtest.h>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::Animation;
using engine::FrameAnimation;
using engine::SpriteFrameCache;

class FrameAnimationTest : public engine::test::EngineTest {};

TEST_F(FrameAnimationTest, NumberedImageFiles) {
  Animation* a = FrameAnimation::fromFiles("engine_ext_test/anim/smog%02d.png", 1, 3, 0.1f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getFrames().size(), 3u);
  EXPECT_FLOAT_EQ(a->getDuration(), 0.3f);
  EXPECT_EQ(a->getLoops(), 1u);
}

TEST_F(FrameAnimationTest, FramesOfASheet) {
  Animation* a =
      FrameAnimation::fromSheet("engine_ext_test/anim/fish.plist", "fish_3_%02d.png", 1, 3, 0.05f, 1000);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getFrames().size(), 3u);
  EXPECT_EQ(a->getLoops(), 1000u);
  EXPECT_EQ(a->getFrames()[2]->getSpriteFrame()->getName(), "fish_3_03.png");
}

TEST_F(FrameAnimationTest, UntilMissingStopsQuietlyAtTheFirstGap) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine_ext_test/anim/fish.plist"));
  // The range goes on to 29, but the run in the sheet ends after three frames, and those are kept.
  // When even the first number is missing, as with fish_9, the result is null instead of an empty
  // animation.
  Animation* a = FrameAnimation::fromFramesUntilMissing("fish_3_%02d.png", 1, 29, 0.1f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getFrames().size(), 3u);
  EXPECT_EQ(FrameAnimation::fromFramesUntilMissing("fish_9_%02d.png", 1, 29, 0.1f), nullptr);
}

TEST_F(FrameAnimationTest, ChosenNumbersInOrder) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine_ext_test/anim/fish.plist"));
  std::vector<int> numbers = {1, 2, 3};
  // Numbers may repeat: 1, 2, 3 and twelve more 1s make 15 frames, hence 15 * 0.1 = 1.5 s.
  numbers.insert(numbers.end(), 12, 1);
  Animation* a = FrameAnimation::fromFrameNumbers("fish_3_%02d.png", numbers, 0.1f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getFrames().size(), 15u);
  EXPECT_FLOAT_EQ(a->getDuration(), 1.5f);
}

TEST_F(FrameAnimationTest, CachedOnceUnderItsName) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine_ext_test/anim/fish.plist"));
  Animation* a = FrameAnimation::cached("fish_Fire", "fish_3_%02d.png", 1, 3, 0.04f);
  ASSERT_NE(a, nullptr);
  // The name alone is the key: a hit returns the stored animation and ignores the other pattern,
  // range and delay.
  EXPECT_EQ(FrameAnimation::cached("fish_Fire", "other_%d.png", 0, 10, 1), a);
  EXPECT_EQ(engine::AnimationCache::getInstance()->animationByName("fish_Fire"), a);
}

TEST_F(FrameAnimationTest, PlaysOnASpriteAndEnds) {
  engine::Scene* scene = engine::test::runScene();
  Animation* a = FrameAnimation::fromFiles("engine_ext_test/anim/smog%02d.png", 1, 3, 0.1f);
  engine::Sprite* s = engine::Sprite::create("engine_ext_test/anim/smog01.png");
  scene->addChild(s);
  s->runAction(engine::Animate::create(a));
  // One pass lasts 3 * 0.1 = 0.3 s, so the action is over by 0.5 s.
  advance(0.5);
  EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(FrameAnimationTest, OverlongNamesAreRefused) {
  EXPECT_EQ(FrameAnimation::frameName(std::string(300, 'a') + "%d", 1), "");
  EXPECT_EQ(FrameAnimation::frameName("x%03d.png", 7), "x007.png");
}

}  // namespace
