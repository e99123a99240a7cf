/*
 * Turns routes and payloads into packets, ciphers or deciphers bytes, and cuts a deciphered stream
 * back into packets. Reader and writer each keep eight route slots that start as zero routes, and
 * a packet can name a slot instead of carrying its route. Packets and cipher bytes must therefore
 * be handled once each and in stream order, or the two ends lose step.
 */
#include "loopback_server/Wire.h"

#include <algorithm>
#include <cstdio>

namespace loopback {

std::string ToString(const Route& r) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "{%u,%u,%u}", r.domain, r.scene, r.table);
  return buf;
}

StreamCipher::StreamCipher(const std::string& key) {
  for (unsigned n = 0; n < 256; ++n) s_[n] = static_cast<uint8_t>(n);
  std::array<uint8_t, 256> k{};
  const size_t len = key.size();
  // A short key repeats to fill 256 bytes: with 23 bytes, k[23] is key[0] again. Key bytes past
  // 256 are ORed in from k[0] on. The len test also keeps n % len from dividing by zero.
  for (size_t n = 0; n < std::max<size_t>(len, 256) && len > 0; ++n) {
    uint8_t byte = static_cast<uint8_t>(key[n % len]);
    if (n < 256) {
      k[n] = byte;
    } else if (n < len) {
      k[n % 256] = static_cast<uint8_t>(k[n % 256] | static_cast<uint8_t>(key[n]));
    }
  }
  unsigned j = 0;
  for (unsigned n = 0; n != 255; ++n) {
    j = (j + s_[n] + k[n]) & 0xFF;
    std::swap(s_[n], s_[j]);
  }
}

uint8_t StreamCipher::Next() {
  i_ = (i_ + 1) & 0xFF;
  j_ = (j_ + s_[i_]) & 0xFF;
  std::swap(s_[i_], s_[j_]);
  return s_[(s_[i_] + s_[j_]) & 0xFF];
}

void StreamCipher::Apply(uint8_t* data, size_t len) {
  for (size_t n = 0; n < len; ++n) data[n] ^= Next();
}

uint32_t GetU32(const uint8_t* p) {
  uint32_t v = 0;
  for (int n = 3; n >= 0; --n) v = (v << 8) | p[n];
  return v;
}

void PutU32(Bytes* out, uint32_t v) {
  for (int n = 0; n < 4; ++n) out->push_back(static_cast<uint8_t>(v >> (8 * n)));
}

void PutU64(Bytes* out, uint64_t v) {
  PutU32(out, static_cast<uint32_t>(v));
  PutU32(out, static_cast<uint32_t>(v >> 32));
}

Bytes MakePayload(uint32_t opcode, const Bytes& body) {
  Bytes out;
  PutU32(&out, opcode);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

namespace {
Route TakeRoute(const uint8_t* p) { return Route{GetU32(p), GetU32(p + 4), GetU32(p + 8)}; }
}  // namespace

PacketReader::Result PacketReader::Next(Packet* out) {
  // Consumed bytes are dropped only once they outnumber the unread ones, so a run of small packets
  // does not move the buffer each time.
  if (start_ > 0 && start_ * 2 > held_.size()) {
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  size_t avail = held_.size() - start_;
  if (avail < 4) return kNeedMore;
  const uint8_t* p = held_.data() + start_;
  uint32_t header = GetU32(p);
  size_t body = header & 0xFFFFFFu;
  // Tested before waiting for the body, so an excessive length is refused after 4 bytes. Neither
  // error result advances start_, so calling again returns the same error.
  if (body + 4 > kMaxPacket) return kTooLong;
  if (avail < body + 4) return kNeedMore;
  uint8_t b = static_cast<uint8_t>(header >> 24);
  const uint8_t* q = p + 4;
  size_t left = body;
  out->cache_byte = b;
  out->inline_routes = 0;
  if (b & 0x08) {
    if (left < 12) return kTooShortForRoutes;
    slots_[b & 7] = TakeRoute(q);
    q += 12;
    left -= 12;
    ++out->inline_routes;
  }
  // Taken before the second route is stored: with b = 0x80 both use slot 0, and the payload still
  // belongs to the route held before this packet.
  out->route = slots_[b & 7];
  if (b & 0x80) {
    if (left < 12) return kTooShortForRoutes;
    slots_[(b >> 4) & 7] = TakeRoute(q);
    q += 12;
    left -= 12;
    ++out->inline_routes;
  }
  out->payload.assign(q, q + left);
  start_ += body + 4;
  return kPacket;
}

Bytes PacketWriter::Frame(const Route& route, const Bytes& payload, bool second_route) {
  if (!primed_) {
    // Slot 0 is the most recent at first, 7 the oldest.
    for (size_t n = 0; n < 8; ++n) used_[n] = 8 - n;
    primed_ = true;
  }
  int slot = -1;
  uint64_t best = 0;
  for (int n = 0; n < 8; ++n) {
    if (slots_[n] == route && used_[n] >= best) {
      slot = n;
      best = used_[n];
    }
  }
  bool inline_route = slot < 0;
  if (inline_route) {
    // No slot holds the route, so the least recently used one is overwritten. In a new writer {0,
    // 0, 1003} takes slot 7 and b is 0x0F; sent again, it is found there and b is 0x07 with no
    // route bytes.
    slot = static_cast<int>(std::min_element(used_.begin(), used_.end()) - used_.begin());
    slots_[slot] = route;
  }
  used_[slot] = ++tick_;
  uint8_t b = static_cast<uint8_t>(slot | (inline_route ? 0x08 : 0));
  if (second_route) {
    b = static_cast<uint8_t>(b | 0x80 | (slot << 4));
  }
  size_t routes = (inline_route ? 12 : 0) + (second_route ? 12 : 0);
  Bytes out;
  PutU32(&out, static_cast<uint32_t>((routes + payload.size()) & 0xFFFFFF) | uint32_t(b) << 24);
  for (int n = 0; n < (inline_route ? 1 : 0) + (second_route ? 1 : 0); ++n) {
    PutU32(&out, route.domain);
    PutU32(&out, route.scene);
    PutU32(&out, route.table);
  }
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

}  // namespace loopback
