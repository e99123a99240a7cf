// Sprite frames and the sprite-frame cache.
//
// A sheet is an Apple property-list XML file (the standard sprite-sheet
// description: a "frames" dictionary of frame dictionaries, format 0 to 3,
// and a "metadata" dictionary naming the texture), parsed with tinyxml2, or a
// `sheet` entry of the resource manifest with its `frame` items.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                             const Point& offset, const Size& originalSize);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Point& offset, const Size& originalSize);
  ~SpriteFrame() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                       const Size& originalSize);
  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* texture);
  const Rect& getRect() const { return rect_; }
  void setRect(const Rect& rect) { rect_ = rect; }
  const Rect& getRectInPixels() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Point& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }
  // The cache name, when the frame came from the cache or was added to it.
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  SpriteFrame* clone() const;

 private:
  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool rotated_ = false;
  Point offset_;
  Size originalSize_;
  std::string name_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static SpriteFrameCache* sharedSpriteFrameCache() { return getInstance(); }

  // Loads a sheet; its texture from the sheet's metadata, else the plist's
  // name with ".png". False (and a recorded miss) when the sheet is missing.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // Frames of a property-list text (for tests and for sheets read elsewhere).
  bool addSpriteFramesWithPlistText(const std::string& text, const std::string& sheetKey, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The frame, or null with a log line and a recorded miss (kind "frame");
  // in lenient mode a 32x32 stand-in frame (autoreleased, not cached).
  SpriteFrame* spriteFrameByName(const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
  // The frame or null, recording nothing: for code that probes.
  SpriteFrame* findSpriteFrame(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrames();
  void removeUnusedSpriteFrames();
  bool isSheetLoaded(const std::string& plist) const;
  std::size_t count() const { return frames_.size(); }

 private:
  std::string sheetKey(const std::string& plist) const;
  std::map<std::string, SpriteFrame*> frames_;  // retained
  std::map<std::string, std::set<std::string>> framesBySheet_;
};

}  // namespace engine
