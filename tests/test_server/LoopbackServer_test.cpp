// The loopback server driven by a bare TCP client built from its own wire
// pieces: scripts, responder, pushes, pauses, per-connection scripts, framing
// errors and the bounds after which it stops.
#include "loopback_server/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BareClient.h"

namespace {

using loopback::Bytes;
using loopback::LoopbackServer;
using loopback::MakePayload;
using loopback::Packet;
using loopback::Route;
using loopback::Script;

using loopback_test::BareClient;

constexpr Route kLobby{0, 0, 1003};

TEST(LoopbackServer, LongScriptedExchangeRunsInOrder) {
  LoopbackServer server;
  Script s;
  // Every step has its own opcode and its own reply, so a skipped or swapped step would show up as
  // a wrong number.
  for (uint32_t i = 0; i < 50; ++i)
    s.Expect(10070010 + i, Route{1, 2, 3}).Reply(Route{1, 2, 3}, MakePayload(20000000 + i));
  server.SetScript(s);
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  ASSERT_TRUE(c.connected());
  // Waiting for each reply before the next send keeps client and script in step. The last request
  // is 10070010 + 49 = 10070059, which is checked below.
  for (uint32_t i = 0; i < 50; ++i) {
    c.Send(Route{1, 2, 3}, MakePayload(10070010 + i));
    EXPECT_EQ(c.NextOpcode(), 20000000 + i);
  }
  EXPECT_TRUE(server.WaitForScriptDone(0));
  auto got = server.Received();
  ASSERT_EQ(got.size(), 50u);
  EXPECT_EQ(got[49].opcode, 10070059u);
  EXPECT_EQ(server.Unexpected(), 0);
}

TEST(LoopbackServer, ExpectIgnoresOtherMessagesAndCountsThem) {
  LoopbackServer server;
  // Opcode and route must both match. The first two messages below miss on one or the other and
  // are counted as unexpected; the third fits and releases the reply.
  server.SetScript(Script().Expect(2, Route{0, 0, 1003}).Reply(kLobby, MakePayload(3)));
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  c.Send(kLobby, MakePayload(1));
  c.Send(Route{9, 9, 9}, MakePayload(2));  // right opcode, wrong route
  c.Send(kLobby, MakePayload(2));
  // Reading the reply first settles the counts: TCP keeps order, so the server has already handled
  // the two earlier messages.
  EXPECT_EQ(c.NextOpcode(), 3u);
  EXPECT_EQ(server.Unexpected(), 2);
  EXPECT_TRUE(server.WaitForReceived(2, 2));  // counted by opcode, whatever the route
  EXPECT_EQ(server.CountReceived(1), 1u);
  // Only one message with opcode 1 was sent, so waiting for two must run out; the short limit
  // keeps the test quick.
  EXPECT_FALSE(server.WaitForReceived(1, 2, 50));
}

TEST(LoopbackServer, AnswersEchoesWithTheirTime) {
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  Bytes body;
  // All eight bytes differ, so any change of order in the echoed body would be noticed.
  loopback::PutU64(&body, 0x0102030405060708ull);
  c.Send(Route{0, 0, 1032}, MakePayload(10320002, body));
  Packet p;
  ASSERT_TRUE(c.Next(&p));
  EXPECT_EQ(loopback::GetU32(p.payload.data()), 10320003u);
  // The first four bytes are the opcode, and the rest must equal what was sent.
  EXPECT_EQ(Bytes(p.payload.begin() + 4, p.payload.end()), body);
  EXPECT_EQ(server.EchoRequests(), 1u);
  // Echoes appear in the record only when asked for with true.
  EXPECT_TRUE(server.Received().empty());
  EXPECT_EQ(server.Received(true).size(), 1u);
  EXPECT_EQ(server.CountReceived(10320002), 0u);  // keep-alive echoes are left out
}

TEST(LoopbackServer, ResponderPlaysTheServer) {
  LoopbackServer server;
  // One message in gives two out, in the order they were pushed: 10 is answered by 11 on the
  // sender's route, then by 99 on the lobby route.
  server.SetResponder([](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
    out->push_back(loopback::Outgoing{m.route, MakePayload(m.opcode + 1)});
    out->push_back(loopback::Outgoing{kLobby, MakePayload(99)});
  });
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  c.Send(Route{4, 4, 4}, MakePayload(10));
  Packet p;
  ASSERT_TRUE(c.Next(&p));
  EXPECT_EQ(loopback::GetU32(p.payload.data()), 11u);
  EXPECT_EQ(p.route, (Route{4, 4, 4}));
  EXPECT_EQ(c.NextOpcode(), 99u);
}

TEST(LoopbackServer, PauseResumeAndPush) {
  LoopbackServer server;
  // The script halts after 1. The pushed 2 goes out past the halted script, and 3 follows only
  // after Resume, so the client sees 1, 2, 3.
  server.SetScript(Script().Send(kLobby, MakePayload(1)).Pause().Send(kLobby, MakePayload(3)));
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  EXPECT_EQ(c.NextOpcode(), 1u);
  // Connection 0 must be known to the server before the calls below address it by index.
  ASSERT_TRUE(server.WaitForConnections(1));
  EXPECT_FALSE(server.ScriptDone(0));
  server.Push(0, kLobby, MakePayload(2));
  EXPECT_EQ(c.NextOpcode(), 2u);
  server.Resume(0);
  EXPECT_EQ(c.NextOpcode(), 3u);
  EXPECT_TRUE(server.ScriptDone(0));
}

TEST(LoopbackServer, ScriptsPerConnection) {
  LoopbackServer server;
  server.SetScript(Script().Send(kLobby, MakePayload(100)));
  // Connections are numbered from zero, so this replaces the script for the second one only; the
  // first and third still get 100.
  server.SetScriptFor(1, Script().Send(kLobby, MakePayload(101)));
  ASSERT_TRUE(server.Start());
  BareClient a(server.port());
  // Reading here before opening the next client fixes which connection gets which number.
  EXPECT_EQ(a.NextOpcode(), 100u);
  BareClient b(server.port());
  EXPECT_EQ(b.NextOpcode(), 101u);
  BareClient d(server.port());
  EXPECT_EQ(d.NextOpcode(), 100u);
}

TEST(LoopbackServer, ClientFramingErrorClosesTheConnection) {
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  Bytes h;
  // Sent raw because the packet writer would build a proper frame. The cipher still applies, so
  // the server sees exactly this value after deciphering.
  loopback::PutU32(&h, 0xFFFFFF);
  c.SendRaw(h);
  EXPECT_TRUE(server.WaitForClosed(1));
  EXPECT_EQ(server.FramingErrors(), 1);
  Packet p;
  EXPECT_FALSE(c.Next(&p));
}

TEST(LoopbackServer, StopsAfterItsMessageBound) {
  loopback::ServerOptions options;
  options.max_messages = 3;
  LoopbackServer server(options);
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  // The third message reaches the bound. No script is set, so the client has no packet to read
  // before the close.
  for (uint32_t i = 0; i < 3; ++i) c.Send(kLobby, MakePayload(i + 1));
  Packet p;
  EXPECT_FALSE(c.Next(&p));  // closed by the server
  EXPECT_TRUE(server.Stopped());
  EXPECT_EQ(server.Received().size(), 3u);
}

TEST(LoopbackServer, StopsAfterItsLifetime) {
  loopback::ServerOptions options;
  // A lifetime of zero runs out at once, so no client is needed.
  options.max_lifetime_ms = 0;
  LoopbackServer server(options);
  ASSERT_TRUE(server.Start());
  EXPECT_TRUE(server.WaitForStopped());  // on its own, without Stop
}

TEST(LoopbackServer, StopEndsWhileAPeerDoesNotRead) {
  LoopbackServer server;
  Script s;
  // Far more than the loopback socket buffers hold: the server waits to write.
  for (int i = 0; i < 4; ++i) s.Send(kLobby, MakePayload(1, Bytes(8 << 20, 0)));
  server.SetScript(s);
  ASSERT_TRUE(server.Start());
  // A plain socket is used so that nothing reads the data and the server stays blocked.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sa.sin_port = htons(server.port());
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  char byte;
  // Blocks until the first byte arrives, but MSG_PEEK leaves it in the buffer, so nothing is
  // drained.
  ASSERT_EQ(::recv(fd, &byte, 1, MSG_PEEK), 1);  // the server is writing now
  server.Stop();                                 // and gives the stalled peer up
  EXPECT_TRUE(server.Stopped());
  EXPECT_EQ(server.ClosedConnections(), 1);
  ::close(fd);
}

TEST(LoopbackServer, RefusingServerHasNoListener) {
  loopback::ServerOptions options;
  options.refuse_connections = true;
  LoopbackServer server(options);
  // Start succeeds even when refusing, and the port is still there to be tried.
  ASSERT_TRUE(server.Start());
  BareClient c(server.port());
  EXPECT_FALSE(c.connected());
}

}  // namespace
