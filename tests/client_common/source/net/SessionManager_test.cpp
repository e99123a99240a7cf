/*
 * Drives the client transport against a scripted loopback server and checks its states, framing,
 * routes, echo timing, choice of address and event ownership. A typical test sets the script,
 * starts the server, connects a Client, then sends payloads and compares the fetched events,
 * written as "data opcode/size", with the expected list. Client and server run concurrently, so a
 * test waits for the server to reach a point before it reads what the server recorded. Tests about
 * time create a ManualClock before the client, advance it by hand and call RunKeepAlive to let the
 * transport act on the new time.
 */
#include "net/SessionManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TransportHarness.h"
#include "android/log_capture.h"
#include "net/Framing.h"
#include "util/Time.h"

namespace {

using loopback::Bytes;
using loopback::LoopbackServer;
using loopback::MakePayload;
using loopback::Route;
using loopback::Script;
using netmsg::PROCPATH;
using netmsg::SessionEventBuffer;
using nettest::Client;

constexpr Route kLobby{0, 0, 1003};

// Copies the characters without a terminating zero: "scene" gives 5 bytes, hence the size 9 with
// its opcode in the round-trip test.
Bytes Body(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Walks through the states in order: before Init both Start and Stop are refused with -1, Init
// leads to idle, and Clear leads back to not initialised.
TEST(SessionManager, StatesAndRefusalsWithoutAConnection) {
  netmsg::SessionManager m;
  EXPECT_EQ(m.GetState(), netmsg::ISessionManager::kNotInitialised);
  EXPECT_EQ(m.Stop(), -1);
  EXPECT_EQ(m.Start(), -1);
  ASSERT_EQ(m.Init(), 0);
  EXPECT_EQ(m.GetState(), netmsg::ISessionManager::kIdle);
  uint8_t bytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(m.Send(PROCPATH{0, 0, 1003}, bytes, 4), -1);  // not connected
  EXPECT_TRUE(m.Addr_IsEmpty());
  m.Addr_Append("127.0.0.1", 9);
  EXPECT_FALSE(m.Addr_IsEmpty());
  m.Addr_Reset();
  EXPECT_TRUE(m.Addr_IsEmpty());
  EXPECT_EQ(m.GetDelayLevel(), 0);
  m.Clear();
  EXPECT_EQ(m.GetState(), netmsg::ISessionManager::kNotInitialised);
}

// An empty address list is not an error of Start itself. Start returns 0, and the caller learns of
// the failure from the event and the state.
TEST(SessionManager, NoAddressMeansConnectFailed) {
  Client c;
  EXPECT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connect-failed"}));
  EXPECT_EQ(c->GetState(), netmsg::ISessionManager::kFailed);
}

// None of the three entries yields an address to try, so the outcome is the same as with an empty
// list. The spaces make the host name unresolvable, which brings out the getaddrinfo log line.
TEST(SessionManager, PortsZeroAndMaxAreSkippedAndBadHostsLogged) {
  android_log::LogCapture capture;
  Client c;
  c->Addr_Append("127.0.0.1", 0);
  c->Addr_Append("127.0.0.1", 65535);
  c->Addr_Append("no such host.invalid", 80);
  EXPECT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connect-failed"}));
  EXPECT_TRUE(capture.Contains("NET", "getaddrinfo(no such host.invalid, 80) failed with error"));
  EXPECT_FALSE(capture.Contains("NET", "connect to 127.0.0.1:0"));
}

TEST(SessionManager, RoundTripsMessagesInOrderWithRoutes) {
  LoopbackServer server;
  // The script runs in order, so each reply waits for the matching message from the client, and
  // the last Send needs no request.
  server.SetScript(Script()
                       .Expect(10030001, kLobby)
                       .Reply(kLobby, MakePayload(10030002, Body("welcome")))
                       .Expect(10070010, Route{5, 6, 7})
                       .Reply(Route{5, 6, 7}, MakePayload(10070011))
                       .Send(Route{5, 6, 0}, MakePayload(10060001, Body("scene"))));
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  EXPECT_TRUE(capture.Contains("NET", "connect to 127.0.0.1:" + std::to_string(server.port()) + "..."));
  EXPECT_TRUE(capture.Contains("NET", "connected to 127.0.0.1:" + std::to_string(server.port())));
  Bytes login = MakePayload(10030001, Body("login"));
  EXPECT_EQ(c->Send(PROCPATH{0, 0, 1003}, login.data(), static_cast<int32_t>(login.size())), 0);
  SessionEventBuffer ev;
  ASSERT_TRUE(c.Next(&ev));
  EXPECT_EQ(ev.type, netmsg::SESSION_EVENT_DATA);
  EXPECT_EQ(ev.Opcode(), 10030002u);
  // The payload starts with the 4-byte opcode, so the text begins at offset 4 and is 4 bytes
  // shorter than the event.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ev.payload) + 4, ev.size - 4), "welcome");
  EXPECT_EQ(ev.path, (PROCPATH{0, 0, 1003}));
  Bytes op = MakePayload(10070010);
  EXPECT_EQ(c->Send(PROCPATH{5, 6, 7}, op.data(), static_cast<int32_t>(op.size())), 0);
  EXPECT_EQ(c.Collect(2), (std::vector<std::string>{"data 10070011/4", "data 10060001/9"}));
  // Wait for the script of connection 0 to finish before reading the server's records, which are
  // filled while the client runs.
  ASSERT_TRUE(server.WaitForScriptDone(0));
  auto got = server.Received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].payload, login);
  EXPECT_EQ(got[1].route, (Route{5, 6, 7}));
  EXPECT_EQ(server.Unexpected(), 0);
  EXPECT_EQ(server.FramingErrors(), 0);
}

