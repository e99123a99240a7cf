// Tracks and motion, numerically: the track reader, the transform of a point
// and a heading, the delay, the hurry of an ended stage, the fade, the heading
// wrap, the frame rate's indifference, the hit box, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "Fish.h"
#include "FishData.h"
#include "FishTestKit.h"
#include "FishTrack.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/LayoutTraits.h"
#include "testkit/ServicesTestEnv.h"

namespace {

// Each test gets an empty bus and one parent node, and leaves no cached tracks or profiles behind.
// Run is the common way to swim a fish to its end. It counts time in the test itself, so no clock
// or running director is involved, and the step size is free to choose.
class FishTrack : public ::testing::Test {
 protected:
  void SetUp() override {
    IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(769, 768);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game/fish/img/misc.plist");
    Fish::Bus().reset();
    parent = engine::Node::create();
    // The fixture holds its own reference until TearDown releases it, so the raw pointer stays
    // good for a fish made under it.
    parent->retain();
  }
  void TearDown() override {
    // Tracks are kept in a static cache, so what one test loaded would still be there for the
    // next. Pointers returned by TrackData::find must not be used after this.
    Fish::TrackData::clear();
    Fish::FishProfile::clear();
    Fish::Bus().reset();
    parent->release();
  }

  // Runs a fish for `seconds` in steps of dt; returns when bus 71 came (or -1).
  static double Run(Fish::Fish& fish, double seconds, double dt) {
    double t = 0;
    bool gone = false;
    Kestov::WeakHost host;
    // The listener ignores its arguments, so the event of any fish ends the run: update no second
    // fish meanwhile. It writes to a local of this call, which is why its host is local too.
    Fish::Bus().AddListener(
        Fish::kEvtFishGone, [&](int32_t, int32_t, int64_t, int64_t) { gone = true; }, &host);
    // The small slack absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
    // without it an eleventh frame would run.
    while (t < seconds - 1e-9 && !gone) {
      fish.update(static_cast<float>(dt));
      t += dt;
    }
    // The time includes the whole frame in which the event came, so it can be up to one dt late.
    // Callers allow for that in their tolerance.
    return gone ? t : -1;
  }

