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

namespace {

// The byte loop over a permutation held in T cells. Word cells avoid the
// partial-register stalls of byte loads and stores on long runs.
template <typename T>
void Run(T* s, uint8_t& xr, uint8_t& yr, uint8_t* out, const uint8_t* in, size_t len) {
  unsigned x = xr, y = yr;
  for (size_t n = 0; n < len; ++n) {
    x = (x + 1) & 0xFF;
    unsigned sx = s[x];
    y = (y + sx) & 0xFF;
    unsigned sy = s[y];
    s[x] = static_cast<T>(sy);
    s[y] = static_cast<T>(sx);
    out[n] = static_cast<uint8_t>(in[n] ^ s[(sx + sy) & 0xFF]);
  }
  xr = static_cast<uint8_t>(x);
  yr = static_cast<uint8_t>(y);
}

}  // namespace

void EncryptRC4::Encode(void* dst, const void* src, size_t len) {
  uint8_t* out = static_cast<uint8_t*>(dst);
  const uint8_t* in = static_cast<const uint8_t*>(src);
  if (len < 2048) {
    Run(state_.perm, x_, y_, out, in, len);
    return;
  }
  uint32_t wide[256];
  for (int i = 0; i < 256; ++i) wide[i] = state_.perm[i];
  Run(wide, x_, y_, out, in, len);
  for (int i = 0; i < 256; ++i) state_.perm[i] = static_cast<uint8_t>(wide[i]);
}

}  // namespace Kestov
