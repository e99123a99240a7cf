// Runs the loopback game-server stand-in by hand: answers echoes and records
// what it receives, printing each message. Usage: loopback_server_main [seconds]
#include <cstdio>
#include <cstdlib>

#include "loopback_server/LoopbackServer.h"

int main(int argc, char** argv) {
  loopback::ServerOptions options;
  options.max_lifetime_ms = (argc > 1 ? std::atoi(argv[1]) : 60) * 1000;
  loopback::LoopbackServer server(options);
  if (!server.Start()) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::printf("listening on 127.0.0.1:%u\n", server.port());
  std::fflush(stdout);
  size_t shown = 0;
  while (!server.Stopped()) {
    server.WaitForMessages(shown + 1, 1000);
    auto messages = server.Received();
    for (; shown < messages.size(); ++shown) {
      const loopback::ReceivedMessage& m = messages[shown];
      std::printf("#%d %s opcode %u, %zu bytes\n", m.connection, loopback::ToString(m.route).c_str(),
                  m.opcode, m.payload.size());
    }
    std::fflush(stdout);
  }
  return 0;
}
