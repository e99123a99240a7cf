// Labels.
//
// The headless text metric, fixed so that layouts are reproducible:
//   - a code point below U+0080 advances fontSize / 2, any other fontSize;
//   - a line is as wide as its advances add up to, a text as wide as its
//     widest line (rounded up to a whole unit);
//   - a text is (number of lines x fontSize) high, lines split at '\n';
//     the empty text is 0 x 0.
// With dimensions of non-zero width, lines wrap to that width (at the last
// blank of the line when there is one, else between code points) and the
// content size is the dimensions, the height computed when it is 0.
// Tests read label sizes through getContentSize rather than hard-coding them.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

struct TextMetric {
  static float advance(uint32_t codePoint, float fontSize);
  static float lineWidth(const std::string& utf8Line, float fontSize);
  // Lines of a text, wrapped to `width` when width > 0.
  static std::vector<std::string> lines(const std::string& utf8, float fontSize, float width);
  static Size measure(const std::string& utf8, float fontSize, float wrapWidth = 0);
};

class LabelProtocol {
 public:
  virtual ~LabelProtocol() = default;
  virtual void setString(const std::string& text) = 0;
  virtual const std::string& getString() const = 0;
};

// A label in a system or TrueType font.
class LabelTTF : public Sprite, public LabelProtocol {
 public:
  static LabelTTF* create();
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
  bool init() override;
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::CENTER,
                      TextVAlignment vAlignment = TextVAlignment::TOP);

  void setString(const std::string& text) override;
  const std::string& getString() const override { return text_; }
  void setFontName(const std::string& name) { fontName_ = name; }
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }
  // Lines as laid out by the metric.
  const std::vector<std::string>& getLines() const { return lines_; }
  void enableShadow(const Size& offset, float opacity, float blur);
  void disableShadow() { shadow_ = false; }
  bool hasShadow() const { return shadow_; }
  void enableStroke(const Color3B& color, float size);
  void disableStroke() { stroke_ = false; }
  bool hasStroke() const { return stroke_; }
  void setFontFillColor(const Color3B& color) { setColor(color); }

  const char* typeName() const override { return "LabelTTF"; }
  void describeExtra(std::string& out) const override;

 private:
  void relayout();
  std::string text_;
  std::string fontName_ = "arial";
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::CENTER;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  std::vector<std::string> lines_;
  bool shadow_ = false;
  bool stroke_ = false;
};

// A label drawn from a character map: one image of equal cells, the first
// cell showing `startChar`. Content size: (bytes x itemWidth, itemHeight).
class LabelAtlas : public Node, public LabelProtocol {
 public:
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                            unsigned int itemHeight, unsigned int startChar);
  ~LabelAtlas() override;
  bool initWithString(const std::string& text, const std::string& charMapFile, unsigned int itemWidth,
                      unsigned int itemHeight, unsigned int startChar);
  void setString(const std::string& text) override;
  const std::string& getString() const override { return text_; }
  Texture2D* getTexture() const { return texture_; }
  unsigned int getItemWidth() const { return itemWidth_; }
  unsigned int getItemHeight() const { return itemHeight_; }
  unsigned int getStartChar() const { return startChar_; }
  const std::string& getCharMapFile() const { return charMapFile_; }
  const char* typeName() const override { return "LabelAtlas"; }
  void describeExtra(std::string& out) const override;

 private:
  std::string text_;
  std::string charMapFile_;
  Texture2D* texture_ = nullptr;
  unsigned int itemWidth_ = 0;
  unsigned int itemHeight_ = 0;
  unsigned int startChar_ = 0;
};

}  // namespace engine
