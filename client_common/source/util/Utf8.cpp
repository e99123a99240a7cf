/*
 * Converts between UTF-8 and 32-bit wide text, and measures or cuts UTF-8 by display width. The
 * class of the lead byte drives both the width scan and the decoder, while the encoder takes its
 * byte count from the code point. The buffer and string forms of each conversion share the same
 * one-character helpers, and no state lasts between calls. Text ends at the first zero, so the
 * overloads taking string objects, which pass c_str(), stop at an embedded zero too.
 */
#include "util/Utf8.h"

#include <cstring>

namespace Kestov {

int utf8_bytes_from_leader(unsigned char c) {
  if (c < 0x80) return 1;
  if (c < 0xC0) return 0;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  if (c < 0xFC) return 5;
  return 6;
}

// Adds whole characters while their columns fit. For "a中b" with n = 3, "a" makes width 1, "中"
// makes 3, and "b" would make 4, so the result is 4 bytes.
int utf8_compute_limited_printable_chars(const char* text, int n) {
  if (text == nullptr) return -1;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int pos = 0;
  int width = 0;
  while (s[pos] != 0) {
    int len = utf8_bytes_from_leader(s[pos]);
    int w = len <= 1 ? 1 : 2;
    // A stray continuation byte reports length 0; without this step pos would not move and the
    // loop would never end.
    if (len == 0) len = 1;
    if (width + w > n) break;
    bool whole = true;
    // Looks for the terminator inside the sequence before pos jumps by len, which could otherwise
    // land beyond the end of the text.
    for (int k = 1; k < len; ++k) {
      if (s[pos + k] == 0) {
        whole = false;
        break;
      }
    }
    if (!whole) break;
    width += w;
    pos += len;
  }
  return pos;
}

std::string utf8_to_limited_printable_chars(const char* text, int n) {
  int len = utf8_compute_limited_printable_chars(text, n);
  // Covers -1 for null as well as an empty cut, and must come before the cast, which would turn -1
  // into a huge size.
  if (len <= 0) return std::string();
  return std::string(text, static_cast<size_t>(len));
}

std::string utf8_to_limited_printable_chars(const std::string& text, int n) {
  return utf8_to_limited_printable_chars(text.c_str(), n);
}

int utf8_compute_chars(const char* text) {
  if (text == nullptr) return 0;
  int count = 0;
  for (const auto* s = reinterpret_cast<const unsigned char*>(text); *s != 0; ++s) {
    if ((*s & 0xC0) != 0x80) ++count;
  }
  return count;
}

namespace {

int EncodedLength(uint32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp <= 0xFFFF) return 3;
  if (cp <= 0x1FFFFF) return 4;
  if (cp <= 0x3FFFFFF) return 5;
  return 6;
}

// REQUIRES: out has room for EncodedLength(cp) bytes.
void Encode(uint32_t cp, int len, char* out) {
  static const unsigned char kLeadMark[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
  if (len == 1) {
    out[0] = static_cast<char>(cp);
    return;
  }
  // Fills from the last byte back, six bits at a time, leaving the top bits for the lead byte.
  // U+4E2D with len 3 gives 0xAD, then 0xB8, then 0xE4.
  for (int k = len - 1; k > 0; --k) {
    out[k] = static_cast<char>(0x80 | (cp & 0x3F));
    cp >>= 6;
  }
  out[0] = static_cast<char>(kLeadMark[len] | cp);
}

// Decodes one character at s (not a continuation byte, not the terminator);
// returns the bytes consumed.
int DecodeOne(const unsigned char* s, uint32_t* cp) {
  int len = utf8_bytes_from_leader(s[0]);
  static const unsigned char kLeadBits[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  uint32_t value = s[0] & kLeadBits[len];
  int used = 1;
  // The terminator is not a continuation byte, so a truncated sequence stops before it. At least
  // one byte is consumed, so the callers' loops move on.
  while (used < len && (s[used] & 0xC0) == 0x80) {
    value = (value << 6) | (s[used] & 0x3F);
    ++used;
  }
  *cp = value;
  return used;
}

}  // namespace

int utf8_compute_bytes(const wchar_t* wide) {
  if (wide == nullptr) return 0;
  int bytes = 0;
  for (; *wide != 0; ++wide) bytes += EncodedLength(static_cast<uint32_t>(*wide));
  return bytes;
}

int utf8_from_unicode(const wchar_t* wide, char* dst, int dst_size) {
  if (dst == nullptr || dst_size <= 0) return 0;
  int pos = 0;
  if (wide != nullptr) {
    for (; *wide != 0; ++wide) {
      uint32_t cp = static_cast<uint32_t>(*wide);
      int len = EncodedLength(cp);
      // One byte stays reserved for the terminator. With dst_size 6 and two 3-byte characters, the
      // second would need 6 of the 5 usable bytes, so 3 is returned.
      if (pos + len > dst_size - 1) break;
      Encode(cp, len, dst + pos);
      pos += len;
    }
  }
  dst[pos] = 0;
  return pos;
}

std::string utf8_from_unicode(const wchar_t* wide) {
  std::string out;
  if (wide == nullptr) return out;
  char buf[6];
  for (; *wide != 0; ++wide) {
    uint32_t cp = static_cast<uint32_t>(*wide);
    int len = EncodedLength(cp);
    Encode(cp, len, buf);
    out.append(buf, static_cast<size_t>(len));
  }
  return out;
}

std::string utf8_from_unicode(const std::wstring& wide) { return utf8_from_unicode(wide.c_str()); }

int utf8_to_unicode(const char* text, wchar_t* dst, int dst_count) {
  if (dst == nullptr || dst_count <= 0) return 0;
  int count = 0;
  if (text != nullptr) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s != 0 && count < dst_count - 1) {
      // DecodeOne must not start on a continuation byte; skipping it here uses no slot of dst.
      if ((*s & 0xC0) == 0x80) {
        ++s;
        continue;
      }
      uint32_t cp;
      s += DecodeOne(s, &cp);
      dst[count++] = static_cast<wchar_t>(cp);
    }
  }
  dst[count] = 0;
  return count;
}

std::wstring utf8_to_unicode(const char* text) {
  std::wstring out;
  if (text == nullptr) return out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0) {
    if ((*s & 0xC0) == 0x80) {
      ++s;
      continue;
    }
    uint32_t cp;
    s += DecodeOne(s, &cp);
    out.push_back(static_cast<wchar_t>(cp));
  }
  return out;
}

std::wstring utf8_to_unicode(const std::string& text) { return utf8_to_unicode(text.c_str()); }

std::string NameToShortName(const char* name) {
  if (name == nullptr) return std::string();
  std::string cut = utf8_to_limited_printable_chars(name, 10);
  // A cut shorter than the name means it did not fit; 8 columns then leave 2 for the dots. Six CJK
  // characters (width 12) become four plus "..", width 10.
  if (cut.size() < std::strlen(name)) return utf8_to_limited_printable_chars(name, 8) + "..";
  return cut;
}

std::string NameToShortName(const std::string& name) { return NameToShortName(name.c_str()); }

}  // namespace Kestov
