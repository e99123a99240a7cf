/*
 * Tests the packer that reads animation XML files, loads the sprite sheets they name and puts
 * their animations into the engine's cache. A test loads a file, asks for an animate or a sequence
 * by animation name, and runs it on a sprite while advance() moves the clock. The packer keeps the
 * flips from each record beside the cached animation, and its sequence applies them to the sprite.
 * Packer and caches are shared by the whole process, so loaded files are freed after each test.
 * The last tests cover the helpers that build an animation from numbered files or frames.
 */
#include "UI/Animate/AnimatePacker.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;

// The XML files and one sheet are real files under the fixture folder; the
// other sheet and every texture come from the manifest.
const char* const kAnimManifest =
    "image anim/coins.png size=96x32\n"
    "sheet anim/sub/extra.plist texture=anim/sub/extra.png size=64x32\n"
    "    frame spark1.png size=16x16 rect=0,0,16,16\n"
    "    frame spark2.png size=16x16 rect=16,0,16,16\n"
    "image test/a0.png size=10x10\n"
    "image test/a1.png size=10x10\n"
    "image test/a2.png size=10x10\n"
    "image test/a3.png size=10x10\n"
    "image test/a01.png size=10x10\n"
    "image test/a02.png size=10x10\n"
    "image test/a03.png size=10x10\n"
    "sheet test/walk.plist texture=test/walk.png size=64x64\n"
    "    frame walk01.png size=8x8\n"
    "    frame walk02.png size=8x8\n"
    "    frame walk03.png size=8x8\n"
    "    frame walk04.png size=8x8\n";

class AnimatePackerTest : public uikit_test::UiTest {
 protected:
  // Points the engine at the fixture folder, where the XML files and the coins sheet are read from
  // disk.
  engine::test::ResetOptions resetOptions() const override {
    engine::test::ResetOptions options;
    options.resourceRoot = UIKIT_FIXTURE_DIR;
    return options;
  }
  // The manifest text is added after the base set-up has readied the engine, and before a test
  // loads a file whose sheet or texture it describes.
  void SetUp() override {
    UiTest::SetUp();
    engine::Resources::getInstance()->manifest().loadText(kAnimManifest, "animation tests");
  }
  // Both paths are freed even if the test loaded neither, because freeing an unloaded path does
  // nothing. A test that loads a further XML file has to add its path here.
  void TearDown() override {
    // The packer is process-wide: leave nothing behind for the next test.
    for (const char* path : {"anim/coins.xml", "anim/second.xml"}) packer->freeAnimations(path);
    UiTest::TearDown();
  }

  static engine::AnimationCache* cache() { return engine::AnimationCache::getInstance(); }
  static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

  // Points to the one shared instance, so records loaded by an earlier test would still be in it
  // if they were not freed.
  AnimatePacker* packer = Singleton<AnimatePacker>::getInstance();
};

// A single load call brings in both sheets, including the one in the subfolder, and registers the
// animations under their own names.
TEST_F(AnimatePackerTest, LoadsSheetsAndAnimations) {
  EXPECT_EQ(Singleton<AnimatePacker>::getInstance(), packer);
  packer->loadAnimations("anim/coins.xml");
  EXPECT_TRUE(packer->IsLoadedAnimations("anim/coins.xml"));
  EXPECT_TRUE(frames()->isSheetLoaded("anim/coins.plist"));
  EXPECT_TRUE(frames()->isSheetLoaded("anim/sub/extra.plist"));
  engine::Animation* coin = cache()->getAnimation("coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_EQ(coin->getFrames().size(), 3u);
  EXPECT_FLOAT_EQ(coin->getDelayPerUnit(), 0.1f);
  // Compares pointers: the animation uses the very frame held by the frame cache.
  EXPECT_EQ(coin->getFrames()[1]->getSpriteFrame(), frames()->findSpriteFrame("coin_02.png"));
  EXPECT_NE(packer->getAnimate("coin"), nullptr);
  EXPECT_EQ(packer->getAnimate("nothing"), nullptr);
}

// Each sprite starts with the opposite of the expected flips, so the sequence has to write both
// values, false as well as true. For "coin", flipX starts false and must end true, and flipY
// starts true and must end false.
TEST_F(AnimatePackerTest, SequenceAppliesTheFlipsOfTheRecord) {
  packer->loadAnimations("anim/coins.xml");
  const struct {
    const char* name;
    bool flipX, flipY;
  } cases[] = {{"coin", true, false}, {"spark", false, false}};  // "True" and "1" count as false
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* sprite = engine::Sprite::create("test/pic.png");
    sprite->setFlipX(!c.flipX);
    sprite->setFlipY(!c.flipY);
    scene->addChild(sprite);
    engine::Sequence* sequence = packer->getSequence(c.name);
    ASSERT_NE(sequence, nullptr);
    sprite->runAction(sequence);
    // One second is well past the three coin frames of 0.1 s each. No action may be left running
    // afterwards, so the sequence plays a finite number of times.
    advance(1.0);
    EXPECT_EQ(sprite->isFlipX(), c.flipX);
    EXPECT_EQ(sprite->isFlipY(), c.flipY);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  }
  EXPECT_EQ(packer->getSequence("nothing"), nullptr);
}

