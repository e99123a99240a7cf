// The network manager against the loopback test server, with every service real.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "GameEngine/CNetManage.h"
#include "GameEngine/Catalogue.h"
#include "ServicesTestEnv.h"
#include "loopback_server/LoopbackServer.h"

loopback::Bytes PayloadOf(tproto::MessageWithOpcode& message);

// Parses a payload the server received into message; false when it does not parse.
bool ParseReceived(const loopback::ReceivedMessage& received, tproto::MessageWithOpcode& message);

// The sample player's login reply (testkit/SampleLogin.h).
trelon::MSG_LOBBY_LOGIN_REPLY SampleLoginReply();

const loopback::Route kLobbyRoute{0, 0, 1003};
const loopback::Route kRoleRoute{0, 0, 1013};

class NetFixture : public ::testing::Test {
 protected:
  void SetUp() override { env.runScene(); }
  void TearDown() override;

  // Starts a server running the script on every connection and names it in
  // config.xml (before the network manager first loads it).
  void StartServer(const loopback::Script& script, const std::map<int, loopback::Script>& perConnection = {},
                   loopback::ServerOptions options = loopback::ServerOptions());
  // A server whose connections log in with the sample reply and then stay.
  void StartLoginServer();
  CNetManage* net() { return static_cast<CNetManage*>(INetManage::shareNetMgr()); }

  // Runs frames (DealNetMsg) until the condition holds; false after 5 s of real
  // time (the I/O thread works in real time, whatever the test clock says).
  bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
  // Starts the manager and pumps until logged in.
  bool StartAndLogIn();
  // Pushes a message from the server on connection 0 (or the one given).
  void Push(tproto::MessageWithOpcode& message, const loopback::Route& route = kLobbyRoute,
            int connection = 0);
  // Pushes and pumps until a listener for the message's opcode has run.
  void PushAndHandle(tproto::MessageWithOpcode& message, const loopback::Route& route = kLobbyRoute,
                     int connection = 0);
  // Counts the events raised on the manager's bus.
  int Count(int32_t eventId) const;
  void Watch(int32_t eventId);

  ServicesTestEnv env;
  std::unique_ptr<loopback::LoopbackServer> server;
  std::map<int32_t, int> counts_;
};
