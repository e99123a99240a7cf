/*
 * Simulates a particle emitter by lifetimes alone: each live particle is one remaining time in
 * lives_, with no position or colour tracked per particle. A property list is flattened to a
 * key/text map, range-checked and copied into the emitter's settings, from which the emission rate
 * is derived. While the node is entered, update() first emits into the free part of the pool, then
 * ages the particles and drops the dead ones. A finished system can take itself out of its parent
 * once it is stopped and empty.
 */
#include "engine/ParticleSystem.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "ExtManifest.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"

namespace engine {
namespace {

// The flat top-level dictionary of an XML property list: key -> text of the
// value (numbers and strings as written, true/false as "1"/"0").
bool readPlistDict(const std::string& text, std::map<std::string, std::string>* dict) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
  const tinyxml2::XMLElement* d =
      root != nullptr ? root->FirstChildElement("dict") : doc.FirstChildElement("dict");
  if (d == nullptr) return false;
  for (const tinyxml2::XMLElement* k = d->FirstChildElement("key"); k != nullptr;
       k = k->NextSiblingElement("key")) {
    // The element right after a key is its value. A key at the very end has none and stops the
    // loop; a repeated key keeps its last value. An element without leading text, such as a nested
    // dictionary, is stored as an empty string.
    const tinyxml2::XMLElement* v = k->NextSiblingElement();
    if (v == nullptr) break;
    std::string name = v->Name();
    std::string value;
    if (name == "true")
      value = "1";
    else if (name == "false")
      value = "0";
    else if (v->GetText() != nullptr)
      value = v->GetText();
    (*dict)[k->GetText() != nullptr ? k->GetText() : ""] = value;
  }
  return true;
}

// A missing or empty entry gives the fallback, but text that is no number gives 0, since strtof()
// converts nothing.
float num(const std::map<std::string, std::string>& d, const char* key, float fallback = 0) {
  auto it = d.find(key);
  if (it == d.end() || it->second.empty()) return fallback;
  return std::strtof(it->second.c_str(), nullptr);
}

// Far above any designer's file, far below a pool that exhausts memory.
constexpr float kMaxTotalParticles = 100000;

// GL blend factors are small enums (at most 0x8004); anything else is damage.
bool isBlendFactor(float v) { return v >= 0 && v <= 0xFFFF; }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createWith<ParticleSystem>(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int n) {
  return createWith<ParticleSystem>(&ParticleSystem::initWithTotalParticles, n);
}

ParticleSystemQuad* ParticleSystemQuad::create() {
  return createWith<ParticleSystemQuad>(
      static_cast<bool (ParticleSystemQuad::*)()>(&ParticleSystemQuad::init));
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return createWith<ParticleSystemQuad>(&ParticleSystemQuad::initWithFile, plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned int n) {
  return createWith<ParticleSystemQuad>(&ParticleSystemQuad::initWithTotalParticles, n);
}

ParticleSystem::~ParticleSystem() { safeRelease(texture_); }

bool ParticleSystem::init() { return initWithTotalParticles(150); }

// Puts the pool, duration, mode and blending back to defaults, so loaders must call it before they
// assign their own values. The reserve allocates for the full pool at once.
bool ParticleSystem::initWithTotalParticles(unsigned int n) {
  if (!Node::init()) return false;
  totalParticles_ = n;
  lives_.clear();
  lives_.reserve(n);
  active_ = true;
  duration_ = DURATION_INFINITY;
  mode_ = Mode::GRAVITY;
  positionType_ = PositionType::FREE;
  blendFunc_ = BlendFunc();
  autoRemoveOnFinish_ = false;
  return true;
}

// An unreadable file and a malformed one are treated differently: the first can still succeed in a
// lenient run, the second fails in both modes.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
  std::string text;
  if (!ext::readResourceFile(plistFile, &text)) {
    log("ParticleSystem: cannot read \"%s\"", plistFile.c_str());
    // Lenient runs go on with a system that emits nothing.
    return !Resources::getInstance()->isStrict() && initWithTotalParticles(0);
  }
  std::map<std::string, std::string> dict;
  if (!readPlistDict(text, &dict)) {
    log("ParticleSystem: \"%s\" is not a property list", plistFile.c_str());
    return false;
  }
  // The directory keeps its trailing slash so a texture name can be appended directly:
  // "fx/fire.plist" gives "fx/", and a bare file name gives an empty string.
  size_t slash = plistFile.rfind('/');
  return initWithDictionary(dict, slash == std::string::npos ? "" : plistFile.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const std::map<std::string, std::string>& d,
                                        const std::string& dirname) {
  // Checked as reals before any cast: an out-of-range real cast to an integer is
  // undefined, and a huge pool would reserve gigabytes up front.
  float maxParticles = num(d, "maxParticles");
  if (maxParticles < 0) maxParticles = 0;
  // Written as a negated <= so that NaN, which strtof() accepts as text and which fails every
  // ordered comparison, is refused too.
  if (!(maxParticles <= kMaxTotalParticles)) {
    log("ParticleSystem: maxParticles %g is out of range", static_cast<double>(maxParticles));
    return false;
  }
  float blendSrc = num(d, "blendFuncSource", GL_ONE);
  float blendDst = num(d, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA);
  if (!isBlendFactor(blendSrc) || !isBlendFactor(blendDst)) {
    log("ParticleSystem: blend factors %g/%g are out of range", static_cast<double>(blendSrc),
        static_cast<double>(blendDst));
    return false;
  }
  // Runs after the range checks and before the assignments below, because it resets duration_,
  // mode_ and blendFunc_.
  if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles))) return false;
  angle_ = num(d, "angle");
  angleVar_ = num(d, "angleVariance");
  duration_ = num(d, "duration", DURATION_INFINITY);
  blendFunc_.src = static_cast<unsigned>(blendSrc);
  blendFunc_.dst = static_cast<unsigned>(blendDst);
  // The flag follows the loaded factors, so it agrees with what setBlendAdditive(true) would set.
  blendAdditive_ = blendFunc_.src == GL_SRC_ALPHA && blendFunc_.dst == GL_ONE;
  startColor_ = Color4F(num(d, "startColorRed"), num(d, "startColorGreen"), num(d, "startColorBlue"),
                        num(d, "startColorAlpha"));
  startColorVar_ = Color4F(num(d, "startColorVarianceRed"), num(d, "startColorVarianceGreen"),
                           num(d, "startColorVarianceBlue"), num(d, "startColorVarianceAlpha"));
  endColor_ = Color4F(num(d, "finishColorRed"), num(d, "finishColorGreen"), num(d, "finishColorBlue"),
                      num(d, "finishColorAlpha"));
  endColorVar_ = Color4F(num(d, "finishColorVarianceRed"), num(d, "finishColorVarianceGreen"),
                         num(d, "finishColorVarianceBlue"), num(d, "finishColorVarianceAlpha"));
  startSize_ = num(d, "startParticleSize");
  startSizeVar_ = num(d, "startParticleSizeVariance");
  endSize_ = num(d, "finishParticleSize");
  endSizeVar_ = num(d, "finishParticleSizeVariance");
  sourcePosition_ = Point(num(d, "sourcePositionx"), num(d, "sourcePositiony"));
  posVar_ = Point(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
  startSpin_ = num(d, "rotationStart");
  startSpinVar_ = num(d, "rotationStartVariance");
  endSpin_ = num(d, "rotationEnd");
  endSpinVar_ = num(d, "rotationEndVariance");
  // Any emitterType other than exactly 1, a missing one included, means gravity mode.
  mode_ = num(d, "emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
  gravity_ = Point(num(d, "gravityx"), num(d, "gravityy"));
  speed_ = num(d, "speed");
  speedVar_ = num(d, "speedVariance");
  radialAccel_ = num(d, "radialAcceleration");
  radialAccelVar_ = num(d, "radialAccelVariance");
  tangentialAccel_ = num(d, "tangentialAcceleration");
  tangentialAccelVar_ = num(d, "tangentialAccelVariance");
  rotationIsDir_ = num(d, "rotationIsDir") != 0;
  // The start radius comes from the maximum and the end radius from the minimum.
  startRadius_ = num(d, "maxRadius");
  startRadiusVar_ = num(d, "maxRadiusVariance");
  endRadius_ = num(d, "minRadius");
  endRadiusVar_ = num(d, "minRadiusVariance");
  rotatePerSecond_ = num(d, "rotatePerSecond");
  rotatePerSecondVar_ = num(d, "rotatePerSecondVariance");
  // The mean lifespan sets the emission rate below: 100 particles living 2 seconds give 50 per
  // second. A lifespan of zero or less gives rate 0, and update() then emits nothing.
  life_ = num(d, "particleLifespan");
  lifeVar_ = num(d, "particleLifespanVariance");
  // The designer stores no rate: the emitter keeps the pool full over one life.
  emissionRate_ = life_ > 0 ? totalParticles_ / life_ : 0;
  auto tex = d.find("textureFileName");
  if (tex != d.end() && !tex->second.empty()) {
    // A name with a leading slash is taken as it is; others are relative to the property list's
    // directory. Only the path is recorded here, texture_ is left alone.
    textureFile_ = tex->second.find('/') == 0 ? tex->second : dirname + tex->second;
  }
  return true;
}

// Shrinking cuts from the back of lives_, where the newest particles are. The emission rate keeps
// its earlier value.
void ParticleSystem::setTotalParticles(unsigned int n) {
  totalParticles_ = n;
  if (lives_.size() > n) lives_.resize(n);
}

void ParticleSystem::setBlendAdditive(bool v) {
  blendAdditive_ = v;
  if (v) {
    blendFunc_.src = GL_SRC_ALPHA;
    blendFunc_.dst = GL_ONE;
  } else {
    blendFunc_ = BlendFunc();
  }
}

// A file name that is already set, for instance from the property list, is kept.
void ParticleSystem::setTexture(Texture2D* texture) {
  assignRetained(texture_, texture);
  if (texture_ != nullptr && textureFile_.empty()) textureFile_ = texture_->getPath();
}

// Ends emission only: particles already in lives_ go on ageing in update() until they run out.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  lives_.clear();
}

