// A bare TCP client built from the loopback server's own wire pieces, for
// testing the server without the client's transport.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "loopback_server/LoopbackServer.h"

namespace loopback_test {

using loopback::Bytes;
using loopback::Packet;
using loopback::Route;

// Each direction has its own cipher because a stream cipher moves on with the bytes it handles, so
// one object serves one connection.
class BareClient {
 public:
  explicit BareClient(uint16_t port, const std::string& key = loopback::ServerOptions().cipher_key)
      : out_(key), in_(key) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sa.sin_port = htons(port);
    // The outcome is stored rather than asserted, so a test can also expect a refusal.
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    // Five seconds without data ends recv, so Next returns false instead of hanging the test.
    timeval tv{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~BareClient() { ::close(fd_); }
  bool connected() const { return connected_; }

  void Send(const Route& route, const Bytes& payload) { SendRaw(writer_.Frame(route, payload)); }
  // Skips the framing but not the cipher, and works on its own copy, so the caller's bytes stay
  // unchanged.
  void SendRaw(Bytes bytes) {
    out_.Apply(bytes.data(), bytes.size());
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // Next packet from the server; false on close or time-out.
  bool Next(Packet* p) {
    for (;;) {
      // Asked before reading, because one recv may have delivered several packets.
      if (reader_.Next(p) == loopback::PacketReader::kPacket) return true;
      uint8_t buf[4096];
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return false;
      in_.Apply(buf, static_cast<size_t>(n));
      reader_.Append(buf, static_cast<size_t>(n));
    }
  }
  // Zero means that no packet came.
  uint32_t NextOpcode() {
    Packet p;
    return Next(&p) ? loopback::GetU32(p.payload.data()) : 0;
  }

 private:
  int fd_;
  bool connected_;
  loopback::StreamCipher out_;
  loopback::StreamCipher in_;
  loopback::PacketWriter writer_;
  loopback::PacketReader reader_;
};

}  // namespace loopback_test
