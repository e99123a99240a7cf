// Reader of the animation description files.
//
// An animation file is UTF-8 XML in which only these element names mean
// something (the document element, any other element and nesting do not):
//   <plist>        text: a sprite-sheet description, relative to the XML file
//   <animation>    starts a new animation record
//   <name>         the record's name (its key in the animation cache)
//   <delay>        seconds per frame, a decimal number
//   <spriteFrame>  appends a frame name; frames play in file order
//   <flipX>/<flipY> "true" flips when played; any other text does not
// Text is taken only between the start and the end of one of these elements.
// A name, delay, frame or flip before the first <animation> has no record to
// land in and is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/SAXParser.h"

// The engine's SAX parser drives it; `parse` runs that parser over a text.
class AnimateSaxDelegator : public engine::SAXDelegator {
 public:
  // One animation as the file describes it. Nested so that it never meets the
  // engine's animate action in code that opens the engine's namespace.
  struct Animate {
    std::string name;
    float delay = 0.0f;
    bool flipX = false;
    bool flipY = false;
    std::vector<std::string> spriteFrames;
  };

  enum class Kind { None, Plist, Animation, Name, Delay, SpriteFrame, FlipX, FlipY };

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;
  // The text is taken with its length: the parser's buffer need not be terminated.
  void textHandler(void* ctx, const char* text, size_t len) override;

  // Parses a whole document through the three handlers above.
  // Returns false (and leaves what was read so far) when the text is not XML.
  bool parse(const char* data, size_t size);

  Kind state = Kind::None;
  std::vector<std::string> plists;
  std::vector<Animate> animates;
};
