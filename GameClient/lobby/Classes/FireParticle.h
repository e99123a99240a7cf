// FireParticle1 and FireParticle2: the two particle systems of the mahjong
// category button's decoration (gravity mode, endless). Creation sets every
// parameter; the owner may move the system or change its texture afterwards.
#pragma once

#include "engine/ParticleSystem.h"
#include "engine/extensions.h"

class FireParticle1 : public engine::ParticleSystemQuad {
 public:
  static constexpr unsigned int kDefaultParticles = 150;
  static FireParticle1* create();
  static FireParticle1* createWithTotalParticles(unsigned int numberOfParticles);
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class FireParticle2 : public engine::ParticleSystemQuad {
 public:
  static constexpr unsigned int kDefaultParticles = 1000;
  static FireParticle2* create();
  static FireParticle2* createWithTotalParticles(unsigned int numberOfParticles);
  bool initWithTotalParticles(unsigned int numberOfParticles) override;
};
