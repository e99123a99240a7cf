// Images, textures and the texture cache.
//
// A texture records where it came from (a real file, whose pixel size is read
// from its PNG or JPEG header; a manifest entry of nominal size; a lenient
// placeholder; or an in-memory image) and its parameters. Nothing is uploaded
// or drawn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/Types.h"

namespace engine {

class Image : public Ref {
 public:
  ENGINE_CREATE_FUNC(Image)
  bool init() { return true; }
  // Resolves the path by the resource policy; false when it is missing.
  bool initWithImageFile(const std::string& path);
  // An image of a given size, e.g. made by the program (screenshots).
  bool initWithSize(int width, int height);
  // Reads the size from PNG or JPEG bytes; false when neither header is there.
  static bool readImageSize(const std::string& bytes, int* width, int* height);
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const std::string& getPath() const { return path_; }
  Resources::Source getSource() const { return source_; }
  // Records a save (headless: writes a small file naming the size).
  bool saveToFile(const std::string& fullPath, bool isToRGB = true) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::string path_;
  Resources::Source source_ = Resources::Source::Missing;
};

class Texture2D : public Ref {
 public:
  Texture2D();
  bool initWithImage(Image* image);
  bool initWithSize(const std::string& path, const Size& pixels, Resources::Source source);
  Size getContentSize() const { return size_; }
  Size getContentSizeInPixels() const { return size_; }
  unsigned int getPixelsWide() const { return static_cast<unsigned int>(size_.width); }
  unsigned int getPixelsHigh() const { return static_cast<unsigned int>(size_.height); }
  const std::string& getPath() const { return path_; }
  Resources::Source getSource() const { return source_; }
  bool isVirtual() const { return source_ != Resources::Source::RealFile; }
  void setTexParameters(const TexParams& params) { params_ = params; }
  const TexParams& getTexParameters() const { return params_; }
  void setAntiAliasTexParameters();
  void setAliasTexParameters();
  bool hasPremultipliedAlpha() const { return true; }

 private:
  std::string path_;
  Size size_;
  Resources::Source source_ = Resources::Source::Missing;
  TexParams params_;
};

class TextureCache {
 public:
  static TextureCache* getInstance();
  static TextureCache* sharedTextureCache() { return getInstance(); }

  // The cached texture of a path, loading it by the resource policy; null
  // when missing (strict) or a placeholder (lenient).
  Texture2D* addImage(const std::string& path);
  // Caches a texture made from an image under a key (replacing none).
  Texture2D* addUIImage(Image* image, const std::string& key);
  Texture2D* textureForKey(const std::string& key) const;
  std::string getKeyForTexture(const Texture2D* texture) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops textures nobody else holds.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t count() const { return textures_.size(); }
  // One line per texture: "\"key\" rc=N WxH source", then a total; also logged.
  std::string dumpCachedTextureInfo() const;

 private:
  std::map<std::string, Texture2D*> textures_;  // retained
};

}  // namespace engine
