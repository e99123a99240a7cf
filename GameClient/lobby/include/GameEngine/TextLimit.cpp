#include "GameEngine/TextLimit.h"

#include <cstdint>
#include <cstdio>

namespace gameengine {
namespace {

// Byte count of the character that begins with this byte; 1 for stray bytes.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string CutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = 0;
  while (end < text.size()) {
    size_t n = sequenceLength(static_cast<unsigned char>(text[end]));
    if (end + n > maxBytes) break;
    end += n;
  }
  return text.substr(0, end);
}

std::string Fingerprint(const std::string& secret) {
  if (secret.empty()) return "(empty)";
  // FNV-1a: cheap and stable; the log only needs to tell values apart.
  uint32_t h = 2166136261u;
  for (unsigned char c : secret) {
    h ^= c;
    h *= 16777619u;
  }
  char out[16];
  std::snprintf(out, sizeof out, "#%08x", h);
  return out;
}

}  // namespace gameengine
