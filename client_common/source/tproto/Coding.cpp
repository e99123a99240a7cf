#include "tproto/Coding.h"

namespace tproto {

bool Coding_ReadVarint64Fallback(uint64_t& value, const uint8_t*& cursor, const uint8_t* end) {
  const uint8_t* p = cursor;
  if (p >= end) return false;
  // When ten bytes follow the first, or the input's last byte ends a varint,
  // some byte within reach ends this one: no bound check per byte is needed.
  // Otherwise the bytes are taken one at a time up to the end of the input.
  const bool direct = end - p > 10 || (end[-1] & 0x80) == 0;
  const int limit = direct ? 10 : static_cast<int>(end - p);
  uint64_t result = 0;
  for (int i = 0; i < limit; ++i) {
    const uint8_t b = p[i];
    result |= static_cast<uint64_t>(b & 0x7f) << (7 * i);
    if ((b & 0x80) == 0) {
      value = result;
      cursor = p + i + 1;
      return true;
    }
  }
  return false;  // the tenth byte still asks for more, or the input ended
}

bool Coding_ReadString(std::string& text, const uint8_t*& cursor, const uint8_t* end) {
  const uint8_t* p = cursor;
  uint32_t length;
  if (!Coding_ReadVarint32(length, p, end)) return false;
  if (length > static_cast<uint64_t>(end - p)) return false;
  text.assign(reinterpret_cast<const char*>(p), length);
  cursor = p + length;
  return true;
}

int Coding_PopField(const uint8_t*& cursor, const uint8_t* end, WireType type) {
  const uint8_t* p = cursor;
  switch (type) {
    case WIRETYPE_VARINT: {
      uint64_t ignored;
      if (!Coding_ReadVarint64(ignored, p, end)) return -1;
      break;
    }
    case WIRETYPE_FIXED64:
      if (end - p < 8) return -1;
      p += 8;
      break;
    case WIRETYPE_LENGTH_DELIMITED: {
      uint32_t length;
      if (!Coding_ReadVarint32(length, p, end)) return -1;
      if (length > static_cast<uint64_t>(end - p)) return -1;
      p += length;
      break;
    }
    case WIRETYPE_FIXED32:
      if (end - p < 4) return -1;
      p += 4;
      break;
    default:
      return 0;
  }
  const int skipped = static_cast<int>(p - cursor);
  cursor = p;
  return skipped;
}

}  // namespace tproto
