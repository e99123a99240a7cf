/*
 * Turns a payload into a frame and a byte stream back into payloads. Both directions depend on a
 * path cache that must see the packets in stream order, since a route already announced is named
 * by its slot alone.
 */
#include "net/Framing.h"

namespace netmsg {

void WriteRoute(uint8_t* out, const PROCPATH& route) {
  WriteU32(out, route.domain);
  WriteU32(out + 4, route.scene);
  WriteU32(out + 8, route.table);
}

PROCPATH ReadRoute(const uint8_t* in) { return PROCPATH{ReadU32(in), ReadU32(in + 4), ReadU32(in + 8)}; }

int32_t FrameInPlace(PathCache& send_cache, uint8_t* buf, int32_t payload_len) {
  PROCPATH route = ReadRoute(buf);
  // The first lookup decides whether the route goes inline; the second always
  // hits and yields the bare slot for the high nibble.
  int first = send_cache.Lookup(route);
  int second = send_cache.Lookup(route);
  int32_t r = (first & PathCache::kMissFlag) ? kRouteBytes : 0;
  // A payload of 20 bytes with a new route gives r = 12, start = 12 and length 32; with a cached
  // route, start = 24 and length 20.
  int32_t start = kSendReserve - kHeaderBytes - r;
  uint32_t cache_byte = static_cast<uint32_t>(first & 0x0F) | static_cast<uint32_t>(second & 0x07) << 4;
  WriteU32(buf + start, (static_cast<uint32_t>(r + payload_len) & kMaxLengthField) | cache_byte << 24);
  if (r != 0) WriteRoute(buf + start + kHeaderBytes, route);
  return start;
}

ParseResult ParsePackets(uint8_t* data, int32_t count, PathCache& recv_cache, PacketSink& sink) {
  int32_t pos = 0;
  while (count - pos >= kHeaderBytes) {
    uint32_t header = ReadU32(data + pos);
    int32_t n = static_cast<int32_t>(header & kMaxLengthField);
    int32_t size = n + kHeaderBytes;
    // Checked before waiting for the rest, so an oversized length is refused as soon as its header
    // is in.
    if (size > kMaxPacketBytes) return ParseResult{pos, kErrPacketTooLong};
    if (count - pos < size) break;
    uint8_t b = static_cast<uint8_t>(header >> 24);
    uint8_t* p = data + pos + kHeaderBytes;
    if (b & 0x08) {
      if (n <= 11) return ParseResult{pos, kErrRouteTooShort};
      recv_cache.Store(b & 7, ReadRoute(p));
      p += kRouteBytes;
      n -= kRouteBytes;
    }
    // Copied out before a second route is stored, which may take the same slot.
    PROCPATH route = recv_cache.At(b & 7);
    if (b & 0x80) {
      if (n < kRouteBytes) return ParseResult{pos, kErrRouteTooShort};
      recv_cache.Store((b >> 4) & 7, ReadRoute(p));
      p += kRouteBytes;
      n -= kRouteBytes;
    }
    // Advanced before the sink runs, so a packet on which it stops still counts as consumed.
    pos += size;
    if (!sink.OnPacket(route, p, n)) break;
  }
  return ParseResult{pos, 0};
}

}  // namespace netmsg
