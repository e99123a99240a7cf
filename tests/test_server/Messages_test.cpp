/*
 * Checks that typed messages survive the trip into bytes and back, first in memory and then
 * through a running server. In the second test an encoded request goes out through BareClient, the
 * script answers it, and both the reply and the server's own record are decoded.
 */
#include "loopback_server/Messages.h"

#include <gtest/gtest.h>

#include "BareClient.h"
#include "protocol/trelon_messages.h"

namespace {

using loopback::Bytes;
using loopback::Route;

TEST(LoopbackMessages, EncodeAndDecodeRoundTrip) {
  trelon::MSG_LOBBY_LOGIN_REQUEST login;
  login.appId = 7;
  login.userSn = "U1024";
  Bytes payload = loopback::Encode(login);
  // The opcode leads the payload, which is how Decode can turn down a different message type.
  EXPECT_EQ(loopback::GetU32(payload.data()), 10030001u);
  trelon::MSG_LOBBY_LOGIN_REQUEST back;
  ASSERT_TRUE(loopback::Decode(payload, &back));
  EXPECT_EQ(back.appId.Get(), 7);
  EXPECT_EQ(back.userSn, "U1024");
  trelon::MSG_LOBBY_LOGIN_REPLY other;
  EXPECT_FALSE(loopback::Decode(payload, &other));  // another opcode
  // Two bytes cannot even hold the four-byte opcode.
  EXPECT_FALSE(loopback::Decode(Bytes{1, 2}, &back));
}

TEST(LoopbackMessages, ScriptRepliesWithAMessage) {
  trelon::MSG_LOBBY_LOGIN_REPLY reply;
  reply.resultText = "ok";
  loopback::LoopbackServer server;
  server.SetScript(loopback::Script()
                       .Expect(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, Route{0, 0, 1003})
                       .Reply(Route{0, 0, 1003}, loopback::Encode(reply)));
  ASSERT_TRUE(server.Start());
  loopback_test::BareClient client(server.port());
  ASSERT_TRUE(client.connected());
  trelon::MSG_LOBBY_LOGIN_REQUEST login;
  login.appId = 3;
  client.Send(Route{0, 0, 1003}, loopback::Encode(login));
  loopback::Packet p;
  ASSERT_TRUE(client.Next(&p));
  trelon::MSG_LOBBY_LOGIN_REPLY got;
  ASSERT_TRUE(loopback::Decode(p.payload, &got));
  EXPECT_EQ(got.resultText, "ok");
  trelon::MSG_LOBBY_LOGIN_REQUEST seen;
  // Makes sure an entry exists before index 0 is read.
  ASSERT_TRUE(server.WaitForMessages(1));
  ASSERT_TRUE(loopback::Decode(server.Received()[0], &seen));
  EXPECT_EQ(seen.appId.Get(), 3);
}

}  // namespace
