/*
 * Walks the input once from left to right: SequenceAt decodes the bytes at one position, and
 * TerminalSafe copies or replaces them and advances by the length it gets back.
 */
#include "TerminalText.h"

#include <cstdint>

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at text[at], and its code point;
// 0 when the bytes there are not one.
size_t SequenceAt(const std::string& text, size_t at, uint32_t* point) {
  const uint8_t lead = static_cast<uint8_t>(text[at]);
  size_t length = 0;
  uint32_t value = 0;
  // The smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  uint32_t least = 0;
  if (lead < 0x80) {
    *point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  // Has to precede the loop, which would otherwise index past the end of a truncated sequence.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const uint8_t next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = value << 6 | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *point = value;
  return length;
}

}  // namespace

std::string TerminalSafe(const std::string& text) {
  std::string out;
  // Only a starting size, since a bad byte grows to three.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    uint32_t point = 0;
    const size_t length = SequenceAt(text, at, &point);
    if (length == 0) {
      out += kReplacement;
      // Skipping just one byte keeps a good character behind a broken lead: E2 41 gives U+FFFD,
      // then 'A'.
      ++at;
    } else if (point < 0x20 || point == 0x7F || (point >= 0x80 && point <= 0x9F)) {
      // A two-byte C1 control such as C2 9B (0x9B) yields a single '?'.
      out += '?';
      at += length;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}