  ServicesTestEnv env;
  engine::Node* parent = nullptr;
};

TEST_F(FishTrack, TheReaderStretchesPointsAndReadsMalformedLinesAsFarAsTheyGo) {
  // Points are stretched from 1136 x 640 to 1365 x 768: (568,320) becomes (682.5,384), and a y of
  // 20 becomes 24. The first number of the second line holds two bits, 1 for flag0 and 2 for
  // flag1, so 3 sets both and 2 sets flag1 alone. The next two are a and b, 0 when absent.
  struct Case {
    const char* text;
    size_t points;
    float x0, y0;
    int heading0;
    bool flag0, flag1;
    int a, b;
  } cases[] = {
      {"t\n3,10,20\np\n(1136,640,90,0)\n(0,0,0,0)\n", 2, 1365, 768, 90, true, true, 10, 20},
      {"t\n0,0,0\np\n(568,320,-45,1)", 1, 682.5f, 384, -45, false, false, 0, 0},  // no final newline
      {"t\n2\np\n(10,20\n", 1, 10 * 1365.0f / 1136, 24, 0, false, true, 0, 0},    // short lines
      {"t\n0,5,0\np\n", 0, 0, 0, 0, false, false, 5, 0},                          // one of A, B zero
      {"", 0, 0, 0, 0, false, false, 0, 0},
      {"t\n1,1,1\np\n(99999999999,-99999999999,7,0)\n", 1, static_cast<float>(INT32_MAX) * 1365.0f / 1136,
       static_cast<float>(INT32_MIN) * 768.0f / 640, 7, true, false, 1, 1},  // saturated
      {"t\n0,0,0\np\n\n(4,4,4,4)\n", 2, 0, 0, 0, false, false, 0, 0},        // an empty point line reads 0
  };
  for (const Case& c : cases) {
    const Fish::TrackData track = Fish::TrackData::parse(9, c.text);
    ASSERT_EQ(track.points.size(), c.points) << c.text;
    EXPECT_EQ(track.flag0, c.flag0) << c.text;
    EXPECT_EQ(track.flag1, c.flag1) << c.text;
    EXPECT_EQ(track.a, c.a) << c.text;
    EXPECT_EQ(track.b, c.b) << c.text;
    // A track without points has no first point to read.
    if (c.points == 0) continue;
    EXPECT_FLOAT_EQ(track.points[0].x, c.x0) << c.text;
    EXPECT_FLOAT_EQ(track.points[0].y, c.y0) << c.text;
    EXPECT_EQ(track.points[0].heading, c.heading0) << c.text;
  }
}

TEST_F(FishTrack, FindCachesAndMissingFilesAreNotCached) {
  const Fish::TrackData* one = Fish::TrackData::find(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->points.size(), 24u);
  // The same address, not just equal content, shows that the second call was served from the
  // cache.
  EXPECT_EQ(Fish::TrackData::find(1), one);
  EXPECT_EQ(Fish::TrackData::find(424242), nullptr);
  // Asked with count, because operator[] on a map would itself insert the entry.
  EXPECT_EQ(Fish::TrackData::_trackDatas.count(424242), 0u);
}

TEST_F(FishTrack, ConvertPointAndAngle) {
  // Flag 1 mirrors x about the centre (1024 - 100 = 924), flag 2 mirrors y (768 - 200 = 568). The
  // offset is added last. In the final row (100,200) is mirrored to (924,200), turned to (100,568)
  // and then moved by 10 to (110,578); moving before the turn would give (90,558).
  struct Case {
    int flags, rotation, ox, oy;
    float x, y, heading;
    float ex, ey, angle;
  } cases[] = {
      {0, 0, 0, 0, 100, 200, 0, 100, 200, 180},
      {1, 0, 0, 0, 100, 200, 0, 924, 200, -180},   // mirrored left-right: -(0 + 180)
      {2, 0, 0, 0, 100, 200, 0, 100, 568, 0},      // top-bottom: 180 - 180
      {3, 0, 0, 0, 100, 200, 0, 924, 568, 360},    // both: 180 - (-180)
      {0, 180, 0, 0, 100, 200, 0, 924, 568, 360},  // turned about the centre (512, 384)
      {0, 90, 0, 0, 612, 384, 10, 512, 284, 280},
      {0, 0, 5, -7, 100, 200, 30, 105, 193, 210},
      {1, 180, 10, 10, 100, 200, 0, 110, 578, 0},
  };
  for (const Case& c : cases) {
    Fish::FishTransform t;
    t.cx = 512;
    t.cy = 384;
    t.flags = c.flags;
    t.rotation = c.rotation;
    t.offsetX = c.ox;
    t.offsetY = c.oy;
    const engine::Point p = t.convertPoint(c.x, c.y);
    EXPECT_NEAR(p.x, c.ex, 0.01) << c.flags << " " << c.rotation;
    EXPECT_NEAR(p.y, c.ey, 0.01) << c.flags << " " << c.rotation;
    EXPECT_FLOAT_EQ(t.convertAngle(c.heading), c.angle) << c.flags << " " << c.rotation;
  }
}

TEST_F(FishTrack, TheDelayIsInTrackUnitsAndAnEndedStageHurriesSixfold) {
  // A delay of 8 units at speed 4 lasts 2 seconds, and a sixth of that once the stage has ended.
  struct Case {
    int delay, speed;
    bool ended;
    double shownAfter;  // seconds
  } cases[] = {{0, 4, false, 0}, {8, 4, false, 2.0}, {8, 4, true, 2.0 / 6}, {3, 1, false, 3.0}};
  for (const Case& c : cases) {
    Fish::Fish fish;
    ASSERT_TRUE(fish.init(parent, 1, 3, 0, 10, 1, c.delay, c.speed, 0, 0, 0, 0));
    // The stage changes after init, so the fish belongs to the stage that has just ended.
    if (c.ended) {
      Fish::MSG_FISH_NOTIFY_STAGE_CHANGED next;
      next.stage = 2;
      Fish::MyData::instance().onChangeStageNotify(next);
    }
    const double dt = 1.0 / 120;
    double t = 0;
    while (!fish.hasSprite() && t < 10) {
      fish.update(static_cast<float>(dt));
      t += dt;
    }
    // Even without delay the sprite needs one update to appear, so the least time is one frame,
    // not 0.
    EXPECT_NEAR(t, std::max(c.shownAfter, dt), dt * 1.01) << c.delay << " " << c.speed << " " << c.ended;
    // The stage is held by a singleton that SetUp does not reset. Left at 2, it would carry over
    // into the next row and the later tests.
    if (c.ended) {
      Fish::MSG_FISH_NOTIFY_STAGE_CHANGED back;
      back.stage = 1;
      Fish::MyData::instance().onChangeStageNotify(back);
    }
  }
}

TEST_F(FishTrack, AOnePointTrackShowsThePointAndFadesOverTwoUnits) {
  Fish::Fish fish;
  ASSERT_TRUE(fish.init(parent, 2, 3, 0, 10, 3, 0, 4, 0, 0, 0, 0));
  fish.update(0.125f);  // half a unit: opacity (2 - 0.5) x 127.5
  ASSERT_TRUE(fish.hasSprite());
  EXPECT_NEAR(fish.getPosition().x, 682.5, 0.01);
  EXPECT_EQ(fish.sprite()->fish()->getOpacity(), 191);
  // Run counts from 0, so the 0.125 s already swum is added. If the fish never went, the -1 would
  // make the sum negative and fail here.
  EXPECT_NEAR(Run(fish, 1, 1.0 / 64) + 0.125, 0.5, 1.0 / 64);  // 2 units at speed 4
  EXPECT_TRUE(fish.dead());
}

TEST_F(FishTrack, AHeadingFrom350To10TurnsThrough20Degrees) {
  Fish::Fish fish;
  ASSERT_TRUE(fish.init(parent, 3, 3, 0, 10, 4, 0, 1, 0, 0, 0, 0));
  // A frame of no time shows the fish without moving it, so the next 0.5 s at speed 1 is exactly
  // half a segment.
  fish.update(0);
  fish.update(0.5f);  // halfway between the first two points
  // heading 350 + 20 x 0.5 = 360; the sprite is turned by heading + 180
  EXPECT_FLOAT_EQ(fish.sprite()->fish()->getRotation(), 540);
  fish.update(0.25f);
  // Three quarters of the way: 350 + 15 = 365, plus 180. The angle is not wrapped back below 360.
  // Turning the long way round, from 350 down to 10, would give 275 instead.
  EXPECT_FLOAT_EQ(fish.sprite()->fish()->getRotation(), 545);
}

TEST_F(FishTrack, FrameRatesReachTheSameSegmentProgressAndDeath) {
  struct Run_ {
    int segment;
    float progress;
    double death;
  };
  Run_ results[2];
  const double steps[2] = {1.0 / 60, 0.25};
  for (int i = 0; i < 2; ++i) {
    Fish::Fish fish;
    ASSERT_TRUE(fish.init(parent, 4, 3, 0, 10, 1, 2, 3, 0, 0, 0, 0));
    // 5.25 s at 3 units a second is 15.75 units; less the delay of 2, that is 13 segments and 0.75
    // of the next. Both step sizes divide 5.25 s evenly, so the two runs cover the same time.
    Run(fish, 5.25, steps[i]);
    results[i].segment = fish.segment();
    results[i].progress = fish.progress();
    // A fresh fish measures the whole life from its start, as the first has already swum part of
    // its own.
    Fish::Fish other;
    ASSERT_TRUE(other.init(parent, 5, 3, 0, 10, 1, 2, 3, 0, 0, 0, 0));
    results[i].death = Run(other, 30, steps[i]);
  }
  EXPECT_EQ(results[0].segment, results[1].segment);
  EXPECT_NEAR(results[0].progress, results[1].progress, 0.01);
  // 2 units of delay, 23 segments, 2 units of fade at 3 units a second
  EXPECT_NEAR(results[0].death, 27.0 / 3, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(results[1].death, 27.0 / 3, 0.25 + 1e-6);
}

TEST_F(FishTrack, AFishThatCannotSwimIsRefused) {
  // The sixth to eighth arguments of init are track, delay and speed. A delay of 5 units at speed
  // 0 would never run out, so that pair is refused, while speed 0 alone is accepted below.
  struct Case {
    int track, delay, speed;
  } cases[] = {{424242, 0, 1}, {7, 0, 1}, {1, 0, -1}, {1, 5, 0}};
  for (const Case& c : cases) {
    Fish::Fish fish;
    EXPECT_FALSE(fish.init(parent, 6, 3, 0, 10, c.track, c.delay, c.speed, 0, 0, 0, 0)) << c.track;
  }
  Fish::Fish resting;
  EXPECT_TRUE(resting.init(parent, 6, 3, 0, 10, 1, 0, 0, 0, 0, 0, 0));  // speed 0 without delay stands
}

TEST_F(FishTrack, TheHitBoxShrinksForLargeKindsAndFollowsTheTurn) {
  Fish::Fish fish;
  ASSERT_TRUE(fish.init(parent, 7, 22, 0, 10, 3, 0, 1, 0, 0, 0, 0));
  // The sprite exists only from the first update on, and its size is read below.
  fish.update(0);
  const engine::Point c = fish.getPosition();
  const engine::Size size = fish.sprite()->fish()->getContentSize();  // kind 22: 260 x 134
  // 260 x 1.2 / 2 = 156, and the box shrunk to 0.7 reaches 109.2. So 0.85 of the half width
  // (132.6) misses and 0.65 (101.4) hits.
  const float half = size.width * 1.2f / 2;                           // the image's half width
  // Starts at 1 so that the 0 expected below must have been written by hitTest.
  int out = 1;
  EXPECT_TRUE(fish.hitTest(c.x, c.y, &out));
  EXPECT_EQ(out, 0);
  // inside the image, outside the box shrunk to 0.7; turned 180 degrees: the
  // same along x
  EXPECT_FALSE(fish.hitTest(c.x + half * 0.85f, c.y, &out));
  EXPECT_TRUE(fish.hitTest(c.x + half * 0.65f, c.y, &out));
  fish.sprite()->setRotation(90);  // now long along y
  EXPECT_FALSE(fish.hitTest(c.x + half * 0.65f, c.y, &out));
  EXPECT_TRUE(fish.hitTest(c.x, c.y + half * 0.65f, &out));
  fish.showDead();
  EXPECT_FALSE(fish.hitTest(c.x, c.y, &out));  // a dying fish is never hit
}

TEST_F(FishTrack, AFishThatEndsItsTrackWhileDyingStaysDyingItsTwoSeconds) {
  Fish::Fish fish;
  // At speed 100 the two units of fade take 0.02 s, less than one frame of the run below. The
  // track therefore ends while the fish is dying, and the end of the track must not cut the two
  // seconds short.
  ASSERT_TRUE(fish.init(parent, 8, 3, 0, 10, 3, 0, 100, 0, 0, 0, 0));
  fish.update(0.001f);
  fish.showDead();
  EXPECT_NEAR(Run(fish, 5, 0.1), 2.0, 0.1 + 1e-6);
}

}  // namespace
