// The game server of the Java host's run of libgameclient.so: the desktop host's
// in-process lobby (the whole platform) as a process of its own, so that the
// virtual machine holds nothing but the client's library. It prints its port, then
// one line for each message the client sends that the host checks, and ends when
// its standard input closes (the host has ended) or after its lifetime.
//
//   listening 127.0.0.1:PORT
//   login SERIAL             the login request, with the user serial it carries
//   profile NAME HEAD SEX    the profile report a client sends once logged in
//   message SERVICE OPCODE   any other message
//
// Usage: jvm_lobby_server [seconds]
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DesktopLobby.h"
#include "loopback_server/Messages.h"
#include "util/Time.h"

namespace {

bool InputClosed() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  char byte;
  return read(STDIN_FILENO, &byte, 1) <= 0;
}

std::string Describe(const loopback::ReceivedMessage& m) {
  trelon::MSG_LOBBY_LOGIN_REQUEST login;
  if (m.opcode == trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode && loopback::Decode(m, &login))
    return "login " + std::string(login.userSn.c_str());
  trelon::MSG_ROLE_CHANGE_PROPERTY_REQUEST profile;
  if (m.opcode == trelon::MSG_ROLE_CHANGE_PROPERTY_REQUEST::kOpcode && loopback::Decode(m, &profile))
    return "profile " + std::string(profile.nickName.c_str()) + " " + profile.headUrl.c_str() + " " +
           std::to_string(profile.sex.Get());
  return "message " + std::to_string(m.route.table) + " " + std::to_string(m.opcode);
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t lifetimeMs = (argc > 1 ? std::atoi(argv[1]) : 120) * 1000LL;
  std::string error;
  std::unique_ptr<DesktopLobby> lobby = DesktopLobby::Start(&error);
  if (!lobby) {
    std::fprintf(stderr, "jvm_lobby_server: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening 127.0.0.1:%u\n", lobby->port());
  std::fflush(stdout);
  const int64_t endMs = Kestov::monotonic_milliseconds() + lifetimeMs;
  size_t shown = 0;
  while (!InputClosed() && Kestov::monotonic_milliseconds() < endMs) {
    lobby->server().WaitForMessages(shown + 1, 100);
    const std::vector<loopback::ReceivedMessage> messages = lobby->server().Received();
    for (; shown < messages.size(); ++shown) std::printf("%s\n", Describe(messages[shown]).c_str());
    std::fflush(stdout);
  }
  lobby->server().Stop();
  return 0;
}