TEST(SessionManager, PathCacheBytesOnTheWire) {
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  // The low three bits of the byte are the slot, and bit 3 is set when the route follows inline.
  // The first {0,0,1003} misses and takes the oldest slot 7: low digit 7 + 8 = F, byte 0x7F. Its
  // repeat hits slot 7 without the bit, byte 0x77. {1,2,3} and {0,0,1013} then take slots 6 and 5,
  // giving 0x6E and 0x5D, and the last {1,2,3} still finds slot 6, giving 0x66. The order of the
  // rows matters, since each one changes the cache for the next.
  struct Case {
    PROCPATH route;
    uint8_t byte;
    int inline_routes;
  } cases[] = {
      {{0, 0, 0}, 0x00, 0}, {{0, 0, 1003}, 0x7F, 1}, {{0, 0, 1003}, 0x77, 0},
      {{1, 2, 3}, 0x6E, 1}, {{0, 0, 1013}, 0x5D, 1}, {{1, 2, 3}, 0x66, 0},
  };
  Bytes p = MakePayload(10130001);
  for (const Case& k : cases) ASSERT_EQ(c->Send(k.route, p.data(), 4), 0);
  ASSERT_TRUE(server.WaitForMessages(6));
  auto got = server.Received();
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(got[i].cache_byte, cases[i].byte) << i;
    EXPECT_EQ(got[i].inline_routes, cases[i].inline_routes) << i;
    EXPECT_EQ(got[i].route, nettest::R(cases[i].route)) << i;
  }
}

TEST(SessionManager, OversizedPayloadIsRefusedNotTruncated) {
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  // One byte over the limit, the smallest size that has to be refused.
  std::vector<uint8_t> big(static_cast<size_t>(netmsg::kMaxSendPayload) + 1, 0);
  netmsg::WriteU32(big.data(), 10030001);
  EXPECT_LT(c->Send(PROCPATH{0, 0, 1003}, big.data(), static_cast<int32_t>(big.size())), 0);
  EXPECT_TRUE(capture.Contains("NET", "not sent"));
  // The connection is untouched: a normal message still arrives whole.
  Bytes p = MakePayload(10030001, Body("after"));
  EXPECT_EQ(c->Send(PROCPATH{0, 0, 1003}, p.data(), static_cast<int32_t>(p.size())), 0);
  ASSERT_TRUE(server.WaitForMessages(1));
  EXPECT_EQ(server.Received()[0].payload, p);
  // Had part of the refused payload reached the wire, the server would have lost the frame
  // boundary of the next message.
  EXPECT_EQ(server.FramingErrors(), 0);
}

