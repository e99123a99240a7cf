/*
 * Provides colour constants, 2D affine transform arithmetic and short text forms of points, sizes
 * and rectangles. The transform methods return new values and leave their operands alone.
 */
#include "engine/Types.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);

// With t1 moving by (10,0) and this scaling by 2, tx becomes 2 * 10 = 20: the earlier move is
// scaled too. Swapping the operands would give 10.
AffineTransform AffineTransform::concatAfter(const AffineTransform& t1) const {
  // Result applies t1 first, then this.
  const AffineTransform& t2 = *this;
  AffineTransform r;
  r.a = t2.a * t1.a + t2.c * t1.b;
  r.b = t2.b * t1.a + t2.d * t1.b;
  r.c = t2.a * t1.c + t2.c * t1.d;
  r.d = t2.b * t1.c + t2.d * t1.d;
  r.tx = t2.a * t1.tx + t2.c * t1.ty + t2.tx;
  r.ty = t2.b * t1.tx + t2.d * t1.ty + t2.ty;
  return r;
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  AffineTransform r;
  if (det == 0) {
    // A node scaled to zero has no inverse; map everything to its origin
    // rather than producing infinities.
    r.a = r.b = r.c = r.d = 0;
    r.tx = r.ty = 0;
    return r;
  }
  // Scale 2 with tx = 10 gives det = 4, a = 0.5 and tx = -5, so x = 10 maps back to 0.
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

Rect AffineTransform::applyRect(const Rect& rect) const {
  float minX = rect.getMinX(), maxX = rect.getMaxX();
  float minY = rect.getMinY(), maxY = rect.getMaxY();
  // Under rotation or a negative scale any corner can become an extreme, so all four are mapped
  // and the result is their axis-aligned bounding box.
  Point p[4] = {apply({minX, minY}), apply({maxX, minY}), apply({minX, maxY}), apply({maxX, maxY})};
  float lx = p[0].x, hx = p[0].x, ly = p[0].y, hy = p[0].y;
  for (const Point& q : p) {
    lx = std::min(lx, q.x);
    hx = std::max(hx, q.x);
    ly = std::min(ly, q.y);
    hy = std::max(hy, q.y);
  }
  return Rect(lx, ly, hx - lx, hy - ly);
}

namespace {
std::string num(float v) {
  char buf[32];
  float r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(r));
  // Two decimals are printed, then trimmed: "1.50" becomes "1.5" and "2.00" becomes "2". The point
  // stops the trimming, so "100.00" keeps its own zeros.
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

std::string toString(const Point& p) { return "(" + num(p.x) + "," + num(p.y) + ")"; }
std::string toString(const Size& s) { return "(" + num(s.width) + "," + num(s.height) + ")"; }
std::string toString(const Rect& r) {
  return "(" + num(r.origin.x) + "," + num(r.origin.y) + "," + num(r.size.width) + "," + num(r.size.height) +
         ")";
}

}  // namespace engine
