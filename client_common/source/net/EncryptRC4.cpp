#include "net/EncryptRC4.h"

#include <cstring>

namespace Kestov {

void EncryptRC4State::Schedule(const uint8_t* key, size_t key_len) {
  uint8_t k[256] = {};
  if (key != nullptr && key_len > 0) {
    for (size_t i = 0; i < 256; ++i) k[i] = key[i % key_len];
    for (size_t i = 256; i < key_len; ++i) k[i % 256] |= key[i];
  }
  for (int i = 0; i < 256; ++i) perm[i] = static_cast<uint32_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 255; ++i) {
    j = static_cast<uint8_t>(j + perm[i] + k[i]);
    const uint32_t t = perm[i];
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

// The key stream's inner step is a chain of dependent loads and stores through
// y. On x86-64 three forms of one or two instructions keep it as short as OpenSSL's
// loop (the compiler adds a zero-extension, an address computation or a shift to
// each, about a fifth more work per byte); elsewhere the plain C beside them.
// KESTOV_RC4_PORTABLE takes the plain C everywhere, so that its tests run here too.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(KESTOV_RC4_PORTABLE)
#define KESTOV_RC4_X86_64 1
#endif

using Cells = uint32_t[256];

// i := (i + v) mod 256, for i and v below 256: an add to the low byte leaves i a
// ready index, its upper bits zero.
inline void AddMod256(uintptr_t& i, uintptr_t v) {
#ifdef KESTOV_RC4_X86_64
  asm("addb %b1, %b0" : "+q"(i) : "q"(v));
#else
  i = (i + v) & 0xFF;
#endif
}

// Stores v in S[i] and returns what was there.
inline uintptr_t Exchange(uint32_t* s, uintptr_t i, uintptr_t v) {
#ifdef KESTOV_RC4_X86_64
  uintptr_t old;
  asm("movl (%2,%3,4), %k0\n\tmovl %k4, (%2,%3,4)"
      : "=&r"(old), "+m"(*reinterpret_cast<Cells*>(s))
      : "r"(s), "r"(i), "r"(v));
  return old;
#else
  const uintptr_t old = s[i];
  s[i] = static_cast<uint32_t>(v);
  return old;
#endif
}

// Shifts the low byte of S[i] into the word from the top: after eight pushes the
// first byte pushed is the lowest.
inline void PushByte(uint64_t& word, const uint32_t* s, uintptr_t i) {
#ifdef KESTOV_RC4_X86_64
  asm("movb (%1,%2,4), %b0" : "+q"(word) : "r"(s), "r"(i), "m"(*reinterpret_cast<const Cells*>(s)));
  word = (word >> 8) | (word << 56);
#else
  word = (word >> 8) | (static_cast<uint64_t>(static_cast<uint8_t>(s[i])) << 56);
#endif
}

// The key stream's step once x has moved on: sx_cell is S[x]. Swaps S[x] and
// S[y] and pushes the next key-stream byte into the word.
inline void Swap(uint32_t* s, uint32_t* sx_cell, uintptr_t& y, uint64_t& word) {
  const uintptr_t sx = *sx_cell;
  AddMod256(y, sx);
  uintptr_t t = Exchange(s, y, sx);
  *sx_cell = static_cast<uint32_t>(t);
  AddMod256(t, sx);
  PushByte(word, s, t);
}

// One whole step of the key stream; its byte is the top one of the word.
inline uint8_t Step(uint32_t* s, uintptr_t& x, uintptr_t& y) {
  x = (x + 1) & 0xFF;
  uint64_t word = 0;
  Swap(s, s + x, y, word);
  return static_cast<uint8_t>(word >> 56);
}

}  // namespace

// Blocks of eight steps start where the next x is a multiple of eight, so the
// block's eight cells of x sit at fixed offsets from one pointer (no index
// arithmetic), and their key-stream bytes are gathered into one word applied
// with one load and one store. Every block is read before it is written, so a
// dst at or below src stays safe.
void EncryptRC4::Encode(void* dst, const void* src, size_t len) {
  uint8_t* out = static_cast<uint8_t*>(dst);
  const uint8_t* in = static_cast<const uint8_t*>(src);
  uint32_t* s = state_.perm;
  uintptr_t x = x_, y = y_;
  size_t n = 0;
  for (; n < len && ((x + 1) & 7) != 0; ++n) out[n] = static_cast<uint8_t>(in[n] ^ Step(s, x, y));
  if (n + 8 <= len) {
    uint32_t* cells = s + ((x + 1) & 0xFF);
    for (; n + 8 <= len; n += 8) {
      uint64_t stream = 0;
      for (int k = 0; k < 8; ++k) Swap(s, cells + k, y, stream);
      cells += 8;
      if (cells == s + 256) cells = s;
      uint64_t word;
      std::memcpy(&word, in + n, 8);
      word ^= kLittleEndian ? stream : __builtin_bswap64(stream);
      std::memcpy(out + n, &word, 8);
    }
    x = static_cast<uintptr_t>(cells - s + 255) & 0xFF;
  }
  for (; n < len; ++n) out[n] = static_cast<uint8_t>(in[n] ^ Step(s, x, y));
  x_ = static_cast<uint8_t>(x);
  y_ = static_cast<uint8_t>(y);
}

}  // namespace Kestov
