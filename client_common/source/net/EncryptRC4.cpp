#include "net/EncryptRC4.h"

#include <cstring>

namespace Kestov {

void EncryptRC4State::Schedule(const uint8_t* key, size_t key_len) {
  uint8_t k[256] = {};
  if (key != nullptr && key_len > 0) {
    for (size_t i = 0; i < 256; ++i) k[i] = key[i % key_len];
    for (size_t i = 256; i < key_len; ++i) k[i % 256] |= key[i];
  }
  for (int i = 0; i < 256; ++i) perm[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 255; ++i) {
    j = static_cast<uint8_t>(j + perm[i] + k[i]);
    uint8_t t = perm[i];
    perm[i] = perm[j];
    perm[j] = t;
  }
}

void EncryptRC4::Init(const void* key, size_t key_len) {
  x_ = y_ = 0;
  state_.Schedule(static_cast<const uint8_t*>(key), key_len);
}

namespace {

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// One step of the key stream: swaps S[x] and S[y] and gives the next byte.
inline uint8_t Step(uint8_t* s, unsigned& x, unsigned& y) {
  x = (x + 1) & 0xFF;
  const unsigned sx = s[x];
  y = (y + sx) & 0xFF;
  const unsigned sy = s[y];
  s[x] = static_cast<uint8_t>(sy);
  s[y] = static_cast<uint8_t>(sx);
  return s[(sx + sy) & 0xFF];
}

}  // namespace

// Eight key-stream bytes are gathered into one word and applied with one load and
// one store: the byte-at-a-time loop spent as much on its loads, stores and loop
// control as on the cipher's own dependent chain. Every block is read before it is
// written, so a dst at or below src stays safe.
void EncryptRC4::Encode(void* dst, const void* src, size_t len) {
  uint8_t* out = static_cast<uint8_t*>(dst);
  const uint8_t* in = static_cast<const uint8_t*>(src);
  uint8_t* s = state_.perm;
  unsigned x = x_, y = y_;
  size_t n = 0;
  for (; n + 8 <= len; n += 8) {
    uint64_t stream = 0;
    for (int k = 0; k < 8; ++k) stream |= static_cast<uint64_t>(Step(s, x, y)) << (8 * k);
    uint64_t word;
    std::memcpy(&word, in + n, 8);
    word ^= kLittleEndian ? stream : __builtin_bswap64(stream);
    std::memcpy(out + n, &word, 8);
  }
  for (; n < len; ++n) out[n] = static_cast<uint8_t>(in[n] ^ Step(s, x, y));
  x_ = static_cast<uint8_t>(x);
  y_ = static_cast<uint8_t>(y);
}

}  // namespace Kestov
