/*
 * Keeps an RGBA pixel buffer in memory beside a child sprite, and saves that buffer as an image
 * file. Between begin() and end(), render() draws nothing into the buffer; it records the root
 * nodes and counts the visible ones. clear() is what fills the pixels, and saveToFile() encodes
 * them under the writable path.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {
namespace {
// An invisible node hides its whole subtree, so visible children below it are not counted. The
// node itself counts as one.
unsigned int countVisible(const Node* node) {
  if (node == nullptr || !node->isVisible()) return 0;
  unsigned int n = 1;
  for (const Node* child : node->getChildren()) n += countVisible(child);
  return n;
}

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::max(0.0f, std::min(1.0f, v)) * 255.0f + 0.5f); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  return create(width, height, PixelFormat::RGBA8888, 0);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
  return create(width, height, format, 0);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format,
                                     unsigned int depthStencilFormat) {
  return createWith<RenderTexture>(&RenderTexture::initWithWidthAndHeight, width, height, format,
                                   depthStencilFormat);
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format,
                                           unsigned int depthStencil) {
  if (!Node::init()) return false;
  if (width <= 0 || height <= 0) {
    log("RenderTexture: refused size %dx%d", width, height);
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  depthStencil_ = depthStencil;
  // Four bytes per pixel whatever the format, as clear() and the encoders expect; format_ matters
  // only for keeping alpha on save.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  Image* image = Image::create();
  if (image == nullptr || !image->initWithSize(width, height)) return false;
  Texture2D* texture = new Texture2D();
  texture->initWithImage(image);
  sprite_ = Sprite::createWithTexture(texture);
  // Drops the reference from new; the texture pointer is not used past this point.
  texture->release();
  if (sprite_ == nullptr) return false;
  sprite_->setFlipY(true);  // GL pictures come out upside down
  addChild(sprite_);
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  return true;
}

// A nested call is logged but still starts afresh, losing the recorded roots and count. The pixels
// stay as they were.
void RenderTexture::begin() {
  if (rendering_) log("RenderTexture::begin: already rendering");
  rendering_ = true;
  renderedRoots_.clear();
  renderedNodes_ = 0;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

// The extra value is accepted and ignored; only the colour is cleared.
void RenderTexture::beginWithClear(float r, float g, float b, float a, float) { beginWithClear(r, g, b, a); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) {
  beginWithClear(r, g, b, a);
}

void RenderTexture::render(Node* node) {
  if (!rendering_) {
    log("RenderTexture::render outside begin/end");
    return;
  }
  if (node == nullptr) return;
  renderedRoots_.push_back(node);
  // A node rendered twice is counted twice.
  renderedNodes_ += countVisible(node);
}

void RenderTexture::end() {
  if (!rendering_) log("RenderTexture::end without begin");
  rendering_ = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
  const uint8_t px[4] = {channel(r), channel(g), channel(b), channel(a)};
  for (size_t i = 0; i < pixels_.size(); i += 4)
    std::copy(px, px + 4, pixels_.begin() + static_cast<long>(i));
}

bool RenderTexture::saveToFile(const std::string& fileName) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The lowered copy serves this test alone, so "Shot.PNG" is saved as PNG under its original
  // spelling. Any other ending, or none, means JPEG.
  const bool png = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
  return saveToFile(fileName, png ? ImageFormat::PNG : ImageFormat::JPEG);
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
  const std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
  if (!saveImageFile(path, format, pixels_, width_, height_, format_ == PixelFormat::RGBA8888)) {
    log("RenderTexture::saveToFile: cannot write \"%s\"", path.c_str());
    return false;
  }
  // Set only on success, so a failed save leaves the previous path in place.
  lastSaved_ = path;
  return true;
}

void RenderTexture::describeExtra(std::string& out) const {
  char buf[96];
  std::snprintf(buf, sizeof(buf), " pixels=%dx%d rendered=%u", width_, height_, renderedNodes_);
  out += buf;
}

}  // namespace engine