TEST(SessionManager, PacketOfExactlyTenMillionBytesIsDelivered) {
  // Header 4 + route-less payload 9,999,996 = 10,000,000.
  Bytes raw;
  // The low 24 bits of the header are the length and the top byte is the cache byte. 9,999,996
  // fits in 24 bits, so the top byte stays 0: slot 0, no inline route.
  loopback::PutU32(&raw, 9999996u);  // slot 0: route {0,0,0}
  Bytes payload(9999996u, 0x5A);
  netmsg::WriteU32(payload.data(), 10070099);
  raw.insert(raw.end(), payload.begin(), payload.end());
  LoopbackServer server;
  // The small message behind the large one shows that the client finds the next frame boundary
  // after the full 10,000,000 bytes.
  server.SetScript(Script().SendRaw(raw).Send(kLobby, MakePayload(10030002)));
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  EXPECT_EQ(c.Collect(2, 20000), (std::vector<std::string>{"data 10070099/9999996", "data 10030002/4"}));
}

TEST(SessionManager, EchoReplyIsConsumedAndMeasuresTheDelay) {
  Kestov::ManualClock clock;
  LoopbackServer server;
  // The server answers the echo first, then sends the marker.
  server.SetScript(Script().Expect(10320002, Route{0, 0, 1032}).Send(kLobby, MakePayload(10030099)));
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  EXPECT_EQ(c->GetDelayLevel(), 0);  // nothing measured yet
  clock.Advance(10000);              // the first echo goes 10 s after connecting
  c.RunKeepAlive();
  // The marker is the sole event, so the echo reply before it was taken by the transport.
  // Collecting the marker first also ensures that the delay has been measured when it is read
  // below.
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"data 10030099/4"}));
  EXPECT_EQ(server.EchoRequests(), 1u);
  auto echo = server.Received(true)[0];
  EXPECT_EQ(echo.payload.size(), 12u);
  // The 12 bytes are the 4-byte opcode and an 8-byte send time. The low half of that time is
  // compared with the clock, which has not moved since the echo went out.
  EXPECT_EQ(loopback::GetU32(echo.payload.data() + 4), static_cast<uint32_t>(Kestov::time_milliseconds()));
  EXPECT_EQ(c->GetDelayMS(), 0);
  // A measured delay of 0 ms gives the best level 5, while the level 0 seen earlier meant that
  // nothing had been measured.
  EXPECT_EQ(c->GetDelayLevel(), 5);
}

