#pragma once
// Particle systems, headless: every parameter is recorded, and emission is
// simulated exactly enough to answer what callers rely on: how many particles
// live, whether the emitter is still active, and when the system is finished.
//
// Each frame (the system's per-frame update, running while it is on the
// stage): an active emitter accumulates dt and emits one particle per
// 1 / emissionRate seconds while fewer than totalParticles live; each particle
// lives life + lifeVar * r seconds (r in [-1, 1] from the system's own seeded
// generator, so runs repeat exactly). Once duration seconds have passed (never
// for DURATION_INFINITY) the emitter stops; when it has stopped and the last
// particle has died, a system with auto-remove removes itself from its parent
// (it stays alive until the end of the frame).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Color4F.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  enum class Mode { GRAVITY = 0, RADIUS = 1 };
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float DURATION_INFINITY = -1;
  static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
  static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

  // From a particle description (property list) file; null when it cannot
  // be read (in lenient mode: a system of no particles).
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithTotalParticles(unsigned int numberOfParticles);
  ~ParticleSystem() override;

  bool init() override;
  virtual bool initWithTotalParticles(unsigned int numberOfParticles);
  virtual bool initWithFile(const std::string& plistFile);
  // Keys as the particle designer writes them (maxParticles, duration,
  // emitterType, gravityx, speed, particleLifespan, startColorRed, ...).
  virtual bool initWithDictionary(const std::map<std::string, std::string>& dict, const std::string& dirname);

  void stopSystem();
  void resetSystem();
  bool isActive() const { return active_; }
  bool isFull() const { return particleCount() >= totalParticles_; }
  unsigned int getParticleCount() const { return particleCount(); }
  unsigned long getEmittedCount() const { return emitted_; }
  float getElapsed() const { return elapsed_; }
  void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  void setRandomSeed(uint32_t seed) { random_ = seed != 0 ? seed : 1; }

  // --- Parameters ---
  unsigned int getTotalParticles() const { return totalParticles_; }
  virtual void setTotalParticles(unsigned int n);
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  Mode getEmitterMode() const { return mode_; }
  void setEmitterMode(Mode m) { mode_ = m; }
  PositionType getPositionType() const { return positionType_; }
  void setPositionType(PositionType t) { positionType_ = t; }
  const Point& getSourcePosition() const { return sourcePosition_; }
  void setSourcePosition(const Point& p) { sourcePosition_ = p; }
  const Point& getPosVar() const { return posVar_; }
  void setPosVar(const Point& p) { posVar_ = p; }
  float getLife() const { return life_; }
  void setLife(float v) { life_ = v; }
  float getLifeVar() const { return lifeVar_; }
  void setLifeVar(float v) { lifeVar_ = v; }
  float getAngle() const { return angle_; }
  void setAngle(float v) { angle_ = v; }
  float getAngleVar() const { return angleVar_; }
  void setAngleVar(float v) { angleVar_ = v; }
  float getStartSize() const { return startSize_; }
  void setStartSize(float v) { startSize_ = v; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  float getEndSize() const { return endSize_; }
  void setEndSize(float v) { endSize_ = v; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  float getStartSpin() const { return startSpin_; }
  void setStartSpin(float v) { startSpin_ = v; }
  float getStartSpinVar() const { return startSpinVar_; }
  void setStartSpinVar(float v) { startSpinVar_ = v; }
  float getEndSpin() const { return endSpin_; }
  void setEndSpin(float v) { endSpin_ = v; }
  float getEndSpinVar() const { return endSpinVar_; }
  void setEndSpinVar(float v) { endSpinVar_ = v; }
  const Color4F& getStartColor() const { return startColor_; }
  void setStartColor(const Color4F& c) { startColor_ = c; }
  const Color4F& getStartColorVar() const { return startColorVar_; }
  void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
  const Color4F& getEndColor() const { return endColor_; }
  void setEndColor(const Color4F& c) { endColor_ = c; }
  const Color4F& getEndColorVar() const { return endColorVar_; }
  void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float v) { emissionRate_ = v; }
  bool isBlendAdditive() const { return blendAdditive_; }
  void setBlendAdditive(bool v);
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }

  // Gravity mode.
  const Point& getGravity() const { return gravity_; }
  void setGravity(const Point& g) { gravity_ = g; }
  float getSpeed() const { return speed_; }
  void setSpeed(float v) { speed_ = v; }
  float getSpeedVar() const { return speedVar_; }
  void setSpeedVar(float v) { speedVar_ = v; }
  float getTangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccel(float v) { tangentialAccel_ = v; }
  float getTangentialAccelVar() const { return tangentialAccelVar_; }
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccel(float v) { radialAccel_ = v; }
  float getRadialAccelVar() const { return radialAccelVar_; }
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }
  bool getRotationIsDir() const { return rotationIsDir_; }
  void setRotationIsDir(bool v) { rotationIsDir_ = v; }

  // Radius mode.
  float getStartRadius() const { return startRadius_; }
  void setStartRadius(float v) { startRadius_ = v; }
  float getStartRadiusVar() const { return startRadiusVar_; }
  void setStartRadiusVar(float v) { startRadiusVar_ = v; }
  float getEndRadius() const { return endRadius_; }
  void setEndRadius(float v) { endRadius_ = v; }
  float getEndRadiusVar() const { return endRadiusVar_; }
  void setEndRadiusVar(float v) { endRadiusVar_ = v; }
  float getRotatePerSecond() const { return rotatePerSecond_; }
  void setRotatePerSecond(float v) { rotatePerSecond_ = v; }
  float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
  void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }

  // The texture is retained; the file name is what the description or the
  // caller named, kept for inspection.
  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* texture);
  const std::string& getTextureFile() const { return textureFile_; }
  void setTextureFile(const std::string& file) { textureFile_ = file; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  const char* typeName() const override { return "ParticleSystem"; }
  void describeExtra(std::string& out) const override;

 protected:
  unsigned int particleCount() const { return static_cast<unsigned int>(lives_.size()); }
  float random11();  // uniform in [-1, 1]

  std::vector<float> lives_;  // seconds left of each living particle
  unsigned long emitted_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool autoRemoveOnFinish_ = false;
  uint32_t random_ = 1;

  unsigned int totalParticles_ = 0;
  float duration_ = DURATION_INFINITY;
  Mode mode_ = Mode::GRAVITY;
  PositionType positionType_ = PositionType::FREE;
  Point sourcePosition_;
  Point posVar_;
  float life_ = 0, lifeVar_ = 0;
  float angle_ = 0, angleVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  Color4F startColor_, startColorVar_, endColor_, endColorVar_;
  float emissionRate_ = 0;
  bool blendAdditive_ = false;
  BlendFunc blendFunc_;
  Point gravity_;
  float speed_ = 0, speedVar_ = 0;
  float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float radialAccel_ = 0, radialAccelVar_ = 0;
  bool rotationIsDir_ = false;
  float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
  float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
  Texture2D* texture_ = nullptr;
  std::string textureFile_;
};

// The quad-drawn system the games derive from; headless it differs only by name.
class ParticleSystemQuad : public ParticleSystem {
 public:
  static ParticleSystemQuad* create();
  static ParticleSystemQuad* create(const std::string& plistFile);
  static ParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);
  const char* typeName() const override { return "ParticleSystemQuad"; }
};

}  // namespace engine
