// A game-server stand-in on 127.0.0.1 for tests: listens on an ephemeral port,
// speaks the framed, ciphered protocol, answers keep-alive echoes, runs a
// Script on every connection and records every message it receives. It stops
// by itself after a bounded time or message count.
//
//   loopback::LoopbackServer server;
//   server.SetScript(Script().Expect(10030001).Reply({0, 0, 1003}, reply));
//   server.Start();
//   ... client connects to server.port() ...
//   server.WaitForMessages(1);
//   EXPECT_EQ(server.Received()[0].opcode, 10030001u);
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_server/Script.h"
#include "loopback_server/Wire.h"

namespace loopback {

struct ServerOptions {
  // Same 23 printable bytes as the client's default setting.
  std::string cipher_key = "Kestov-Trelon-RC4-Key23";
  // Refuse every connection: the port is reserved, then nothing listens.
  bool refuse_connections = false;
  bool answer_echo = true;
  // Bounds after which the server closes everything and stops.
  int max_lifetime_ms = 60000;
  size_t max_messages = 200000;
};

struct ReceivedMessage;

// Messages a responder sends back.
struct Outgoing {
  Route route;
  Bytes payload;
};
// Called on the server thread for every received message that no Expect of
// the script took (keep-alive echoes excluded); appends the replies to send.
// Lets a test play a whole game server without scripting every step.
using Responder = std::function<void(const ReceivedMessage& message, std::vector<Outgoing>* replies)>;

struct ReceivedMessage {
  int connection;  // 0 for the first accepted connection, then 1, ...
  Route route;
  uint32_t opcode;  // 0 when the payload is shorter than 4 bytes
  Bytes payload;
  uint8_t cache_byte;
  int inline_routes;
};

class LoopbackServer {
 public:
  explicit LoopbackServer(ServerOptions options = ServerOptions());
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // The script of every connection, unless one is set for its index.
  void SetScript(const Script& script);
  void SetScriptFor(int connection, const Script& script);
  // Set before Start.
  void SetResponder(Responder responder);

  // Binds 127.0.0.1:0 and starts serving; false when the socket set-up fails.
  bool Start();
  void Stop();
  uint16_t port() const { return port_; }

  // Sends from the test thread, at once, on a live connection.
  void Push(int connection, const Route& route, const Bytes& payload);
  // Continues a script stopped at a Pause step.
  void Resume(int connection);
  void CloseConnection(int connection);

  // Everything received so far (echo requests left out unless asked for).
  std::vector<ReceivedMessage> Received(bool with_echo = false) const;
  // How many of them carry the opcode, without copying any (long streams ask often).
  size_t CountReceived(uint32_t opcode) const;
  size_t EchoRequests() const;
  int Connections() const;
  int ClosedConnections() const;
  // Packets whose framing the server could not read (too long, too short).
  int FramingErrors() const;
  // Messages that arrived while no Expect wanted them and no responder is set.
  int Unexpected() const;
  // True when connection's script has run to its end.
  bool ScriptDone(int connection) const;
  bool Stopped() const;

  // Block until the condition holds or the time-out passes; false on time-out.
  bool WaitForMessages(size_t count, int timeout_ms = 5000) const;
  bool WaitForReceived(uint32_t opcode, size_t count, int timeout_ms = 5000) const;
  bool WaitForConnections(int count, int timeout_ms = 5000) const;
  bool WaitForClosed(int count, int timeout_ms = 5000) const;
  bool WaitForScriptDone(int connection, int timeout_ms = 5000) const;
  bool WaitForEchoRequests(size_t count, int timeout_ms = 5000) const;
  bool WaitForStopped(int timeout_ms = 5000) const;

 private:
  struct Connection;

  void Run();
  void Accept();
  void OnReadable(Connection& c);
  void RunSteps(Connection& c);
  void SendPacket(Connection& c, const Route& route, const Bytes& payload, bool second_route);
  void WriteBytes(Connection& c, Bytes bytes, bool cipher);
  void WriteAll(Connection& c, const uint8_t* data, size_t len);
  void CloseLocked(Connection& c);
  void Wake();
  Connection* Find(int connection);
  template <typename Pred>
  bool WaitFor(Pred pred, int timeout_ms) const;
  size_t CountLocked(uint32_t opcode) const;

  ServerOptions options_;
  Script default_script_;
  std::map<int, Script> scripts_;
  Responder responder_;
  int listen_fd_ = -1;
  int wake_fds_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::thread thread_;
  bool running_ = false;
  std::atomic<bool> quit_{false};
  std::chrono::steady_clock::time_point deadline_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::unique_ptr<Connection>> connections_;
  bool stop_requested_ = false;
  std::vector<ReceivedMessage> received_;
  size_t echo_requests_ = 0;
  int closed_ = 0;
  int framing_errors_ = 0;
  int unexpected_ = 0;
  bool stopped_ = false;
};

}  // namespace loopback
