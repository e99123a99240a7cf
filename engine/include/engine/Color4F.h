#pragma once
// Floating-point colour (each channel 0..1) used by particle systems and draw
// nodes, with conversions from and to the byte colours of the node model.
#include "engine/Types.h"

namespace engine {

struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color4F() = default;
  constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
  explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4F& o) const { return !(*this == o); }
};

inline Color4F ccc4f(float r, float g, float b, float a) { return Color4F(r, g, b, a); }

}  // namespace engine
