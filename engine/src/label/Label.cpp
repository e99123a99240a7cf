/*
 * Lays out text by a simple rule instead of real font data: a code point is half the font size
 * wide if ASCII and the full size otherwise, and a line is as high as the font size. TextMetric
 * splits text at newlines, wraps it and measures the result. LabelTTF stores text, font and box,
 * and runs its layout again when a setter changes one of the values it depends on. LabelAtlas
 * instead takes its size from a fixed cell for each byte of the text.
 */
#include "engine/Label.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
// Decodes one code point; a malformed byte counts as one code point of its own.
uint32_t nextCodePoint(const std::string& s, std::size_t* i) {
  // The caller must make sure that *i is inside the string, as the lead byte is read without a
  // check.
  auto b = static_cast<unsigned char>(s[*i]);
  int extra = 0;
  uint32_t cp = b;
  if (b >= 0xF0 && b < 0xF8) {
    extra = 3;
    cp = b & 0x07;
  } else if (b >= 0xE0) {
    // Bytes from F8 up also come through here, with no extra bytes, and are turned away below
    // together with stray continuation bytes.
    extra = b < 0xF0 ? 2 : 0;
    cp = b & 0x0F;
  } else if (b >= 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  }
  if (b >= 0xF8 || (b >= 0x80 && b < 0xC0)) {
    ++*i;
    return 0xFFFD;
  }
  // Kept so that a broken sequence uses up its lead byte alone: E2 41 gives U+FFFD and then the
  // letter A.
  std::size_t start = *i;
  ++*i;
  for (int k = 0; k < extra; ++k) {
    if (*i >= s.size() || (static_cast<unsigned char>(s[*i]) & 0xC0) != 0x80) {
      *i = start + 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[*i]) & 0x3F);
    ++*i;
  }
  return cp;
}

// Gives at least one piece, and keeps empty ones: a text ending in a newline has an empty last
// line.
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = s.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(s.substr(start));
      break;
    }
    out.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}
}  // namespace

float TextMetric::advance(uint32_t codePoint, float fontSize) {
  return codePoint < 0x80 ? fontSize / 2 : fontSize;
}

float TextMetric::lineWidth(const std::string& line, float fontSize) {
  float w = 0;
  std::size_t i = 0;
  while (i < line.size()) w += advance(nextCodePoint(line, &i), fontSize);
  return w;
}

// Empty text has no lines at all, while a single newline has two empty ones. A width of zero or
// less turns wrapping off.
std::vector<std::string> TextMetric::lines(const std::string& text, float fontSize, float width) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  for (const std::string& line : splitLines(text)) {
    if (width <= 0 || lineWidth(line, fontSize) <= width) {
      out.push_back(line);
      continue;
    }
    // Wrap: fill code points up to the width; break at the last blank of the
    // piece when there is one.
    std::string rest = line;
    // Each pass takes at least one code point off the front, so the loop ends for any width.
    while (!rest.empty()) {
      std::size_t i = 0, fit = 0, lastBlank = std::string::npos;
      float w = 0;
      while (i < rest.size()) {
        std::size_t at = i;
        uint32_t cp = nextCodePoint(rest, &i);
        float a = advance(cp, fontSize);
        // The test on fit lets the first code point in even when it is wider than the line;
        // without it a narrow width would never make progress.
        if (w + a > width && fit > 0) {
          i = at;
          break;
        }
        w += a;
        if (cp == ' ') lastBlank = at;
        fit = i;
      }
      // All that is left fits, so it becomes the last line whole, blanks included.
      if (fit >= rest.size()) {
        out.push_back(rest);
        break;
      }
      // At size 10 and width 20, "ab cd" fills up after four characters; the blank at 2 gives
      // "ab", is dropped, and "cd" goes on. Without a blank, "abcde" is cut into "abcd" and "e". A
      // blank at index 0 is not used, as it would give an empty line.
      if (lastBlank != std::string::npos && lastBlank > 0) {
        out.push_back(rest.substr(0, lastBlank));
        rest = rest.substr(lastBlank + 1);
      } else {
        out.push_back(rest.substr(0, fit));
        rest = rest.substr(fit);
      }
    }
  }
  return out;
}

