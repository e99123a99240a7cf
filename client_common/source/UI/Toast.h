// CToast: a short-lived text or picture on a nine-slice background
// ("common/Toast/bg1.png" to "bg9.png") that removes itself.
//
// Release modes, applied after the delay: 0 stays until its owner removes it,
// 1 vanishes at once, 2 fades out over 0.5 s while rising 50 x screen scale,
// 3 the same while sinking, 4 fades out in place. Setting a mode again
// replaces the pending ending.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class CToast : public engine::Sprite {
 public:
  enum ReleaseMode { Stay = 0, Vanish = 1, FadeRise = 2, FadeSink = 3, FadeInPlace = 4 };

  static CToast* create(const char* text, const engine::Size& size, const engine::Color3B& colour,
                        float fontSize);
  static CToast* create(engine::Sprite* sprite, bool withBackground, const engine::Size& size);

  static CToast* makeText(engine::Node* parent, const char* text, const engine::Size& size,
                          const engine::Point& position, const engine::Color3B& colour, float fontSize,
                          int zOrder, int releaseMode, float delay);
  static CToast* makeSprite(engine::Node* parent, engine::Sprite* sprite, const engine::Size& size,
                            const engine::Point& position, bool withBackground, int zOrder, int releaseMode,
                            float delay);

  virtual bool init(const char* text, const engine::Size& size, const engine::Color3B& colour,
                    float fontSize);
  virtual bool init(engine::Sprite* sprite, bool withBackground, const engine::Size& size);
  virtual void OnRemoveTimer();

  void SetReleaseMode(int mode, float delay);

  const float m_fMoveDistance = 50.0f;
  const float m_fFadeTime = 0.5f;

 private:
  using engine::Sprite::init;
  bool initWithContent(engine::Node* content, bool withBackground, const engine::Size& size);
};
