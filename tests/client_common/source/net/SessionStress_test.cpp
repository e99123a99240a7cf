// Starting, stopping and tearing down the transport from the main thread while
// the socket thread is inside connection callbacks. Run under ASan (CI) this
// shows no use after free.
#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <vector>

#include "TransportHarness.h"

namespace {

using loopback::Bytes;
using loopback::LoopbackServer;
using loopback::MakePayload;
using loopback::Route;
using loopback::Script;

// Descriptors the process holds open now.
int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
  }
  return count - 1;  // the listing's own
}

Script Chatty() {
  Script s;
  for (int i = 0; i < 30; ++i)
    s.Send(Route{0, 0, static_cast<uint32_t>(1003 + i % 3)}, MakePayload(10030002, Bytes(300, 1)));
  s.Expect(10030001).Close();
  return s;
}

TEST(SessionStress, StartStopInALoopAgainstTheLoopbackServer) {
  loopback::ServerOptions options;
  options.max_messages = 1000000;
  LoopbackServer server(options);
  server.SetScript(Chatty());
  ASSERT_TRUE(server.Start());
  const int descriptors = OpenDescriptors();
  {
    nettest::Client c;
    c->Addr_Append("127.0.0.1", server.port());
    Bytes p = MakePayload(10030001, Bytes(64, 2));
    netmsg::SessionEventBuffer ev;
    for (int i = 0; i < 300; ++i) {
      ASSERT_EQ(c->Start(), 0);
      if (i % 3 == 0) {
        // Wait for the connection, then stop while data is pouring in.
        while (c.Next(&ev, 5000) && ev.type != netmsg::SESSION_EVENT_CONNECTED) {
        }
        c->Send(netmsg::PROCPATH{0, 0, 1003}, p.data(), static_cast<int32_t>(p.size()));
      }
      if (i % 5 == 0) {
        // Drain a little so the socket thread is busy queueing.
        for (int k = 0; k < 5 && c->Receive(&ev); ++k) {
        }
      }
      ASSERT_EQ(c->Stop(), 0);
    }
    c->Stop();
  }
  // Connections were made; each one the server saw was closed again, and the
  // client holds no descriptor more. (Not a fixed count: on a loaded machine a
  // connection the client gives up may be closed before the server accepts it.)
  EXPECT_GT(server.Connections(), 0);
  EXPECT_TRUE(server.WaitForClosed(server.Connections()));
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST(SessionStress, ClearAndInitWhileConnectionsAreBusy) {
  LoopbackServer server;
  server.SetScript(Chatty());
  ASSERT_TRUE(server.Start());
  const int descriptors = OpenDescriptors();
  for (int i = 0; i < 30; ++i) {
    auto m = std::make_unique<netmsg::SessionManager>();
    ASSERT_EQ(m->Init(), 0);
    m->Addr_Append("127.0.0.1", server.port());
    ASSERT_EQ(m->Start(), 0);
    if (i % 2) {
      ASSERT_EQ(m->Init(), 0);  // Init clears a running transport first
      m->Addr_Append("127.0.0.1", server.port());
      ASSERT_EQ(m->Start(), 0);
    }
    if (i % 3 == 0) m->Clear();
    m.reset();  // destroying clears: the socket thread may be mid-callback
  }
  // Whatever connected was closed, and no socket or wake-up pair was left open.
  EXPECT_TRUE(server.WaitForClosed(server.Connections()));
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

}  // namespace