TEST(SessionManager, DelayLevelsFollowTheLastEchoDelay) {
  Kestov::ManualClock clock;
  loopback::ServerOptions options;
  options.answer_echo = false;  // the test plays the echo replies itself
  LoopbackServer server(options);
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  // Push addresses connection 0, so the server must have accepted it first.
  ASSERT_TRUE(server.WaitForConnections(1));
  // An echo reply carrying (now - d), then a marker: once the marker is here
  // the reply has been taken.
  auto reply_with_delay = [&](int64_t d, size_t extra_bytes) {
    Bytes body;
    // The client computes now minus this time. With d = 300 it measures 300 ms; with d = -500 the
    // time lies ahead of the clock and the result is held at 0.
    loopback::PutU64(&body, static_cast<uint64_t>(Kestov::time_milliseconds() - d));
    body.insert(body.end(), extra_bytes, 0);
    server.Push(0, Route{0, 0, 1032}, MakePayload(10320003, body));
    server.Push(0, kLobby, MakePayload(10030099));
  };
  // The rows sit on both sides of each boundary: 299 ms is still level 5 and 300 ms is level 4,
  // and the further steps come at 600, 1000, 1500 and 2000 ms.
  struct Case {
    int64_t delay;
    int ms;
    int level;
  } cases[] = {
      {0, 0, 5},       {299, 299, 5},   {300, 300, 4},   {599, 599, 4},   {600, 600, 3},
      {999, 999, 3},   {1000, 1000, 2}, {1499, 1499, 2}, {1500, 1500, 1}, {1999, 1999, 1},
      {2000, 2000, 0}, {-500, 0, 5},  // a reply from the future counts as no delay
  };
  for (const Case& k : cases) {
    reply_with_delay(k.delay, 0);
    ASSERT_EQ(c.Collect(1), (std::vector<std::string>{"data 10030099/4"})) << k.delay;
    EXPECT_EQ(c->GetDelayMS(), k.ms) << k.delay;
    EXPECT_EQ(c->GetDelayLevel(), k.level) << k.delay;
  }
  // Only a 12-byte reply is an echo reply; a longer one is a message.
  reply_with_delay(100, 4);
  EXPECT_EQ(c.Collect(2), (std::vector<std::string>{"data 10320003/16", "data 10030099/4"}));
  // Still the 0 from the last row of the table, not 100: the 16-byte message did not count as a
  // measurement.
  EXPECT_EQ(c->GetDelayMS(), 0);
  // The delay counts until 20 s without a message have passed.
  clock.Advance(20000);
  // The limit is inclusive: at exactly 20,000 ms the delay still counts, and one millisecond later
  // it turns to -1 and the level to 0.
  EXPECT_EQ(c->GetDelayMS(), 0);
  clock.Advance(1);
  EXPECT_EQ(c->GetDelayMS(), -1);
  EXPECT_EQ(c->GetDelayLevel(), 0);
}

// The second interval runs from the first echo. Polling at 9,999 ms and again 1 ms later pins each
// echo to the full 10,000 ms.
TEST(SessionManager, EchoGoesOutEveryTenSeconds) {
  Kestov::ManualClock clock;
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  c.RunKeepAlive();  // right after connecting: none yet
  clock.Advance(9999);
  c.RunKeepAlive();
  clock.Advance(1);
  c.RunKeepAlive();
  ASSERT_TRUE(server.WaitForEchoRequests(1));
  clock.Advance(9999);
  c.RunKeepAlive();
  clock.Advance(1);
  c.RunKeepAlive();
  ASSERT_TRUE(server.WaitForEchoRequests(2));
  // Make sure no other echo hid behind the 9,999 ms polls.
  Bytes p = MakePayload(10030001);
  ASSERT_EQ(c->Send(PROCPATH{0, 0, 1003}, p.data(), 4), 0);
  // Messages on one connection arrive in order, so once this one is here, an echo sent before it
  // would already be in the count.
  ASSERT_TRUE(server.WaitForMessages(1));
  EXPECT_EQ(server.EchoRequests(), 2u);
}

// The transport consumes echo replies, opcode 10320003, but a request with opcode 10320002 reaches
// the listener like an ordinary message.
TEST(SessionManager, EchoRequestFromTheServerIsDelivered) {
  LoopbackServer server;
  server.SetScript(Script().SendEchoRequest(12345));
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"data 10320002/12"}));
}

TEST(SessionManager, SilenceOfTwentySecondsDropsTheConnection) {
  Kestov::ManualClock clock;
  LoopbackServer server;
  server.SetScript(Script().Send(kLobby, MakePayload(10030002)).GoSilent());
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  // Receiving this message starts the silence rule; without it the connection would not be
  // dropped, as the next test shows.
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"data 10030002/4"}));
  clock.Advance(19999);
  c.RunKeepAlive();
  EXPECT_EQ(c->GetState(), netmsg::ISessionManager::kConnected);
  // 19,999 ms of silence is tolerated, and the drop comes at 20,000 ms.
  clock.Advance(1);
  c.RunKeepAlive();
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"disconnected"}));
  EXPECT_EQ(c->GetState(), netmsg::ISessionManager::kFailed);
  EXPECT_EQ(c->GetDelayLevel(), 0);
}

