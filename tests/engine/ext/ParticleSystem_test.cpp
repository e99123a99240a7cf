/*
 * Runs particle systems configured by setters or by a description, and checks their parameters,
 * particle counts and life cycle. Counts follow from emission rate, particle life and pool size,
 * so the tests advance time past a known limit and look at what is left. Fire varies its values at
 * random, which is why its counts are held to ranges or compared between two systems with the same
 * seed.
 */
#include "engine/ParticleSystem.h"
#include "engine/Log.h"
#include "engine/TestSupport.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace {

using engine::Color4F;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Point;

// A game's own system sets its parameters at initialisation, as the lobby's fire does.
class Fire : public ParticleSystemQuad {
 public:
  static Fire* createWithTotalParticles(unsigned int n) {
    return engine::createWith<Fire>(&Fire::initWithTotalParticles, n);
  }
  bool initWithTotalParticles(unsigned int n) override {
    // Comes first, as getTotalParticles() below needs the pool size set here.
    if (!ParticleSystemQuad::initWithTotalParticles(n)) return false;
    setDuration(DURATION_INFINITY);
    setEmitterMode(Mode::GRAVITY);
    setGravity(Point(0, 200));
    setSpeed(1);
    setSpeedVar(0.3f);
    setAngle(90);
    setAngleVar(360);
    setLife(0.6f);
    // Lives run from 0.3 to 0.9 s, so no particle dies in the first 0.3 s.
    setLifeVar(0.3f);
    setStartSize(60);
    setStartSizeVar(10);
    setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    setStartColor(Color4F(0.5f, 0.2f, 0.5f, 1));
    setStartColorVar(Color4F(0, 0, 0.2f, 0.1f));
    setEndColor(Color4F(0, 0, 0, 1));
    // The rate that fills the pool in one mean life: 30 / 0.6 = 50 a second for 30 particles.
    setEmissionRate(getTotalParticles() / 0.6f);
    setBlendAdditive(true);
    return true;
  }
};

class ParticleSystemTest : public engine::test::EngineTest {};

TEST_F(ParticleSystemTest, ParametersSetInCodeAreRecorded) {
  Fire* f = Fire::createWithTotalParticles(30);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getTotalParticles(), 30u);
  EXPECT_EQ(f->getGravity(), Point(0, 200));
  EXPECT_EQ(f->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  EXPECT_FLOAT_EQ(f->getEmissionRate(), 50);
  EXPECT_TRUE(f->isBlendAdditive());
  EXPECT_EQ(f->getBlendFunc().dst, static_cast<unsigned>(GL_ONE));
  EXPECT_EQ(f->getStartColorVar(), Color4F(0, 0, 0.2f, 0.1f));
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheTotalAndRunsForever) {
  engine::Scene* scene = engine::test::runScene();
  Fire* f = Fire::createWithTotalParticles(30);
  scene->addChild(f);
  advance(0.2);
  // 50 a second: about ten in the first 0.2 s, all still alive (life >= 0.3 s).
  EXPECT_GE(f->getParticleCount(), 8u);
  EXPECT_LE(f->getParticleCount(), 10u);
  // A minute at 50 a second is 3000 particles, so the pool of 30 has to be reused as they die.
  advance(60);
  EXPECT_TRUE(f->isActive());
  EXPECT_LE(f->getParticleCount(), 30u);
  EXPECT_GT(f->getParticleCount(), 0u);
  EXPECT_EQ(f->getParent(), scene);
}

TEST_F(ParticleSystemTest, SystemWithADurationStopsAndRemovesItselfWhenEmpty) {
  engine::Scene* scene = engine::test::runScene();
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(20);
  p->setDuration(1);
  p->setLife(0.5f);
  p->setEmissionRate(20);
  p->setAutoRemoveOnFinish(true);
  scene->addChild(p);
  // Taken while the system is in the scene, so that the lower count at the end shows it was freed.
  const long before = engine::Ref::liveCount();
  advance(0.9);
  EXPECT_TRUE(p->isActive());
  // Now at 1.1 s: particles born just before 1.0 s live until about 1.5 s, so the system is still
  // a child.
  advance(0.2);  // past the duration: no more emission
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  advance(0.6);  // the last particle has died
  // The system may be destroyed by now, so only the scene is asked.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  advance(0.1);  // the pool let it go
  EXPECT_LT(engine::Ref::liveCount(), before);
}