// This animation enters the cache directly, so the packer has no flip record for it. It must still
// play, and the flipX set beforehand must be cleared as if the record said false.
TEST_F(AnimatePackerTest, AnimationFromElsewherePlaysWithoutFlips) {
  frames()->addSpriteFramesWithFile("test/walk.plist");
  cache()->addAnimation(
      engine::Animation::createWithSpriteFrames({frames()->findSpriteFrame("walk01.png")}, 0.1f), "other");
  engine::Sprite* sprite = engine::Sprite::create("test/pic.png");
  sprite->setFlipX(true);
  scene->addChild(sprite);
  sprite->runAction(packer->getSequence("other"));
  advance(0.5);
  EXPECT_FALSE(sprite->isFlipX());
  // Removed by hand, because the packer frees animations through the XML path they came from, and
  // this one has none.
  cache()->removeAnimationByName("other");
}

// Loading the same path twice must not append, so "coin" keeps 3 frames instead of 6. Loads are
// not counted either: one free undoes both.
TEST_F(AnimatePackerTest, LoadTwiceReplacesFreeOnceRemoves) {
  packer->loadAnimations("anim/coins.xml");
  packer->loadAnimations("anim/coins.xml");
  EXPECT_EQ(cache()->getAnimation("coin")->getFrames().size(), 3u);
  packer->freeAnimations("anim/coins.xml");
  EXPECT_FALSE(packer->IsLoadedAnimations("anim/coins.xml"));
  EXPECT_EQ(packer->getSequence("coin"), nullptr);
  EXPECT_EQ(packer->getAnimate("spark"), nullptr);
  // Freeing also drops the frames of both sheets, not just the animations built from them.
  EXPECT_EQ(frames()->findSpriteFrame("coin_01.png"), nullptr);
  EXPECT_EQ(frames()->findSpriteFrame("spark1.png"), nullptr);
  packer->freeAnimations("anim/coins.xml");  // never loaded (any more): nothing
  packer->freeAnimations("anim/unknown.xml");
}

