/*
 * Tracks textures by path, size and source, without pixel data. Resources resolves an image path
 * to a size and an origin, and TextureCache turns that into a Texture2D stored under its manifest
 * key, so later requests get the same object. The cache holds one reference on each stored
 * texture, and callers that keep one must retain it. The PNG and JPEG readers find an image's
 * dimensions from its header data without decoding it.
 */
#include "engine/Texture.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

// --- Image ---

namespace {
// Bytes are widened to unsigned before shifting; a plain p[0] << 24 would be done in int and
// overflow for bytes of 0x80 and up.
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool pngSize(const std::string& bytes, int* w, int* h) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (bytes.size() < 24) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (int i = 0; i < 8; ++i)
    if (p[i] != sig[i]) return false;
  if (p[12] != 'I' || p[13] != 'H' || p[14] != 'D' || p[15] != 'R') return false;
  uint32_t width = be32(p + 16), height = be32(p + 20);
  if (width == 0 || height == 0 || width > 65536 || height > 65536) return false;
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

bool jpegSize(const std::string& bytes, int* w, int* h) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  std::size_t i = 2;
  // Walk the marker segments up to a start-of-frame; every length is checked
  // against the end of the data.
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return false;
    unsigned char marker = p[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // These markers stand alone, with no length field after them, so just their two bytes are
    // skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker, so the next segment starts at i + 2
    // + len: a segment at 2 with length 16 leads to 20.
    uint16_t len = be16(p + i + 2);
    if (len < 2 || i + 2 + len > n) return false;
    // 0xC4, 0xC8 and 0xCC lie within the range of the frame headers but are not frame headers, so
    // they are skipped like other segments.
    bool sof = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Seven bytes cover length, precision, height and width; in JPEG the height comes before the
      // width.
      if (len < 7) return false;
      int height = be16(p + i + 5), width = be16(p + i + 7);
      if (width == 0 || height == 0) return false;
      *w = width;
      *h = height;
      return true;
    }
    i += 2 + len;
  }
  return false;
}
}  // namespace

// The outputs are written once a format has matched, so a failure leaves them untouched. Either
// pointer may be null.
bool Image::readImageSize(const std::string& bytes, int* width, int* height) {
  int w = 0, h = 0;
  if (!pngSize(bytes, &w, &h) && !jpegSize(bytes, &w, &h)) return false;
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool Image::initWithImageFile(const std::string& path) {
  Resources::ImageInfo info = Resources::getInstance()->resolveImage(path, "Image::initWithImageFile");
  if (info.source == Resources::Source::Missing) return false;
  width_ = static_cast<int>(info.size.width);
  height_ = static_cast<int>(info.size.height);
  path_ = FileUtils::getInstance()->manifestKey(path);
  source_ = info.source;
  return true;
}

bool Image::initWithSize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  source_ = Resources::Source::Manifest;
  return true;
}

bool Image::saveToFile(const std::string& fullPath, bool) const {
  std::string text = "image " + std::to_string(width_) + "x" + std::to_string(height_) + "\n";
  return FileUtils::getInstance()->writeStringToFile(text, fullPath);
}

// --- Texture2D ---

Texture2D::Texture2D() = default;

bool Texture2D::initWithImage(Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  path_ = image->getPath();
  size_ = Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
  source_ = image->getSource();
  return true;
}

bool Texture2D::initWithSize(const std::string& path, const Size& pixels, Resources::Source source) {
  path_ = path;
  size_ = pixels;
  source_ = source;
  return true;
}

void Texture2D::setAntiAliasTexParameters() {
  params_.minFilter = GL_LINEAR;
  params_.magFilter = GL_LINEAR;
}

void Texture2D::setAliasTexParameters() {
  params_.minFilter = GL_NEAREST;
  params_.magFilter = GL_NEAREST;
}

// --- TextureCache ---

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = new TextureCache();
  return instance;
}

// A missing image is not stored, so the next request for it is resolved again.
Texture2D* TextureCache::addImage(const std::string& path) {
  std::string key = FileUtils::getInstance()->manifestKey(path);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  Resources::ImageInfo info = Resources::getInstance()->resolveImage(path, "TextureCache::addImage");
  if (info.source == Resources::Source::Missing) return nullptr;
  auto* tex = new Texture2D();
  tex->initWithSize(key, info.size, info.source);
  // The map keeps the reference from new, which the removal methods release.
  textures_[key] = tex;
  return tex;
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key) {
  if (!image) return nullptr;
  // A known key wins: the cached texture is returned and the image is not read. With an empty key
  // nothing is cached, and the autoreleased texture must be retained by whoever keeps it.
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  auto* tex = new Texture2D();
  if (!tex->initWithImage(image)) {
    delete tex;
    return nullptr;
  }
  if (key.empty()) {
    tex->autorelease();
    return tex;
  }
  textures_[key] = tex;
  return tex;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(FileUtils::getInstance()->manifestKey(key));
  return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
  for (auto& kv : textures_)
    if (kv.second == texture) return kv.first;
  return "";
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      Texture2D* t = it->second;
      textures_.erase(it);
      t->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(FileUtils::getInstance()->manifestKey(key));
  if (it == textures_.end()) return;
  Texture2D* t = it->second;
  textures_.erase(it);
  t->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference, so no one else has retained the texture.
    if (it->second->getReferenceCount() == 1) {
      Texture2D* t = it->second;
      it = textures_.erase(it);
      t->release();
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() { releaseAll(textures_); }

std::string TextureCache::dumpCachedTextureInfo() const {
  // Indexed by the numeric value of Resources::Source, so the order must follow that enum.
  static const char* kSources[] = {"file", "manifest", "placeholder", "missing"};
  std::string out;
  double bytes = 0;
  for (auto& kv : textures_) {
    const Texture2D* t = kv.second;
    out += "\"" + kv.first + "\" rc=" + std::to_string(t->getReferenceCount()) + " " +
           std::to_string(t->getPixelsWide()) + "x" + std::to_string(t->getPixelsHigh()) + " " +
           kSources[static_cast<int>(t->getSource())] + "\n";
    // Estimates 4 bytes per pixel, so a 256x256 texture counts as 256 KB. Starting from 4.0 makes
    // the product a double, which avoids integer overflow.
    bytes += 4.0 * t->getPixelsWide() * t->getPixelsHigh();
  }
  out += "TextureCache: " + std::to_string(textures_.size()) + " textures, " +
         std::to_string(static_cast<long long>(bytes / 1024)) + " KB\n";
  log("%s", out.c_str());
  return out;
}

}  // namespace engine
