/*
 * Builds two endless particle emitters whose look is set wholly in code. A factory allocates the
 * system and calls its init override, which runs the quad system's own init first, then the shared
 * settings, then the numbers that make the two differ.
 */
#include "FireParticle.h"
#include "engine/Color4F.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace {

constexpr char kTexture[] = "fire.png";

template <class T>
T* CreateSystem(unsigned int numberOfParticles) {
  T* system = new T();
  if (system->initWithTotalParticles(numberOfParticles)) {
    // The caller gets an autoreleased object and must add it to a parent or retain it; a system
    // whose init fails is deleted here and never leaves the function.
    system->autorelease();
    return system;
  }
  delete system;
  return nullptr;
}

// The settings both systems share: gravity mode, endless, size kept, and the
// fire texture when it loads.
void SetCommon(engine::ParticleSystem* system) {
  system->setDuration(engine::ParticleSystem::DURATION_INFINITY);
  system->setEmitterMode(engine::ParticleSystem::Mode::GRAVITY);
  system->setEndSize(engine::ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  system->setEndColorVar(engine::Color4F(0, 0, 0, 0));
  // Without the picture the system stays untextured, and init still succeeds.
  if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kTexture)) {
    system->setTexture(texture);
    system->setTextureFile(kTexture);
  }
}

}  // namespace

FireParticle1* FireParticle1::create() { return CreateSystem<FireParticle1>(kDefaultParticles); }

FireParticle1* FireParticle1::createWithTotalParticles(unsigned int numberOfParticles) {
  return CreateSystem<FireParticle1>(numberOfParticles);
}

bool FireParticle1::initWithTotalParticles(unsigned int numberOfParticles) {
  if (!engine::ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  SetCommon(this);
  // Gravity does nearly all the moving: over a life of 0.6 s it lifts a particle by about 200 x
  // 0.6 x 0.6 / 2 = 36, while a speed of 1 adds less than 1.
  setGravity(engine::Point(0, 200));
  setSpeed(1);
  setSpeedVar(0.3f);
  setRadialAccel(0);
  setRadialAccelVar(0);
  setTangentialAccel(0);
  setTangentialAccelVar(0);
  setAngle(90);
  setAngleVar(360);
  setPosition(engine::Point(win.width / 2, win.height / 2));
  setPosVar(engine::Point(0, 0));
  setLife(0.6f);
  setLifeVar(0.3f);
  setStartSize(60);
  setStartSizeVar(10);
  setStartColor(engine::Color4F(0.5f, 0.2f, 0.5f, 1));
  setStartColorVar(engine::Color4F(0, 0, 0.2f, 0.1f));
  setEndColor(engine::Color4F(0, 0, 0, 1));
  // Total divided by mean life keeps the system about full: 30 particles give 50 a second, and 50
  // x 0.6 s is 30 alive.
  setEmissionRate(getTotalParticles() / 0.6f);
  setBlendAdditive(true);
  return true;
}

FireParticle2* FireParticle2::create() { return CreateSystem<FireParticle2>(kDefaultParticles); }

FireParticle2* FireParticle2::createWithTotalParticles(unsigned int numberOfParticles) {
  return CreateSystem<FireParticle2>(numberOfParticles);
}

bool FireParticle2::initWithTotalParticles(unsigned int numberOfParticles) {
  if (!engine::ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  SetCommon(this);
  setGravity(engine::Point(0, 10));
  setSpeed(13);
  setSpeedVar(3);
  setRadialAccel(0);
  setRadialAccelVar(1);
  setTangentialAccel(0);
  setTangentialAccelVar(1);
  setAngle(90);
  setAngleVar(5);
  setPosition(engine::Point(win.width / 2, win.height));
  setPosVar(engine::Point(20, 0));
  setLife(4.5f);
  setLifeVar(0);
  setStartSize(5);
  setStartSizeVar(1);
  setStartColor(engine::Color4F(1, 1, 1, 0.1f));
  setStartColorVar(engine::Color4F(0, 0, 0, 0));
  setEndColor(engine::Color4F(1, 1, 1, 0.6f));
  // At 15 a second and 4.5 s of life about 68 particles are alive, far below the default total of
  // 1000.
  setEmissionRate(15);
  setBlendAdditive(false);
  return true;
}
