// What the loopback server does on a connection, step by step. Steps run in
// order: an Expect waits for a matching message (keep-alive echoes never
// satisfy an Expect unless it asks for the echo opcode); every other step runs
// at once. Reads as the exchange it scripts:
//
//   Script s;
//   s.Expect(10030001, Route{0, 0, 1003})
//    .Reply(Route{0, 0, 1003}, MakePayload(10030002, login_reply_fields))
//    .Expect(10030010)
//    .Send(Route{7, 1, 0}, MakePayload(10070001, welcome))
//    .CloseMidFrame(MakePayload(10070002, Bytes(100, 0)));
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "loopback_server/Wire.h"

namespace loopback {

struct Step {
  enum Kind {
    kExpect,
    kSend,           // a framed, ciphered packet
    kSendRaw,        // bytes written as given (after ciphering when cipher is set)
    kClose,          // close the connection now
    kCloseMidFrame,  // write the first half of a packet, then close
    kGoSilent,       // send nothing any more, answer no echo (still reads)
    kSplitBytes,     // following writes go out one byte per send call
    kCoalesceBegin,  // following packets are held back ...
    kCoalesceFlush,  // ... and written in one send call here
    kPause,          // stop running steps until Resume() from the test
  };
  Kind kind = kSend;
  uint32_t opcode = 0;
  std::optional<Route> route;  // Expect: required route; Send: the route
  Bytes payload;
  bool second_route = false;
  bool cipher = true;
  bool on = true;
};

class Script {
 public:
  // Waits for a message with this opcode (and route, when given).
  Script& Expect(uint32_t opcode);
  Script& Expect(uint32_t opcode, const Route& route);
  // Sends a packet. Reply reads better after an Expect; both are the same.
  Script& Send(const Route& route, const Bytes& payload);
  Script& Reply(const Route& route, const Bytes& payload) { return Send(route, payload); }
  // Sends a packet that announces its route twice (slot and bit-7 route).
  Script& SendWithSecondRoute(const Route& route, const Bytes& payload);
  // An echo request from the server's side (opcode 10320002 with a time).
  Script& SendEchoRequest(uint64_t time_ms = 0);
  // Well-framed packets whose payloads are noise of the given size
  // (deterministic bytes).
  Script& SendGarbagePayload(size_t size, uint32_t seed = 1);
  // A header whose length makes the packet 10,000,001 bytes.
  Script& SendOversizedLength();
  // A packet whose header announces an inline route but holds only 11 bytes
  // (second = true: announces a second route with too few bytes left).
  Script& SendTooShortForRoutes(bool second = false);
  Script& SendRaw(const Bytes& bytes, bool cipher = true);
  Script& Close();
  Script& CloseMidFrame(const Bytes& payload, const Route& route = Route{0, 0, 1003});
  Script& GoSilent();
  Script& SplitBytes(bool on = true);
  Script& CoalesceBegin();
  Script& CoalesceFlush();
  Script& Pause();

  const std::vector<Step>& steps() const { return steps_; }
  bool empty() const { return steps_.empty(); }

 private:
  Script& Add(Step step);
  std::vector<Step> steps_;
};

}  // namespace loopback
