// The loopback server's scripted faults and what the client makes of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TransportHarness.h"
#include "android/log.h"
#include "android/log_capture.h"

namespace {

using loopback::Bytes;
using loopback::LoopbackServer;
using loopback::MakePayload;
using loopback::Route;
using loopback::Script;
using nettest::Client;

constexpr Route kLobby{0, 0, 1003};

// One row of the fault table. Each data entry in outcome reads opcode/size, and the size counts
// the 4 opcode bytes: Msg(10030002, 20) shows up as "data 10030002/24".
struct FaultCase {
  const char* name;
  Script script;
  std::vector<std::string> outcome;  // events the client sees, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ScriptedFault : public ::testing::TestWithParam<FaultCase> {};

// Collects as many events as the row lists, then asks for one more: a missing event shows up in
// the comparison, a surplus one already queued in the final Receive.
TEST_P(ScriptedFault, ClientSeesTheExpectedEvents) {
  const FaultCase& k = GetParam();
  LoopbackServer server;
  server.SetScript(k.script);
  ASSERT_TRUE(server.Start());
  Client c;
  c->Addr_Append("127.0.0.1", server.port());
  ASSERT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(k.outcome.size()), k.outcome);
  // Nothing more follows.
  netmsg::SessionEventBuffer ev;
  EXPECT_FALSE(c->Receive(&ev)) << nettest::Client::Describe(ev);
}

// The body is filled with 0x33 and follows the opcode, so the payload is 4 + body bytes long.
Bytes Msg(uint32_t opcode, size_t body = 0) { return MakePayload(opcode, Bytes(body, 0x33)); }

// A framing error ends the connection, so in the oversized and too-short rows the message 10030004
// sent behind the fault must not appear. A payload too small for an opcode is different: the
// 3-byte and 0-byte payloads yield no event, and the connection lives on to deliver 10030002. The
// half frame of close_mid_stream yields no data event either, just the disconnect. The lambda
// makes each name part of the test name, so names must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptedFault,
    ::testing::Values(
        FaultCase{"close_mid_stream",
                  Script().Send(kLobby, Msg(10030002)).CloseMidFrame(Msg(10030003, 100)),
                  {"connected", "data 10030002/4", "disconnected"}},
        FaultCase{"close_after_traffic",
                  Script().Send(kLobby, Msg(10030002)).Close(),
                  {"connected", "data 10030002/4", "disconnected"}},
        FaultCase{
            "split_byte_by_byte",
            Script().SplitBytes().Send(kLobby, Msg(10030002, 20)).Send(Route{1, 2, 3}, Msg(10070001, 3)),
            {"connected", "data 10030002/24", "data 10070001/7"}},
        FaultCase{"coalesced_frames",
                  Script()
                      .CoalesceBegin()
                      .Send(kLobby, Msg(10030002))
                      .Send(Route{1, 2, 3}, Msg(10070001, 1))
                      .Send(kLobby, Msg(10030004, 2))
                      .CoalesceFlush(),
                  {"connected", "data 10030002/4", "data 10070001/5", "data 10030004/6"}},
        FaultCase{"oversized_length",
                  Script().Send(kLobby, Msg(10030002)).SendOversizedLength().Send(kLobby, Msg(10030004)),
                  {"connected", "data 10030002/4", "disconnected"}},
        FaultCase{"too_short_for_inline_route",
                  Script().Send(kLobby, Msg(10030002)).SendTooShortForRoutes().Send(kLobby, Msg(10030004)),
                  {"connected", "data 10030002/4", "disconnected"}},
        FaultCase{"too_short_for_second_route",
                  Script().SendTooShortForRoutes(true).Send(kLobby, Msg(10030004)),
                  {"connected", "disconnected"}},
        FaultCase{"garbage_payloads",
                  Script().SendGarbagePayload(3).SendGarbagePayload(0).Send(kLobby, Msg(10030002)),
                  {"connected", "data 10030002/4"}},
        FaultCase{
            "echo_request_from_server", Script().SendEchoRequest(99), {"connected", "data 10320002/12"}},
        FaultCase{
            "second_route_announced",
            Script().SendWithSecondRoute(Route{4, 5, 6}, Msg(10070001)).Send(Route{4, 5, 6}, Msg(10070002)),
            {"connected", "data 10070001/4", "data 10070002/4"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Start returns 0 although the connection is refused: the failure arrives later as an event. The
// capture is created before the client so that it is in place when the attempt is logged.
TEST(Faults, RefusedConnectionsEndInConnectFailed) {
  loopback::ServerOptions options;
  options.refuse_connections = true;
  LoopbackServer server(options);
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  Client c;
  c->Addr_Append("127.0.0.1", server.port());
  ASSERT_EQ(c->Start(), 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connect-failed"}));
  EXPECT_TRUE(capture.Contains(
      "NET", "connect to 127.0.0.1:" + std::to_string(server.port()) + " failed with error"));
}

// At 64 bytes the payload is long enough to hold an opcode, so it is delivered whole, unlike the
// 3-byte and empty ones in the table above.
TEST(Faults, GarbagePayloadsArriveAsTheyAre) {
  LoopbackServer server;
  server.SetScript(Script().SendGarbagePayload(64, 7));
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  netmsg::SessionEventBuffer ev;
  ASSERT_TRUE(c.Next(&ev));
  EXPECT_EQ(ev.type, netmsg::SESSION_EVENT_DATA);
  EXPECT_EQ(ev.size, 64u);  // the transport does not judge payloads; listeners parse them
}

TEST(Faults, RoutesTravelWithPayloadsAfterAFault) {
  // After a framing error the client reconnects; the new connection starts
  // with fresh ciphers and caches on both sides.
  LoopbackServer server;
  // Scripts are chosen by connection index: connection 0 breaks the framing, connection 1 sends a
  // routed message.
  server.SetScriptFor(0, Script().SendOversizedLength());
  server.SetScriptFor(1, Script().Send(Route{9, 8, 7}, MakePayload(10070001)));
  ASSERT_TRUE(server.Start());
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"disconnected"}));
  // No address is appended again; this Start reuses the one from ConnectTo.
  ASSERT_EQ(c->Start(), 0);
  netmsg::SessionEventBuffer ev;
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"connected"}));
  ASSERT_TRUE(c.Next(&ev));
  EXPECT_EQ(ev.Opcode(), 10070001u);
  EXPECT_EQ(ev.path, (netmsg::PROCPATH{9, 8, 7}));
}

