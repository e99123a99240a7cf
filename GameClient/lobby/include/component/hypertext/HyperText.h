// CHyperText: colour markup drawn as a row of labels, one per run, side by
// side from x = 0, each anchored at its lower left; its content size is the
// row's width by the tallest label's height. The font size defaults to 24;
// the banner passes its own scaled size so that markup runs scale like its
// plain texts.
#pragma once

#include "component/hypertext/HyperSerializer.h"
#include "engine/Node.h"

class CHyperText : public engine::NodeRGBA {
 public:
  static constexpr float kFontSize = 24;

  static CHyperText* create(const char* text, int length, float fontSize = kFontSize);
  static CHyperText* create(const CHyperSerializer& serializer, float fontSize = kFontSize);

  using engine::NodeRGBA::init;
  virtual bool init(const CHyperSerializer& serializer, float fontSize);
};