// Both files define "spark". The later one wins in the cache, shown by the delay of 0.2, and in
// the packer's flip record, shown by flipY, which the first file leaves false.
TEST_F(AnimatePackerTest, ALaterFileReplacesAnAnimationOfTheSameName) {
  packer->loadAnimations("anim/coins.xml");
  packer->loadAnimations("anim/second.xml");
  engine::Animation* spark = cache()->getAnimation("spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_FLOAT_EQ(spark->getDelayPerUnit(), 0.2f);
  engine::Sprite* sprite = engine::Sprite::create("test/pic.png");
  scene->addChild(sprite);
  sprite->runAction(packer->getSequence("spark"));
  advance(0.5);
  EXPECT_TRUE(sprite->isFlipY());
}

TEST_F(AnimatePackerTest, MissingOrBrokenFilesAreNotRecordedAsLoaded) {
  expectMissing("anim/none.xml");
  // Clears the log so that the parser message checked below can come from this load alone.
  engine::LogCapture::clear();
  packer->loadAnimations("anim/none.xml");
  EXPECT_FALSE(packer->IsLoadedAnimations("anim/none.xml"));
  EXPECT_TRUE(engine::LogCapture::contains("parser XML failed!"));
  packer->loadAnimations("anim/broken.xml");
  EXPECT_FALSE(packer->IsLoadedAnimations("anim/broken.xml"));
  // The broken file must leave nothing half loaded that could be played under the name "coin".
  EXPECT_EQ(packer->getSequence("coin"), nullptr);
  // A null animation is never run: the sequence builder skips it.
  EXPECT_EQ(packer->createSequence(packer->getAnimate("coin"), nullptr), nullptr);
}

// Covers both ways to pass the actions: a braced list, and a variable argument list that ends at a
// null pointer. The callbacks append letters, so the string shows the order in which they ran.
TEST_F(AnimatePackerTest, CreateSequenceChainsInOrder) {
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  std::string order;
  // The lambda keeps the letter's pointer by value and the string by reference, so the string must
  // outlive the running actions.
  auto step = [&](const char* s) { return engine::CallFunc::create([&order, s] { order += s; }); };
  node->runAction(packer->createSequence({step("a"), step("b"), step("c")}));
  advance(0.2);
  EXPECT_EQ(order, "abc");
  order.clear();
  node->runAction(
      packer->createSequence(step("x"), engine::DelayTime::create(0.1f), step("y"), step("z"), nullptr));
  advance(0.5);
  EXPECT_EQ(order, "xyz");
  order.clear();
  engine::LogCapture::clear();
  engine::Sequence* single = packer->createSequence({step("s")});
  // A list of one action is reported in the log, yet it still gives a sequence that runs.
  EXPECT_TRUE(engine::LogCapture::contains("function:"));
  ASSERT_NE(single, nullptr);
  node->runAction(single);
  advance(0.2);
  EXPECT_EQ(order, "s");
  // An empty list gives null, so a caller has to check before running the result.
  EXPECT_EQ(packer->createSequence(std::vector<engine::FiniteTimeAction*>{}), nullptr);
}

// Describes each frame by its sheet name or, where that is empty, by the path of its texture. This
// lets one comparison serve frames made from single files and frames taken from a sheet. The
// animate must not be null.
std::vector<std::string> frameSources(engine::Animate* animate) {
  std::vector<std::string> out;
  for (engine::AnimationFrame* f : animate->getAnimation()->getFrames()) {
    engine::SpriteFrame* frame = f->getSpriteFrame();
    out.push_back(frame->getName().empty() ? frame->getTexture()->getPath() : frame->getName());
  }
  return out;
}

TEST_F(AnimatePackerTest, FrameHelpersNameTheirFrames) {
  // This variant counts from 0 up to and including the given number without padding, so 3 gives
  // four files, a0 to a3.
  engine::Animate* one = FrameAnimateHelper::animateWithFile1("test/a", 3, 0.1f, true);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(frameSources(one),
            (std::vector<std::string>{"test/a0.png", "test/a1.png", "test/a2.png", "test/a3.png"}));
  EXPECT_TRUE(one->getAnimation()->getRestoreOriginalFrame());
  EXPECT_EQ(one->getAnimation()->getLoops(), 1u);
  // This variant starts at 1 and pads to two digits, so 3 gives three files, a01 to a03. The last
  // argument sets whether the original frame is restored.
  engine::Animate* two = FrameAnimateHelper::animateWithFile("test/a", 3, 0.1f, false);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(frameSources(two), (std::vector<std::string>{"test/a01.png", "test/a02.png", "test/a03.png"}));
  EXPECT_FALSE(two->getAnimation()->getRestoreOriginalFrame());
  EXPECT_FLOAT_EQ(two->getAnimation()->getDelayPerUnit(), 0.1f);

  // The frame-based helpers look names up in the frame cache, so the sheet has to be loaded first.
  ASSERT_TRUE(frames()->addSpriteFramesWithFile("test/walk.plist"));
  engine::Animate* walk = FrameAnimateHelper::animateWithFrame("walk", 4, 0.05f, false);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->getAnimation()->getFrames().size(), 4u);
  // Takes the first number and then the count: 2 and 3 give the frames 02, 03 and 04.
  engine::Animate* tail = FrameAnimateHelper::animateWithStartFrame("walk", 2, 3, 0.05f, false);
  EXPECT_EQ(frameSources(tail), (std::vector<std::string>{"walk02.png", "walk03.png", "walk04.png"}));
}

// The prefix has 95 characters and "01.png" adds 6, so the full name of 101 must survive the
// helper's formatting. A shortened name would not match the manifest entry and no frame would be
// found.
TEST_F(AnimatePackerTest, FrameNamesAreNeverCut) {
  const std::string prefix = "test/" + std::string(90, 'p');
  const std::string manifest = "image " + prefix + "01.png size=4x4\n";
  engine::Resources::getInstance()->manifest().loadText(manifest, "long name");
  engine::Animate* animate = FrameAnimateHelper::animateWithFile(prefix.c_str(), 1, 0.1f, false);
  ASSERT_NE(animate, nullptr);
  EXPECT_EQ(frameSources(animate), std::vector<std::string>{prefix + "01.png"});
}

TEST_F(AnimatePackerTest, HelpersWithoutAnyFrameGiveNull) {
  expectMissing("test/none01.png");
  EXPECT_EQ(FrameAnimateHelper::animateWithFile("test/none", 1, 0.1f, false), nullptr);
  // A count of 0 asks for no frame at all and gives null too, not an empty animation.
  EXPECT_EQ(FrameAnimateHelper::animateWithFrame("walk", 0, 0.1f, false), nullptr);
}

}  // namespace
