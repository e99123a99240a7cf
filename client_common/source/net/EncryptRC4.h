// The stream cipher of the game-server connection: RC4 with this system's own
// key schedule, which runs 255 mixing steps (i = 0..254) instead of 256, so its
// key stream is not textbook RC4's. The server keys its cipher the same way.
// K is the key repeated from its start to 256 bytes; bytes of a key longer
// than 256 are or-ed into K from its start again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kestov {

struct EncryptRC4State {
  // Byte values in 32-bit cells: with byte cells, the swap's stores share words
  // with the cells read right after them, which halved the speed on some CPUs.
  uint32_t perm[256];

  // S[i] = i, then the 255-step schedule over the key.
  void Schedule(const uint8_t* key, size_t key_len);
};

class EncryptRC4 {
 public:
  EncryptRC4() { Init(nullptr, 0); }
  EncryptRC4(const void* key, size_t key_len) { Init(key, key_len); }

  // Keys the cipher; x = y = 0.
  void Init(const void* key, size_t key_len);
  // dst may equal src, or lie below it (data moving towards lower addresses).
  void Encode(void* dst, const void* src, size_t len);

  const EncryptRC4State& state() const { return state_; }
  uint8_t x() const { return x_; }
  uint8_t y() const { return y_; }

 private:
  uint8_t x_ = 0;
  uint8_t y_ = 0;
  EncryptRC4State state_;
};

}  // namespace Kestov
