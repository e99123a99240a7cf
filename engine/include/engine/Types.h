// Value types of the engine: points, sizes, rectangles, colours and 2D affine
// transforms. Coordinates are design units with the origin at the lower-left
// corner of the window and y growing upwards.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// The headless engine draws nothing, but callers pass texture parameters by
// their usual GL names; define them when no GL header did.
#ifndef GL_NEAREST
#define GL_NEAREST 0x2600
#endif
#ifndef GL_LINEAR
#define GL_LINEAR 0x2601
#endif
#ifndef GL_REPEAT
#define GL_REPEAT 0x2901
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_MIRRORED_REPEAT
#define GL_MIRRORED_REPEAT 0x8370
#endif
#ifndef GL_ONE
#define GL_ONE 1
#endif
#ifndef GL_ZERO
#define GL_ZERO 0
#endif
#ifndef GL_SRC_ALPHA
#define GL_SRC_ALPHA 0x0302
#endif
#ifndef GL_ONE_MINUS_SRC_ALPHA
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#endif

namespace engine {

// A position or a vector, as Vec2 names the same type. The default is (0,0).
struct Point {
  float x = 0;
  float y = 0;
  constexpr Point() = default;
  constexpr Point(float px, float py) : x(px), y(py) {}
  Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  Point operator-() const { return {-x, -y}; }
  Point operator*(float f) const { return {x * f, y * f}; }
  Point operator/(float f) const { return {x / f, y / f}; }
  Point& operator+=(const Point& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Point& operator-=(const Point& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares floats exactly, so two positions that should match can differ by rounding, and a
  // point holding NaN does not even equal itself. Use fuzzyEquals for computed positions.
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Point& o) const { return !(*this == o); }
  bool equals(const Point& o) const { return *this == o; }
  // Equal within a tolerance: positions reached by actions are sums of floats.
  bool fuzzyEquals(const Point& o, float tolerance) const {
    // Each axis is tested on its own, with the limit included: (0,0) and (3,3) match at tolerance
    // 3 although they lie about 4.24 apart.
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
  }
  float getLength() const { return std::sqrt(x * x + y * y); }
  float getDistance(const Point& o) const { return (*this - o).getLength(); }
};
using Vec2 = Point;

inline Point ccp(float x, float y) { return Point(x, y); }

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  Size operator*(float f) const { return {width * f, height * f}; }
  Size operator/(float f) const { return {width / f, height / f}; }
  Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  // Nothing clamps the result: 10x10 minus 20x5 gives -10x5.
  Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  bool equals(const Size& o) const { return *this == o; }
};

struct Rect {
  Point origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}
  float getMinX() const { return origin.x; }
  // The far edges are computed from origin and size and assume a size that is not negative. With a
  // negative width the maximum lies left of the minimum and containsPoint is false for every
  // point.
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height / 2; }
  // Inclusive on all four edges, as hit tests of buttons expect.
  bool containsPoint(const Point& p) const {
    // Since both ends count, a rectangle of size zero still contains its origin, and two
    // rectangles sharing an edge both contain the points on it.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool intersectsRect(const Rect& r) const {
    // Rules out the four ways of lying apart. The comparisons are strict, so touching counts as
    // intersecting: x from 0 to 10 and x from 10 to 15 meet, because 10 < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
  bool equals(const Rect& o) const { return *this == o; }
};

// Defaults to white, unlike Color4B, whose default is all zero and so fully transparent.
struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
  // Only declared here, because the type is still incomplete inside its own body; each constant
  // needs one definition in a source file.
  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B YELLOW;
  static const Color3B GRAY;
};

struct Color4B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Arguments narrow to eight bits without clamping, so ccc3(256, 0, 0) gives a red of 0. Clamp
// computed channels before the call.
inline Color3B ccc3(uint8_t r, uint8_t g, uint8_t b) { return Color3B(r, g, b); }
inline Color4B ccc4(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return Color4B(r, g, b, a); }

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
  // The defaults form the identity. (a,b) is where the unit x vector lands and (c,d) where the
  // unit y vector lands.
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;
  static AffineTransform identity() { return AffineTransform(); }
  // With a = d = 2, b = c = 0 and a shift of (10,0), the point (3,4) becomes (16,8).
  Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty, since moving something does not change its size. A rotation can turn a
  // side negative: a quarter turn (a=0, b=1, c=-1, d=0) makes 3x4 into -4x3. Use applyRect for an
  // extent.
  Size applySize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
  // this applied after `first`: result(p) = this(first(p)).
  AffineTransform concatAfter(const AffineTransform& first) const;
  // An inverse exists only while a*d - b*c is not zero; a scale of 0 on either axis makes it zero.
  AffineTransform invert() const;
  Rect applyRect(const Rect& r) const;  // bounding box of the transformed rectangle
};

struct BlendFunc {
  // These defaults add the source as it is and keep 1 - alpha of the destination, which suits
  // colours already multiplied by their alpha.
  unsigned src = GL_ONE;
  unsigned dst = GL_ONE_MINUS_SRC_ALPHA;
};

// Minification, magnification, horizontal and vertical wrap, by GL name.
struct TexParams {
  unsigned minFilter = GL_LINEAR;
  unsigned magFilter = GL_LINEAR;
  unsigned wrapS = GL_CLAMP_TO_EDGE;
  unsigned wrapT = GL_CLAMP_TO_EDGE;
  bool operator==(const TexParams& o) const {
    return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
  }
};

// Horizontal and vertical text alignment of labels.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

constexpr int kInvalidTag = -1;

std::string toString(const Point& p);
std::string toString(const Size& s);
std::string toString(const Rect& r);

}  // namespace engine
