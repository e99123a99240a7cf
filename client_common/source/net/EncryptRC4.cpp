#include "net/EncryptRC4.h"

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

void EncryptRC4::Encode(void* dst, const void* src, size_t len) {
  uint8_t* out = static_cast<uint8_t*>(dst);
  const uint8_t* in = static_cast<const uint8_t*>(src);
  uint8_t* s = state_.perm;
  uint8_t x = x_, y = y_;
  for (size_t n = 0; n < len; ++n) {
    x = static_cast<uint8_t>(x + 1);
    uint8_t sx = s[x];
    y = static_cast<uint8_t>(y + sx);
    uint8_t sy = s[y];
    s[x] = sy;
    s[y] = sx;
    out[n] = in[n] ^ s[static_cast<uint8_t>(sx + sy)];
  }
  x_ = x;
  y_ = y;
}

}  // namespace Kestov
