/*
 * Divides a picture into nine pieces so that it can be resized with borders of constant thickness.
 * The create functions lead through the file or frame initialisers to initWithTexture, which
 * records the source and its size. Cap insets are measured in the original picture, and layout
 * combines them with the current content size to fill pieces_. A change of insets or content size
 * runs layout again, so the pieces follow both.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
  return createWith<Scale9Sprite>(static_cast<bool (Scale9Sprite::*)()>(&Scale9Sprite::init));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect(), Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
  return create(file, rect, Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  return createWith<Scale9Sprite>(&Scale9Sprite::initWithFile, file, rect, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
  return create(file, Rect(), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createWithSpriteFrame(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return createWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrame, frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrameName(name, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  return createWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrameName, name, capInsets);
}

// Gives back the texture reference taken by assignRetained in initWithTexture.
Scale9Sprite::~Scale9Sprite() { safeRelease(texture_); }

bool Scale9Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Point(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) return false;
  Rect r = rect;
  // A rectangle without a positive width and height selects the whole texture; the shorter create
  // overloads pass an empty one for this.
  if (r.size.width <= 0 || r.size.height <= 0) r = Rect(Point(), texture->getContentSize());
  return initWithTexture(texture, r, capInsets, file);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (frame == nullptr || frame->getTexture() == nullptr) return false;
  // A frame without a name is recorded under its texture's path, so the source text still tells
  // where the picture came from.
  return initWithTexture(frame->getTexture(), frame->getRect(), capInsets,
                         frame->getName().empty() ? frame->getTexture()->getPath() : frame->getName());
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name), capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets,
                                   const std::string& source) {
  if (!init()) return false;
  assignRetained(texture_, texture);
  source_ = source;
  sourceRect_ = rect;
  // originalSize_ must be set before setCapInsets, which both derives the default thirds from it
  // and clamps against it.
  originalSize_ = rect.size;
  preferredSize_ = originalSize_;
  setCapInsets(capInsets);
  setContentSize(originalSize_);
  return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  const float w = originalSize_.width, h = originalSize_.height;
  if (capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin.x == 0 &&
      capInsets.origin.y == 0) {
    // An empty rectangle at the origin asks for equal thirds: a 90 by 60 picture gets a centre at
    // 30,20 that is 30 wide and 20 high.
    capInsets_ = Rect(w / 3, h / 3, w / 3, h / 3);
  } else {
    // Keep the centre inside the picture.
    float x = std::max(0.0f, std::min(w, capInsets.origin.x));
    float y = std::max(0.0f, std::min(h, capInsets.origin.y));
    capInsets_ = Rect(x, y, std::max(0.0f, std::min(w - x, capInsets.size.width)),
                      std::max(0.0f, std::min(h - y, capInsets.size.height)));
  }
  layout();
}

void Scale9Sprite::setInsetLeft(float v) {
  // The right inset is read before the change and kept, so the centre takes up the difference.
  // With width 90 and right inset 30, a left inset of 10 leaves a centre 50 wide.
  float right = getInsetRight();
  setCapInsets(Rect(v, capInsets_.origin.y, originalSize_.width - v - right, capInsets_.size.height));
}

void Scale9Sprite::setInsetRight(float v) {
  setCapInsets(Rect(capInsets_.origin.x, capInsets_.origin.y, originalSize_.width - capInsets_.origin.x - v,
                    capInsets_.size.height));
}

void Scale9Sprite::setInsetTop(float v) {
  float bottom = getInsetBottom();
  setCapInsets(Rect(capInsets_.origin.x, v, capInsets_.size.width, originalSize_.height - v - bottom));
}

void Scale9Sprite::setInsetBottom(float v) {
  setCapInsets(Rect(capInsets_.origin.x, capInsets_.origin.y, capInsets_.size.width,
                    originalSize_.height - capInsets_.origin.y - v));
}

void Scale9Sprite::setContentSize(const Size& size) {
  // The base size has to be stored first, because layout reads it back through getContentSize.
  Node::setContentSize(size);
  preferredSize_ = size;
  layout();
}

void Scale9Sprite::layout() {
  const float left = capInsets_.origin.x;
  // The borders come from the original picture and keep their size; only the centre spans below
  // depend on the content size. If the content is smaller than the two borders together, the span
  // is zero and not negative.
  const float right = std::max(0.0f, originalSize_.width - capInsets_.getMaxX());
  const float top = capInsets_.origin.y;
  const float bottom = std::max(0.0f, originalSize_.height - capInsets_.getMaxY());
  const Size& s = getContentSize();
  const float spanW = std::max(0.0f, s.width - left - right);
  const float spanH = std::max(0.0f, s.height - top - bottom);
  // Insets count y from the top of the picture while the pieces count it from the bottom, so row 0
  // is the bottom border. For a 90 by 60 picture in thirds, stretched to 200 by 100, the columns
  // start at 0, 30 and 170, and the centre piece, index 4, is 140 by 60 at 30,20.
  const float xs[3] = {0, left, left + spanW};
  const float ws[3] = {left, spanW, right};
  const float ys[3] = {0, bottom, bottom + spanH};
  const float hs[3] = {bottom, spanH, top};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      pieces_[static_cast<size_t>(row * 3 + col)] = Rect(xs[col], ys[row], ws[col], hs[row]);
    }
  }
}

void Scale9Sprite::describeExtra(std::string& out) const {
  char buf[160];
  // A long source path is cut off at the buffer's end, and the insets after it are then lost from
  // the text.
  std::snprintf(buf, sizeof(buf), " source=%s insets=%g,%g,%g,%g", source_.c_str(), capInsets_.origin.x,
                capInsets_.origin.y, capInsets_.size.width, capInsets_.size.height);
  out += buf;
}

}  // namespace engine
