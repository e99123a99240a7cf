// Sprites: a node showing a rectangle of a texture. Anchored at (0.5, 0.5);
// content size = the rectangle's (untrimmed) size. Every initialisation ends
// in `initWithTexture(texture, rect)`, which subclasses may override.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

class SpriteBatchNode;

class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);

  Sprite();
  ~Sprite() override;
  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& frameName);

  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_; }
  virtual void setTextureRect(const Rect& rect);
  virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }

  virtual void setDisplayFrame(SpriteFrame* frame);
  void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
  virtual bool isFrameDisplayed(SpriteFrame* frame) const;
  // A new autoreleased frame of what the sprite shows now.
  SpriteFrame* displayFrame() const;
  // Name of the cached frame shown, when it was set from one ("" otherwise).
  const std::string& getDisplayFrameName() const { return frameName_; }
  void setDisplayFrameWithAnimationName(const std::string& animationName, int frameIndex);

  virtual void setFlipX(bool flip) { flipX_ = flip; }
  virtual void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }
  SpriteBatchNode* getBatchNode() const;

  // What the sprite shows, for dumps and tests: the frame name, else the
  // texture's path, else "".
  std::string getTextureSource() const;

  const char* typeName() const override { return "Sprite"; }
  void describeExtra(std::string& out) const override;

 protected:
  Texture2D* texture_ = nullptr;  // retained
  Rect rect_;
  bool rectRotated_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
  std::string frameName_;
  SpriteFrame* frame_ = nullptr;  // retained: the frame last displayed
  BlendFunc blendFunc_;
};

// Groups sprites of one texture (drawn in one batch by a real renderer).
class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* create(const std::string& file, unsigned int capacity = 29);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 29);
  ~SpriteBatchNode() override;
  bool initWithTexture(Texture2D* texture, unsigned int capacity);
  Texture2D* getTexture() const { return texture_; }
  unsigned int getCapacity() const { return capacity_; }
  using Node::addChild;
  // Logs a child that is not a sprite of this batch's texture, keeps it anyway.
  void addChild(Node* child, int zOrder, int tag) override;
  const char* typeName() const override { return "SpriteBatchNode"; }
  void describeExtra(std::string& out) const override;

 private:
  Texture2D* texture_ = nullptr;
  unsigned int capacity_ = 29;
};

}  // namespace engine