// Returns a value from -1 to 1. The product needs 64 bits before the modulo, and random_ must not
// be 0, since 0 would repeat forever. From a state of 1 the next is 48271, which gives about
// -0.99996.
float ParticleSystem::random11() {
  // Park-Miller minimal standard generator: small, seedable, the same everywhere.
  random_ = static_cast<uint32_t>((static_cast<uint64_t>(random_) * 48271u) % 2147483647u);
  return static_cast<float>(random_) / 2147483647.0f * 2.0f - 1.0f;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  // Guards the division below. Without a positive rate the duration clock stands still as well.
  if (active_ && emissionRate_ > 0) {
    const float rate = 1.0f / emissionRate_;
    // Time is banked only while the pool has room, so a full pool builds up no burst for later. At
    // 50 per second a particle costs 0.02 s: a step of 0.05 s emits two and leaves about 0.01 s.
    if (particleCount() < totalParticles_) emitCounter_ += dt;
    while (particleCount() < totalParticles_ && emitCounter_ > rate) {
      // A large variance can push the life below zero; it is stored as 0 and dropped by the ageing
      // loop in this same call, though emitted_ has counted it.
      float life = life_ + lifeVar_ * random11();
      lives_.push_back(life > 0 ? life : 0);
      ++emitted_;
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    // The infinite marker is ruled out first so it is never compared with elapsed_ as a real
    // duration.
    if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
  }
  // Age every particle, the new ones included (as the emitter does).
  size_t kept = 0;
  // Compacts in place and keeps the order; kept never passes i, so no unread entry is overwritten.
  // With a step of 0.02, lives of 0.5, 0.01 and 0.3 become 0.48 and 0.28.
  for (size_t i = 0; i < lives_.size(); ++i) {
    float left = lives_[i] - dt;
    if (left > 0) lives_[kept++] = left;
  }
  lives_.resize(kept);

  // The stop may have happened earlier in this call, but removal waits until the last particle has
  // died.
  if (!active_ && lives_.empty() && autoRemoveOnFinish_ && getParent() != nullptr) {
    unscheduleUpdate();
    // Alive until the frame ends: the scheduler and the caller still hold us.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
  }
}

void ParticleSystem::describeExtra(std::string& out) const {
  char buf[160];
  std::snprintf(buf, sizeof(buf), " particles=%u/%u active=%d duration=%g rate=%g mode=%s", particleCount(),
                totalParticles_, active_ ? 1 : 0, duration_, emissionRate_,
                mode_ == Mode::GRAVITY ? "gravity" : "radius");
  out += buf;
}

}  // namespace engine
