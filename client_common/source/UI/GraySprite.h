// CGraySprite: a sprite drawn in shades of gray (the default look of a
// disabled button). Only its shader program differs from a plain sprite: the
// fragment shader outputs (grey, grey, grey, texture alpha) with
// grey = 0.299 R + 0.587 G + 0.114 B and ignores the vertex colour, so the
// sprite's own colour and opacity do not change what is drawn.
#pragma once

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Types.h"

class CGraySprite : public engine::Sprite {
 public:
  static CGraySprite* create(const char* file);
  static CGraySprite* createWithSpriteFrameName(const char* frameName);

  using engine::Sprite::initWithTexture;
  bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
  void initProgram();

  static const char* const kGrayFragmentShader;
};
