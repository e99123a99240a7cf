/*
 * Collects sheet names and animation records while the engine's SAX parser walks the XML.
 * startElement notes in `state` which field is open, textHandler stores the text according to it,
 * and endElement closes the field again. Fields go to the newest record, so their order after
 * <animation> does not matter.
 */
#include "UI/Animate/AnimateSaxDelegator.h"

#include "engine/engine.h"

#include <cstdlib>
#include <cstring>

void AnimateSaxDelegator::startElement(void*, const char* name, const char**) {
  if (std::strcmp(name, "plist") == 0) {
    state = Kind::Plist;
  } else if (std::strcmp(name, "animation") == 0) {
    state = Kind::Animation;
    animates.emplace_back();
  } else if (std::strcmp(name, "name") == 0) {
    state = Kind::Name;
  } else if (std::strcmp(name, "delay") == 0) {
    state = Kind::Delay;
  } else if (std::strcmp(name, "spriteFrame") == 0) {
    state = Kind::SpriteFrame;
  } else if (std::strcmp(name, "flipX") == 0) {
    state = Kind::FlipX;
  } else if (std::strcmp(name, "flipY") == 0) {
    state = Kind::FlipY;
  } else {
    state = Kind::None;
  }
}

// There is no stack of open elements: once a child closes, further text of its parent is ignored.
// This also drops the line breaks and indentation between fields.
void AnimateSaxDelegator::endElement(void*, const char*) { state = Kind::None; }

void AnimateSaxDelegator::textHandler(void*, const char* text, size_t len) {
  if (state == Kind::None || state == Kind::Animation) return;
  // Built to its full length: a long frame name or path is never cut.
  std::string value(text, len);
  if (state == Kind::Plist) {
    plists.push_back(std::move(value));
    return;
  }
  if (animates.empty()) return;  // a field before any <animation>: nowhere to put it
  Animate& last = animates.back();
  switch (state) {
    case Kind::Name:
      last.name = std::move(value);
      break;
    case Kind::Delay:
      // Text that does not start with a number gives a delay of 0.
      last.delay = static_cast<float>(std::strtod(value.c_str(), nullptr));
      break;
    case Kind::SpriteFrame:
      last.spriteFrames.push_back(std::move(value));
      break;
    case Kind::FlipX:
      last.flipX = value == "true";
      break;
    case Kind::FlipY:
      last.flipY = value == "true";
      break;
    default:
      break;
  }
}

// Nothing is cleared first, so a second call on the same object adds to the lists of the first.
bool AnimateSaxDelegator::parse(const char* data, size_t size) {
  if (data == nullptr || size == 0) return false;
  engine::SAXParser parser;
  if (!parser.init("UTF-8")) return false;
  parser.setDelegator(this);
  return parser.parse(data, size);
}
