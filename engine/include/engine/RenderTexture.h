#pragma once
// An off-screen picture of a given pixel size. Between begin() and end() the
// caller renders nodes into it; headless, rendering records which trees were
// visited (and how many visible nodes they held) and the picture keeps the
// clear colour. saveToFile writes a real PNG or JPEG of the texture's size
// into the writable folder.
#include <string>
#include <vector>

#include "engine/ImageFile.h"
#include "engine/Sprite.h"

// Depth-stencil format names callers pass by their GL name.
#ifndef GL_DEPTH24_STENCIL8
#define GL_DEPTH24_STENCIL8 0x88F0
#endif

namespace engine {

class RenderTexture : public Node {
 public:
  enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444 };
  // Depth and stencil formats are recorded only (GL names, 0 for none).
  static RenderTexture* create(int width, int height);
  static RenderTexture* create(int width, int height, PixelFormat format);
  static RenderTexture* create(int width, int height, PixelFormat format, unsigned int depthStencilFormat);
  ~RenderTexture() override;
  bool initWithWidthAndHeight(int width, int height, PixelFormat format, unsigned int depthStencilFormat);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void beginWithClear(float r, float g, float b, float a, float depth);
  void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
  // Renders a tree (the node and its visible descendants); only between begin and end.
  void render(Node* node);
  void end();
  // Fills the picture, outside begin/end too.
  void clear(float r, float g, float b, float a);

  // Into the writable folder; the format follows the extension (".png" is
  // PNG, anything else JPEG) unless given. False when the size is not
  // positive or the file cannot be written.
  bool saveToFile(const std::string& fileName);
  bool saveToFile(const std::string& fileName, ImageFormat format);
  // The full path saveToFile last wrote, "" before.
  const std::string& getLastSavedPath() const { return lastSaved_; }

  int getPixelWidth() const { return width_; }
  int getPixelHeight() const { return height_; }
  PixelFormat getPixelFormat() const { return format_; }
  unsigned int getDepthStencilFormat() const { return depthStencil_; }
  bool isRendering() const { return rendering_; }
  // Trees rendered in the last begin/end and the visible nodes they held.
  const std::vector<Node*>& getRenderedRoots() const { return renderedRoots_; }
  unsigned int getRenderedNodeCount() const { return renderedNodes_; }
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // The sprite that shows the picture (a child of the render texture).
  Sprite* getSprite() const { return sprite_; }

  const char* typeName() const override { return "RenderTexture"; }
  void describeExtra(std::string& out) const override;

 private:
  int width_ = 0, height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
  unsigned int depthStencil_ = 0;
  bool rendering_ = false;
  std::vector<uint8_t> pixels_;
  std::vector<Node*> renderedRoots_;  // identities only; never dereferenced later
  unsigned int renderedNodes_ = 0;
  Sprite* sprite_ = nullptr;
  std::string lastSaved_;
};

}  // namespace engine