// Wraps first and then takes the widest line, rounded up. "ab cd" at size 10 and wrap width 20
// gives two lines and a size of 10 by 20.
Size TextMetric::measure(const std::string& text, float fontSize, float wrapWidth) {
  std::vector<std::string> ls = lines(text, fontSize, wrapWidth);
  if (ls.empty()) return Size();
  float w = 0;
  for (const std::string& l : ls) w = std::max(w, lineWidth(l, fontSize));
  return Size(std::ceil(w), static_cast<float>(ls.size()) * fontSize);
}

// --- LabelTTF ---

LabelTTF* LabelTTF::create() {
  auto* l = new LabelTTF();
  if (l->init()) {
    // The caller gets an autoreleased label and must retain it, or add it to a parent, to keep it.
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextHAlignment::CENTER, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment) {
  return create(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* l = new LabelTTF();
  if (l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

bool LabelTTF::init() { return initWithString("", "arial", 12); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Sprite::init()) return false;
  // Clamped to zero so that no line can get a negative width. setFontSize applies the same limit
  // without logging.
  if (fontSize < 0) {
    log("LabelTTF: negative font size %g", fontSize);
    fontSize = 0;
  }
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  hAlignment_ = hAlignment;
  vAlignment_ = vAlignment;
  // Comes last because it reads the text, font size and dimensions stored above.
  relayout();
  return true;
}

// With a positive box width the label is exactly that wide, and its height is the box height or,
// if that is not positive, the measured one. Otherwise the label fits its text and the box height
// plays no part. A box of 100 by 0 around two lines at size 10 gives 100 by 20.
void LabelTTF::relayout() {
  lines_ = TextMetric::lines(text_, fontSize_, dimensions_.width);
  Size measured = TextMetric::measure(text_, fontSize_, dimensions_.width);
  Size size = measured;
  if (dimensions_.width > 0) {
    size.width = dimensions_.width;
    size.height = dimensions_.height > 0 ? dimensions_.height : measured.height;
  }
  // The sprite's rectangle and the content size are set together so that they stay equal.
  rect_ = Rect(Point(), size);
  setContentSize(size);
}

void LabelTTF::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void LabelTTF::setFontSize(float size) {
  if (size < 0) size = 0;
  if (size == fontSize_) return;
  fontSize_ = size;
  relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  relayout();
}

void LabelTTF::enableShadow(const Size&, float, float) { shadow_ = true; }

void LabelTTF::enableStroke(const Color3B&, float) { stroke_ = true; }

void LabelTTF::describeExtra(std::string& out) const {
  std::string shown = text_;
  // Newlines are written as a backslash and an n, to keep the description on one line. The search
  // goes on two characters later, past what was just put in.
  for (std::size_t p = shown.find('\n'); p != std::string::npos; p = shown.find('\n', p + 2))
    shown.replace(p, 1, "\\n");
  // The size is cut to a whole number here, so 12.5 shows as 12.
  out += " text=\"" + shown + "\" font=" + fontName_ + "/" + std::to_string(static_cast<int>(fontSize_));
}

// --- LabelAtlas ---

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               unsigned int itemWidth, unsigned int itemHeight, unsigned int startChar) {
  auto* l = new LabelAtlas();
  if (l->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

LabelAtlas::~LabelAtlas() { safeRelease(texture_); }

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                unsigned int itemWidth, unsigned int itemHeight, unsigned int startChar) {
  // The texture is fetched before any member changes; if that fails, the label is left as it was
  // and create returns null.
  Texture2D* tex = TextureCache::getInstance()->addImage(charMapFile);
  if (!tex) return false;
  assignRetained(texture_, tex);
  charMapFile_ = charMapFile;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  text_.clear();
  setString(text);
  setContentSize(Size(static_cast<float>(text.size() * itemWidth_), static_cast<float>(itemHeight_)));
  return true;
}

// The width counts bytes, not code points: "1250" with cells of 10 by 16 gives 40 by 16.
void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  setContentSize(Size(static_cast<float>(text.size() * itemWidth_), static_cast<float>(itemHeight_)));
}

void LabelAtlas::describeExtra(std::string& out) const {
  out += " text=\"" + text_ + "\" tex=\"" + charMapFile_ + "\"";
}

}  // namespace engine