TEST_F(ParticleSystemTest, StoppedSystemWithoutAutoRemoveStays) {
  engine::Scene* scene = engine::test::runScene();
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(10);
  p->setLife(0.2f);
  p->setEmissionRate(10);
  scene->addChild(p);
  advance(0.5);
  // Stopping ends emission only. Particles already out live on for their 0.2 s, and the second
  // that follows lets them all die.
  p->stopSystem();
  advance(1);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(p->getParent(), scene);
  // Without auto-removal the emptied system is still in the scene and can be started again.
  p->resetSystem();
  EXPECT_TRUE(p->isActive());
  advance(0.5);
  EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, DescriptionFileGivesTheParameters) {
  ParticleSystemQuad* p = ParticleSystemQuad::create("engine_ext_test/particle/burst.plist");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTotalParticles(), 40u);
  EXPECT_EQ(p->getDuration(), 0.5f);
  EXPECT_EQ(p->getEmitterMode(), ParticleSystem::Mode::RADIUS);
  EXPECT_EQ(p->getStartRadius(), 100);
  EXPECT_EQ(p->getEndRadius(), 5);
  EXPECT_EQ(p->getRotatePerSecond(), 90);
  // Gravity is recorded although the mode is RADIUS, so the file's values for both modes are kept.
  EXPECT_EQ(p->getGravity(), Point(0, -10));
  EXPECT_FLOAT_EQ(p->getEmissionRate(), 100);  // the pool filled over one life
  EXPECT_EQ(p->getStartColor(), Color4F(1, 0, 0, 0.5f));
  EXPECT_TRUE(p->isBlendAdditive());
  EXPECT_EQ(p->getTextureFile(), "engine_ext_test/particle/spark.png");
}

TEST_F(ParticleSystemTest, MissingDescriptionFileGivesNoSystem) {
  expectMissing("engine_ext_test/particle/none.plist");
  EXPECT_EQ(ParticleSystemQuad::create("engine_ext_test/particle/none.plist"), nullptr);
}

TEST_F(ParticleSystemTest, SameSeedSameRun) {
  engine::Scene* scene = engine::test::runScene();
  Fire* a = Fire::createWithTotalParticles(100);
  Fire* b = Fire::createWithTotalParticles(100);
  // Seeded before the first frame, so that no particle is drawn from another sequence. Both
  // systems then get equal time steps and must agree after each one.
  a->setRandomSeed(7);
  b->setRandomSeed(7);
  scene->addChild(a);
  scene->addChild(b);
  for (int i = 0; i < 30; ++i) {
    advance(1.0 / 30);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount()) << i;
  }
}

}  // namespace

// A damaged file's numbers are checked before any cast to an integer: each case is
// refused with a log line instead of undefined behaviour or a pool of gigabytes.
TEST_F(ParticleSystemTest, OutOfRangeNumbersInAFileAreRefused) {
  // 4e9 would still fit a 32-bit unsigned, so it tests the limit on the pool. nan compares false
  // with every bound, so a plain "greater than" check would miss it, and 1e40 is beyond a float.
  // The blend cases carry a good maxParticles, so that only the blend factor can be refused.
  const std::vector<std::map<std::string, std::string>> cases = {
      {{"maxParticles", "4e9"}},
      {{"maxParticles", "nan"}},
      {{"maxParticles", "1e40"}},
      {{"maxParticles", "10"}, {"blendFuncSource", "-1"}},
      {{"maxParticles", "10"}, {"blendFuncDestination", "1e20"}},
      {{"maxParticles", "10"}, {"blendFuncSource", "nan"}},
  };
  for (const auto& dict : cases) {
    // Map keys are sorted, so begin() is the blend entry where there is one and rbegin() is
    // maxParticles.
    SCOPED_TRACE(dict.begin()->second + " " + dict.rbegin()->first + "=" + dict.rbegin()->second);
    // Otherwise the line logged by the previous case would satisfy the check below.
    engine::LogCapture::clear();
    ParticleSystemQuad* p = ParticleSystemQuad::create();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->initWithDictionary(dict, ""));
    EXPECT_TRUE(engine::LogCapture::contains("out of range"));
  }
  // The opposite case: values in range pass, and a destination factor of 1, which is GL_ONE,
  // counts as additive.
  ParticleSystemQuad* p = ParticleSystemQuad::create();
  ASSERT_TRUE(p->initWithDictionary(
      {{"maxParticles", "300"}, {"blendFuncSource", "770"}, {"blendFuncDestination", "1"}}, ""));
  EXPECT_EQ(p->getTotalParticles(), 300u);
  EXPECT_TRUE(p->isBlendAdditive());
}
