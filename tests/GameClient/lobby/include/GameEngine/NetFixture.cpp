/*
 * Runs the client's network manager against a loopback server for the tests. The server starts
 * first and its port goes into the configuration; then the manager starts and frames are pumped
 * until a condition holds. Waiting is done by calling DealNetMsg repeatedly, so a test that stops
 * pumping also stops handling messages.
 */
#include "NetFixture.h"

#include <chrono>
#include <thread>

#include "GameEngine/IUser.h"
#include "engine/engine.h"
#include "testkit/SampleLogin.h"
#include "tproto/Payload.h"

loopback::Bytes PayloadOf(tproto::MessageWithOpcode& message) { return tproto::EncodePayload(message); }

bool ParseReceived(const loopback::ReceivedMessage& received, tproto::MessageWithOpcode& message) {
  const uint8_t* p = received.payload.data();
  return message.Unserialize(p, p + received.payload.size());
}

trelon::MSG_LOBBY_LOGIN_REPLY SampleLoginReply() { return testkit::SampleLoginReply(); }

void NetFixture::TearDown() {
  // The socket thread reads the test's clock: it ends before the clock does.
  net()->Shutdown();
  // A test that never started a server leaves this pointer null.
  if (server) server->Stop();
}

void NetFixture::StartServer(const loopback::Script& script,
                             const std::map<int, loopback::Script>& perConnection,
                             loopback::ServerOptions options) {
  server.reset(new loopback::LoopbackServer(options));
  server->SetScript(script);
  for (const auto& entry : perConnection) server->SetScriptFor(entry.first, entry.second);
  // A failed assertion returns from this function only. The port is read after Start has
  // succeeded.
  ASSERT_TRUE(server->Start());
  env.writeConfigFor("127.0.0.1", server->port());
}

void NetFixture::StartLoginServer() {
  trelon::MSG_LOBBY_LOGIN_REPLY reply = SampleLoginReply();
  StartServer(loopback::Script().Expect(10030001, kLobbyRoute).Reply(kLobbyRoute, PayloadOf(reply)));
}

bool NetFixture::PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is checked before the deadline, so at least one frame runs even with a timeout
  // of 0.
  for (;;) {
    net()->DealNetMsg();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool NetFixture::StartAndLogIn() {
  if (net()->Start() != 0) return false;
  return PumpUntil([this] { return net()->IsLogined(); });
}

void NetFixture::Push(tproto::MessageWithOpcode& message, const loopback::Route& route, int connection) {
  server->Push(connection, route, PayloadOf(message));
}

void NetFixture::PushAndHandle(tproto::MessageWithOpcode& message, const loopback::Route& route,
                               int connection) {
  const int32_t opcode = message.GetOpcode();
  int handled = 0;
  // Priority -100 puts this counter behind the tests' own listeners at 0 or -1, so they have run
  // when the wait ends.
  int32_t id = net()->AddListener(
      opcode, [&](int32_t, int32_t, int64_t, int64_t) { ++handled; }, nullptr, -100);
  Push(message, route, connection);
  // EXPECT lets the function go on after a timeout, so the listener, which refers to a local
  // variable, is still removed.
  EXPECT_TRUE(PumpUntil([&] { return handled > 0; })) << "opcode " << opcode;
  net()->RemoveListener(id);
}

void NetFixture::Watch(int32_t eventId) {
  net()->AddListener(
      eventId, [this](int32_t e, int32_t, int64_t, int64_t) { ++counts_[e]; }, nullptr, 0);
}

int NetFixture::Count(int32_t eventId) const {
  // An event that was never raised has no entry and counts as 0.
  auto it = counts_.find(eventId);
  return it == counts_.end() ? 0 : it->second;
}
