// Packet framing of the game-server stream (before ciphering):
//
//   header  4 bytes, little-endian: low 24 bits = length n of what follows,
//           top byte = path-cache byte b
//   route   12 bytes (three little-endian u32) when bit 3 of b is set: the
//           route to store in slot (b & 7)
//   route2  12 bytes when bit 7 of b is set: stored in slot ((b >> 4) & 7)
//   payload the rest: opcode (u32 little-endian) and the message fields
//
// The payload belongs to the route of slot (b & 7). The client writes at most
// one route: low nibble = slot (+8 when the route follows), high nibble = the
// same slot with bit 7 clear. A whole packet (header included) is at most
// kMaxPacketBytes.
#pragma once

#include <cstdint>

#include "net/NetTypes.h"
#include "net/PathCache.h"

namespace netmsg {

constexpr int32_t kHeaderBytes = 4;
constexpr int32_t kRouteBytes = 12;
// Room a send buffer keeps in front of its payload: header and two routes.
// Until framing, its first 12 bytes hold the route.
constexpr int32_t kSendReserve = kHeaderBytes + 2 * kRouteBytes;
constexpr int32_t kMaxPacketBytes = 10000000;
constexpr uint32_t kMaxLengthField = 0xFFFFFF;
// The largest payload whose length field fits 24 bits even with a route.
constexpr int32_t kMaxSendPayload = static_cast<int32_t>(kMaxLengthField) - kRouteBytes;

void WriteRoute(uint8_t* out, const PROCPATH& route);
PROCPATH ReadRoute(const uint8_t* in);
inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Frames a payload in place. REQUIRES: buf holds kSendReserve bytes with the
// route in its first 12, then payload_len <= kMaxSendPayload payload bytes.
// Writes the header (and the route on a cache miss) right in front of the
// payload and returns the offset in buf where the frame starts.
int32_t FrameInPlace(PathCache& send_cache, uint8_t* buf, int32_t payload_len);

class PacketSink {
 public:
  // One payload with its route; return false to stop parsing.
  virtual bool OnPacket(const PROCPATH& route, uint8_t* payload, int32_t len) = 0;

 protected:
  ~PacketSink() = default;
};

struct ParseResult {
  int32_t consumed;  // bytes of whole packets taken from the front
  int32_t error;     // 0, kErrPacketTooLong or kErrRouteTooShort
};

// Parses whole packets from the front of data[0, count) (already deciphered),
// storing announced routes in recv_cache. Stops at an incomplete packet, at
// the first error, or when the sink asks to.
ParseResult ParsePackets(uint8_t* data, int32_t count, PathCache& recv_cache, PacketSink& sink);

}  // namespace netmsg
