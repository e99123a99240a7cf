/*
 * Builds a connection's script as a list of steps: a builder call fills in one Step, appends it
 * through Add and returns the script, so calls chain in the order the steps will run. Nothing is
 * sent here; the finished list is read through steps(). The malformed packets have their headers
 * put together by hand and go through SendRaw, since PacketWriter would frame them correctly.
 */
#include "loopback_server/Script.h"

namespace loopback {

Script& Script::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

Script& Script::Expect(uint32_t opcode) {
  Step s;
  s.kind = Step::kExpect;
  s.opcode = opcode;
  return Add(s);
}

Script& Script::Expect(uint32_t opcode, const Route& route) {
  Step s;
  s.kind = Step::kExpect;
  s.opcode = opcode;
  s.route = route;
  return Add(s);
}

Script& Script::Send(const Route& route, const Bytes& payload) {
  Step s;
  s.kind = Step::kSend;
  s.route = route;
  s.payload = payload;
  return Add(s);
}

Script& Script::SendWithSecondRoute(const Route& route, const Bytes& payload) {
  Step s;
  s.kind = Step::kSend;
  s.route = route;
  s.payload = payload;
  s.second_route = true;
  return Add(s);
}

Script& Script::SendEchoRequest(uint64_t time_ms) {
  Bytes body;
  PutU64(&body, time_ms);
  return Send(Route{0, 0, 1032}, MakePayload(10320002, body));
}

Script& Script::SendGarbagePayload(size_t size, uint32_t seed) {
  Bytes noise(size);
  // Xorshift never leaves zero, so seed 0 is replaced by 1 and gives the same bytes as seed 1,
  // starting with 0x21.
  uint32_t x = seed ? seed : 1;
  for (uint8_t& b : noise) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return Send(Route{0, 0, 1003}, noise);
}

Script& Script::SendOversizedLength() {
  Bytes raw;
  // The length 9,999,997 fits in 24 bits and, with the 4 header bytes, passes kMaxPacket by one.
  // No body follows, so the header alone must be refused.
  PutU32(&raw, (10000001u - 4u) | (0x77u << 24));
  return SendRaw(raw);
}

Script& Script::SendTooShortForRoutes(bool second) {
  Bytes raw;
  if (second) {
    // Slot 0 from the cache, a second route announced with 11 bytes left.
    PutU32(&raw, 11u | (0x80u << 24));
  } else {
    // 0x0F announces an inline route for slot 7, which takes 12 bytes. The 11 sent complete the
    // packet, so PacketReader reports an error instead of waiting.
    PutU32(&raw, 11u | (0x0Fu << 24));
  }
  raw.insert(raw.end(), 11, 0xAB);
  return SendRaw(raw);
}

Script& Script::SendRaw(const Bytes& bytes, bool cipher) {
  Step s;
  s.kind = Step::kSendRaw;
  s.payload = bytes;
  s.cipher = cipher;
  return Add(s);
}

Script& Script::Close() {
  Step s;
  s.kind = Step::kClose;
  return Add(s);
}

Script& Script::CloseMidFrame(const Bytes& payload, const Route& route) {
  Step s;
  s.kind = Step::kCloseMidFrame;
  s.route = route;
  s.payload = payload;
  return Add(s);
}

Script& Script::GoSilent() {
  Step s;
  s.kind = Step::kGoSilent;
  return Add(s);
}

Script& Script::SplitBytes(bool on) {
  Step s;
  s.kind = Step::kSplitBytes;
  s.on = on;
  return Add(s);
}

Script& Script::CoalesceBegin() {
  Step s;
  s.kind = Step::kCoalesceBegin;
  return Add(s);
}

Script& Script::CoalesceFlush() {
  Step s;
  s.kind = Step::kCoalesceFlush;
  return Add(s);
}

Script& Script::Pause() {
  Step s;
  s.kind = Step::kPause;
  return Add(s);
}

}  // namespace loopback