// Writing to a socket whose peer has closed can raise SIGPIPE, whose default action ends the
// process, so reaching the checks after the loop is itself part of the test. The loop stops at the
// first refused Send, and the limit of 2000 keeps it finite.
TEST(Faults, SendAfterThePeerClosedKeepsTheProcessAlive) {
  LoopbackServer server;
  server.SetScript(Script().Expect(10030001).Close());
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  Client c;
  ASSERT_TRUE(c.ConnectTo(server.port()));
  Bytes p = MakePayload(10030001, Bytes(1000, 1));
  int sent = 0;
  // Keep sending while the client still believes it is connected.
  for (int i = 0;
       i < 2000 && c->Send(netmsg::PROCPATH{0, 0, 1003}, p.data(), static_cast<int32_t>(p.size())) == 0;
       ++i) {
    ++sent;
  }
  // The server closes once it has received 10030001, so at least one Send has to succeed for the
  // close to happen.
  EXPECT_GT(sent, 0);
  EXPECT_EQ(c.Collect(1), (std::vector<std::string>{"disconnected"}));
  EXPECT_TRUE(capture.Contains("NET", "closed of 127.0.0.1:" + std::to_string(server.port())));
}

TEST(Faults, LogLinesOfAConnectionsLifeReadExactly) {
  LoopbackServer server;
  server.SetScript(Script().Send(kLobby, MakePayload(10030002)).Close());
  ASSERT_TRUE(server.Start());
  android_log::LogCapture capture;
  {
    // The client is destroyed before the log is read, so NET lines written during teardown are
    // compared too.
    Client c;
    c->Addr_Append("127.0.0.1", server.port());
    ASSERT_EQ(c->Start(), 0);
    EXPECT_EQ(c.Collect(3), (std::vector<std::string>{"connected", "data 10030002/4", "disconnected"}));
  }
  const std::string addr = "127.0.0.1:" + std::to_string(server.port());
  std::vector<std::string> lines;
  for (const android_log::LogLine& line : capture.Lines()) {
    if (line.tag != "NET") continue;
    EXPECT_EQ(line.priority, ANDROID_LOG_DEBUG) << line.text;
    lines.push_back(line.text);
  }
  // Comparing the whole list also catches an extra, repeated or misplaced NET line.
  EXPECT_EQ(lines, (std::vector<std::string>{"connect to " + addr + "...", "connected to " + addr,
                                             "closed of " + addr}));
}

}  // namespace
