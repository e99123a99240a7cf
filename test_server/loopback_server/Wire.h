// The server side of the game-server wire, kept apart from the client's code
// on purpose. Stream: RC4 keyed with the 255-step schedule, x = y = 0, one key
// stream per direction per connection. Packet: u32 LE header (low 24 bits
// length n of what follows, top byte the route-cache byte b), a 12-byte route
// when b & 0x08 (for slot b & 7), a second one when b & 0x80 (for slot
// (b >> 4) & 7), then the payload, which belongs to slot b & 7.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace loopback {

using Bytes = std::vector<uint8_t>;

struct Route {
  uint32_t domain = 0;
  uint32_t scene = 0;
  uint32_t table = 0;
  bool operator==(const Route& o) const { return domain == o.domain && scene == o.scene && table == o.table; }
  bool operator!=(const Route& o) const { return !(*this == o); }
};

std::string ToString(const Route& r);

class StreamCipher {
 public:
  explicit StreamCipher(const std::string& key);
  void Apply(uint8_t* data, size_t len);
  uint8_t Next();

 private:
  std::array<uint8_t, 256> s_;
  unsigned i_ = 0;
  unsigned j_ = 0;
};

// One received packet.
struct Packet {
  Route route;
  Bytes payload;
  uint8_t cache_byte = 0;
  int inline_routes = 0;
};

// Incremental parser of a deciphered stream.
class PacketReader {
 public:
  enum Result { kNeedMore, kPacket, kTooLong, kTooShortForRoutes };
  static constexpr size_t kMaxPacket = 10000000;

  void Append(const uint8_t* data, size_t len) { held_.insert(held_.end(), data, data + len); }
  Result Next(Packet* out);

 private:
  Bytes held_;
  size_t start_ = 0;
  std::array<Route, 8> slots_{};
};

// Builds packets; chooses route slots by its own least-recently-used rule.
class PacketWriter {
 public:
  // A packet carrying payload to route; with second_route the route is also
  // announced a second time in the bit-7 position (exercises the peer's
  // handling of two routes).
  Bytes Frame(const Route& route, const Bytes& payload, bool second_route = false);

 private:
  std::array<Route, 8> slots_{};
  std::array<uint64_t, 8> used_{};  // last use tick per slot; slot 0 starts most recent
  uint64_t tick_ = 8;
  bool primed_ = false;
};

void PutU32(Bytes* out, uint32_t v);
void PutU64(Bytes* out, uint64_t v);
uint32_t GetU32(const uint8_t* p);
// A payload: opcode (LE) followed by body.
Bytes MakePayload(uint32_t opcode, const Bytes& body = Bytes());

}  // namespace loopback
