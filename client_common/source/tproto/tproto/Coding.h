// Raw coding functions of the Protocol Buffers wire format.
//
// Varints carry 7 bits per byte, lowest group first, bit 7 set on every byte
// but the last; a varint has at most 10 bytes. Fixed numbers are little-endian.
// A string is its varint length followed by its bytes. A tag is the varint of
// (field number << 3 | wire type).
//
// Write functions: REQUIRES the output has room for the value (the Calc
// functions give the size); they return the end of what they wrote.
// Read functions take a cursor and the end of the input, never read at or past
// `end`, advance the cursor only on success, and return false when the input
// ends first or the value is malformed.
#ifndef TPROTO_CODING_H_
#define TPROTO_CODING_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tproto {

// -1 is passed to a value's parse when no tag was read: the value then runs up
// to the given end (a whole message at the top level, a packed run's elements).
// Group types 3 and 4, and 6 and 7, are not supported.
enum WireType : int {
  WIRETYPE_NONE = -1,
  WIRETYPE_VARINT = 0,
  WIRETYPE_FIXED64 = 1,
  WIRETYPE_LENGTH_DELIMITED = 2,
  WIRETYPE_FIXED32 = 5,
};

// Without branches: record fields mix one-, two- and three-byte values, and a
// compare chain mispredicts on them. The highest set bit h gives
// (h * 9 + 73) / 64 = 1 + h / 7 bytes for every h in 0..31.
inline int Coding_CalcSizeOfVarint32(uint32_t value) {
  const int highest = __builtin_clz(value | 1) ^ 31;  // one bsr
  return (highest * 9 + 73) >> 6;
}

// A negative value travels as the ten-byte varint of its 64-bit sign extension,
// as the reference implementation writes an int32.
inline int Coding_CalcSizeOfVarint32WithSignExtended(int32_t value) {
  return value < 0 ? 10 : Coding_CalcSizeOfVarint32(static_cast<uint32_t>(value));
}

inline int Coding_CalcSizeOfVarint64(uint64_t value) {
  int n = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++n;
  }
  return n;
}

inline uint8_t* Coding_WriteVarint32(uint32_t value, uint8_t* out) {
  while (value >= 0x80) {
    *out++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<uint8_t>(value);
  return out;
}

inline uint8_t* Coding_WriteVarint64(uint64_t value, uint8_t* out) {
  while (value >= 0x80) {
    *out++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<uint8_t>(value);
  return out;
}

inline uint8_t* Coding_WriteVarint32WithSignExtended(int32_t value, uint8_t* out) {
  if (value < 0) {
    return Coding_WriteVarint64(static_cast<uint64_t>(static_cast<int64_t>(value)), out);
  }
  return Coding_WriteVarint32(static_cast<uint32_t>(value), out);
}

inline uint8_t* Coding_WriteFixed32(uint32_t value, uint8_t* out) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
  out[2] = static_cast<uint8_t>(value >> 16);
  out[3] = static_cast<uint8_t>(value >> 24);
  return out + 4;
}

inline uint8_t* Coding_WriteFixed64(uint64_t value, uint8_t* out) {
  Coding_WriteFixed32(static_cast<uint32_t>(value), out);
  Coding_WriteFixed32(static_cast<uint32_t>(value >> 32), out + 4);
  return out + 8;
}

inline uint8_t* Coding_WriteRawWithoutSize(const void* source, size_t length, uint8_t* out) {
  if (length != 0) std::memcpy(out, source, length);
  return out + length;
}

inline uint8_t* Coding_WriteString(const std::string& text, uint8_t* out) {
  out = Coding_WriteVarint32(static_cast<uint32_t>(text.size()), out);
  return Coding_WriteRawWithoutSize(text.data(), text.size(), out);
}

// The multi-byte case of the varint reads (one-byte varints are inlined).
bool Coding_ReadVarint64Fallback(uint64_t& value, const uint8_t*& cursor, const uint8_t* end);

// Reads a varint of at most 10 bytes. When ten bytes follow the first one, or
// the input's last byte ends a varint, the bytes are decoded directly (the
// varint must end by its tenth byte); otherwise byte by byte up to `end`.
inline bool Coding_ReadVarint64(uint64_t& value, const uint8_t*& cursor, const uint8_t* end) {
  if (cursor < end && *cursor < 0x80) {
    value = *cursor++;
    return true;
  }
  return Coding_ReadVarint64Fallback(value, cursor, end);
}

// The same rules; keeps the low 32 bits of the value read.
inline bool Coding_ReadVarint32(uint32_t& value, const uint8_t*& cursor, const uint8_t* end) {
  if (cursor < end && *cursor < 0x80) {
    value = *cursor++;
    return true;
  }
  uint64_t wide;
  if (!Coding_ReadVarint64Fallback(wide, cursor, end)) return false;
  value = static_cast<uint32_t>(wide);
  return true;
}

inline bool Coding_ReadFixed32(uint32_t& value, const uint8_t*& cursor, const uint8_t* end) {
  if (end - cursor < 4) return false;
  value = static_cast<uint32_t>(cursor[0]) | static_cast<uint32_t>(cursor[1]) << 8 |
          static_cast<uint32_t>(cursor[2]) << 16 | static_cast<uint32_t>(cursor[3]) << 24;
  cursor += 4;
  return true;
}

inline bool Coding_ReadFixed64(uint64_t& value, const uint8_t*& cursor, const uint8_t* end) {
  if (end - cursor < 8) return false;
  const uint8_t* p = cursor;
  uint32_t low, high;
  Coding_ReadFixed32(low, p, end);
  Coding_ReadFixed32(high, p, end);
  value = static_cast<uint64_t>(high) << 32 | low;
  cursor = p;
  return true;
}

// A length that exceeds the bytes left fails before anything is copied.
bool Coding_ReadString(std::string& text, const uint8_t*& cursor, const uint8_t* end);

// Skips one value of the given wire type: the number of bytes skipped, -1 when
// the input is truncated (or a length exceeds it), 0 for an unsupported type.
int Coding_PopField(const uint8_t*& cursor, const uint8_t* end, WireType type);

inline bool Coding_SkipField(const uint8_t*& cursor, const uint8_t* end, WireType type) {
  return Coding_PopField(cursor, end, type) > 0;
}

inline uint32_t Coding_MakeTag(int number, WireType type) {
  return static_cast<uint32_t>(number) << 3 | static_cast<uint32_t>(type);
}

}  // namespace tproto

#endif  // TPROTO_CODING_H_
