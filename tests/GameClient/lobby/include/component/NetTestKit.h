// What the components' loopback tests read off the server: the messages of one
// opcode it received, and a wait for them.
#pragma once

#include <cstdint>
#include <vector>

#include "loopback_server/LoopbackServer.h"

namespace componenttest {

inline std::vector<loopback::ReceivedMessage> SentOf(const loopback::LoopbackServer& server,
                                                     uint32_t opcode) {
  std::vector<loopback::ReceivedMessage> out;
  for (const auto& m : server.Received()) {
    if (m.opcode == opcode) out.push_back(m);
  }
  return out;
}

// True once the server holds count messages of the opcode; false after about 5 s.
inline bool WaitForSent(const loopback::LoopbackServer& server, uint32_t opcode, size_t count) {
  for (int i = 0; i < 500; ++i) {
    if (SentOf(server, opcode).size() >= count) return true;
    server.WaitForMessages(server.Received().size() + 1, 10);
  }
  return false;
}

}  // namespace componenttest