TEST(SessionManager, NeverDroppedBeforeTheFirstReceivedMessage) {
  Kestov::ManualClock clock;
  LoopbackServer server;
  server.SetScript(Script().GoSilent());  // accepts and stays silent
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  // Six steps of 10 s make 60 s, three times the silence limit, and each step is due one echo
  // request.
  for (int i = 0; i < 6; ++i) {
    clock.Advance(10000);
    c.RunKeepAlive();
  }
  EXPECT_EQ(c->GetState(), netmsg::ISessionManager::kConnected);
  SessionEventBuffer ev;
  EXPECT_FALSE(c->Receive(&ev));
  EXPECT_TRUE(server.WaitForEchoRequests(6));  // it kept asking
}

TEST(SessionManager, SecondAddressConnectingFirstWins) {
  // A listener whose accept queue is full drops new SYNs: a connect to it
  // stays under way while the loopback server accepts at once.
  int stuck = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  ASSERT_EQ(::bind(stuck, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  // The bind left the port at 0, so the system picked one; read it back for the fillers and the
  // client.
  ASSERT_EQ(::getsockname(stuck, reinterpret_cast<sockaddr*>(&sa), &len), 0);
  ASSERT_EQ(::listen(stuck, 0), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 2; ++i) {
    // Non-blocking, because a blocking connect could hang the test once the accept queue is full.
    int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(f, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    fillers.push_back(f);
  }
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  Client c;
  // The stuck address comes first in the list, so the second can win only if the client does not
  // wait for the first attempt to end.
  c->Addr_Append("127.0.0.1", ntohs(sa.sin_port));
  c->Addr_Append("127.0.0.1", server.port());
  ASSERT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connected"}));
  EXPECT_TRUE(capture.Contains("NET", "connected to 127.0.0.1:" + std::to_string(server.port())));
  EXPECT_EQ(capture.Count("NET", "connect to 127.0.0.1:"), 2u);
  // The losing attempt is gone: only the winner's socket remains.
  for (int i = 0; i < 10 && c->socket_thread().SocketCount() != 1; ++i) c.RunKeepAlive();
  // The socket thread removes the loser at its own pace, so the loop above gives it up to ten
  // passes before the count is checked.
  EXPECT_EQ(c->socket_thread().SocketCount(), 1u);
  Bytes p = MakePayload(10030001);
  ASSERT_EQ(c->Send(PROCPATH{0, 0, 1003}, p.data(), 4), 0);
  EXPECT_TRUE(server.WaitForMessages(1));
  for (int f : fillers) ::close(f);
  ::close(stuck);
}

// Server a wins the first start and is remembered. Appending b does not change that, so the second
// start goes to a again. Only after Addr_Reset does the newly appended b get the connection, and
// the count of a stays at 2.
TEST(SessionManager, LaterStartsUseTheRememberedAddressUntilReset) {
  LoopbackServer a, b;
  ASSERT_TRUE(a.Start());
  ASSERT_TRUE(b.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(a.port()));
  ASSERT_TRUE(a.WaitForConnections(1));
  c->Stop();
  c->Addr_Append("127.0.0.1", b.port());
  ASSERT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connected"}));
  EXPECT_TRUE(a.WaitForConnections(2));
  EXPECT_EQ(b.Connections(), 0);
  c->Addr_Reset();
  c->Addr_Append("127.0.0.1", b.port());
  ASSERT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connected"}));
  EXPECT_TRUE(b.WaitForConnections(1));
  EXPECT_EQ(a.Connections(), 2);
}

TEST(SessionManager, StartDropsEventsNotYetFetched) {
  LoopbackServer server;
  server.SetScript(Script().Send(kLobby, MakePayload(10030002)));
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  // Ensures the first connection's message was sent before the restart, so that there is an old
  // event to lose.
  ASSERT_TRUE(server.WaitForScriptDone(0));
  ASSERT_EQ(c->Start(), 0);  // restarts; the queued data event is lost
  // The script runs on both connections, so one data event is expected again. A leftover from the
  // first connection would appear ahead of "connected".
  EXPECT_EQ(c.Collect(2), (std::vector<std::string>{"connected", "data 10030002/4"}));
}

TEST(SessionManager, CustomKeyMustMatchTheServers) {
  netmsg::TransportSettings settings;
  settings.cipher_key = "ZYXWVUTSRQPONMLKJIHGFED";
  loopback::ServerOptions options;
  // Both sides get the same key. The server has to read the opcode 10030001 correctly before it
  // replies, so the reply shows that both directions work with it.
  options.cipher_key = settings.cipher_key;
  LoopbackServer server(options);
  server.SetScript(Script().Expect(10030001).Reply(kLobby, MakePayload(10030002)));
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  {
    Client c(settings);
    ASSERT_TRUE(c.ConnectTo(server.port()));
    Bytes p = MakePayload(10030001);
    ASSERT_EQ(c->Send(PROCPATH{0, 0, 1003}, p.data(), 4), 0);
    EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"data 10030002/4"}));
  }
  // The client is gone by now, so its teardown lines are searched as well, under every tag.
  for (const android_log::LogLine& line : capture.Lines()) {
    EXPECT_EQ(line.text.find(settings.cipher_key), std::string::npos) << line.text;  // never logged
  }
}

