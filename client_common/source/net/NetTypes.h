// Shared types of the transport: the route of a message and the result codes
// that callers handle by name. Socket errors are negated errno values.
#pragma once

#include <cstdint>

namespace netmsg {

// Route of a message: {domain, scene, table or service}. Services are
// addressed as {0, 0, service}.
struct PROCPATH {
  uint32_t domain;
  uint32_t scene;
  uint32_t table;

  bool operator==(const PROCPATH& o) const {
    return domain == o.domain && scene == o.scene && table == o.table;
  }
  bool operator!=(const PROCPATH& o) const { return !(*this == o); }
};

// Services on the server.
constexpr uint32_t kServiceLobby = 1003;
constexpr uint32_t kServiceRole = 1013;
constexpr uint32_t kServiceEcho = 1032;

// Keep-alive echo: request carries the client's wall-clock ms, the 12-byte
// reply carries it back.
constexpr uint32_t kOpcodeEchoRequest = 10320002;
constexpr uint32_t kOpcodeEchoReply = 10320003;

// A packet too short for the routes its header announces.
constexpr int32_t kErrRouteTooShort = static_cast<int32_t>(0x82340011u);
// A packet whose size exceeds kMaxPacketBytes.
constexpr int32_t kErrPacketTooLong = -1;

}  // namespace netmsg
