#pragma once
// The engine's nine-slice sprite: one image (or frame) cut by cap insets into
// nine pieces; the corners keep their size, the edges stretch along one axis
// and the centre along both as the content size changes.
//
// Cap insets are the centre rectangle in the source rectangle's own
// coordinates (x from the left, y from the top, as texture rectangles are
// given). A zero rectangle means the middle third in each direction. For a
// content size (W, H), with corner widths l, r and heights t, b taken from
// the insets, the stretched spans are W - l - r and H - t - b (never below
// 0). Headless, the pieces are state: getPieceRect(i) gives where piece i
// (0 bottom-left ... 8 top-right, row by row from the bottom) lies in node space.
#include <array>
#include <string>

#include "engine/Sprite.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  enum Piece { BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, LEFT, CENTRE, RIGHT, TOP_LEFT, TOP, TOP_RIGHT };

  static Scale9Sprite* create();
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& rect);
  static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
  static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
  ~Scale9Sprite() override;

  bool init() override;
  // A zero rect takes the whole texture.
  virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
  virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  virtual bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

  void setContentSize(const Size& size) override;
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return preferredSize_; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return capInsets_; }
  void setInsetLeft(float v);
  void setInsetTop(float v);
  void setInsetRight(float v);
  void setInsetBottom(float v);
  float getInsetLeft() const { return capInsets_.origin.x; }
  float getInsetTop() const { return capInsets_.origin.y; }
  float getInsetRight() const { return originalSize_.width - capInsets_.getMaxX(); }
  float getInsetBottom() const { return originalSize_.height - capInsets_.getMaxY(); }

  // The source rectangle's size (the natural size of the picture).
  const Size& getOriginalSize() const { return originalSize_; }
  const Rect& getSourceRect() const { return sourceRect_; }
  Texture2D* getTexture() const { return texture_; }
  const std::string& getTextureSource() const { return source_; }
  Rect getPieceRect(int piece) const { return pieces_[static_cast<size_t>(piece)]; }

  const char* typeName() const override { return "Scale9Sprite"; }
  void describeExtra(std::string& out) const override;

 private:
  bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets,
                       const std::string& source);
  void layout();

  Texture2D* texture_ = nullptr;
  std::string source_;
  Rect sourceRect_;
  Size originalSize_;
  Rect capInsets_;
  Size preferredSize_;
  std::array<Rect, 9> pieces_{};
};

}  // namespace engine