TEST(SessionManager, HostNamesResolveToEveryAddressAndOneWins) {
  // "localhost" may give ::1 as well as 127.0.0.1; the server listens on IPv4
  // only, so any IPv6 attempt fails while the IPv4 one connects.
  LoopbackServer server;
  ASSERT_TRUE(server.Start());
  Client c;
  c->Addr_Append("localhost", server.port());
  ASSERT_EQ(c->Start(), 0);
  // A failed IPv6 attempt must not surface as connect-failed while another address is still being
  // tried.
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connected"}));
}

TEST(SessionManager, CreatedAndReleasedThroughTheInterface) {
  netmsg::ISessionManager* m = netmsg::ISessionManager_CreateObject();
  ASSERT_EQ(m->Init(), 0);
  EXPECT_EQ(m->GetState(), netmsg::ISessionManager::kIdle);
  m->Addr_Append("127.0.0.1", 1);
  EXPECT_EQ(m->Start(), 0);
  // Nothing is asserted about the connection's outcome; the test is that releasing right after
  // Start ends cleanly. The pointer must not be used after this call.
  m->Release();  // while the start work may be running
}

TEST(SessionEventBuffer, CopyDuplicatesMoveTakes) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  SessionEventBuffer a(netmsg::SESSION_EVENT_DATA, PROCPATH{1, 2, 3}, bytes, 5);
  SessionEventBuffer b(a);
  // The copy owns a separate payload buffer, so clearing or destroying one event leaves the other
  // intact.
  EXPECT_NE(a.payload, b.payload);
  EXPECT_EQ(b.size, 5u);
  // The opcode is read little-endian: bytes 1, 2, 3, 4 become 0x04030201.
  EXPECT_EQ(b.Opcode(), 0x04030201u);
  SessionEventBuffer c(std::move(a));
  // The moved-from event is left empty with a null payload, so just one object still owns the
  // buffer.
  EXPECT_EQ(a.type, netmsg::SESSION_EVENT_NONE);
  EXPECT_EQ(a.payload, nullptr);
  EXPECT_EQ(c.path, (PROCPATH{1, 2, 3}));
  c.Clear();
  EXPECT_EQ(c.size, 0u);
  EXPECT_EQ(c.type, 0);
}

}  // namespace
