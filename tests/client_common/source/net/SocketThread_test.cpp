#include "net/SocketThread.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "android/log_capture.h"

namespace {

using netmsg::SocketItem;
using netmsg::SocketThread;

// A TCP socket bound to 127.0.0.1 on a port the system picks; addr gets that address.
int BoundLoopbackSocket(netmsg::ADDR_INFO& addr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len), 0);
  addr.Assign(AF_INET, 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  return fd;
}

// A plain listening socket on 127.0.0.1 (port of our own choosing).
class Listener {
 public:
  explicit Listener(int backlog = 16) : fd_(BoundLoopbackSocket(addr_)) {
    EXPECT_EQ(::listen(fd_, backlog), 0);
  }
  ~Listener() { ::close(fd_); }
  int Accept() { return ::accept(fd_, nullptr, nullptr); }
  const netmsg::ADDR_INFO& addr() const { return addr_; }

 private:
  netmsg::ADDR_INFO addr_;  // before fd_: the constructor fills it while opening fd_
  int fd_;
};

// A port that refuses connections: bound, so no other socket of the host can
// take it meanwhile, but never listening.
class ClosedPort {
 public:
  ClosedPort() : fd_(BoundLoopbackSocket(addr_)) {}
  ~ClosedPort() { ::close(fd_); }
  const netmsg::ADDR_INFO& addr() const { return addr_; }

 private:
  netmsg::ADDR_INFO addr_;  // before fd_: the constructor fills it while opening fd_
  int fd_;
};

// Records the socket callbacks; waits for them without polling.
class Sink final : public netmsg::ISocketEvent {
 public:
  void OnConnected(SocketItem*, int error) override {
    Add("connected " + std::to_string(error < 0 ? -1 : error));
  }
  void OnClosed(SocketItem*, int) override { Add("closed"); }
  int OnReceived(SocketItem*, uint8_t* held, int count) override {
    std::string text(reinterpret_cast<char*>(held), static_cast<size_t>(count));
    Add("held " + text);
    // Keep everything after the last '.' for the next call.
    size_t dot = text.rfind('.');
    return dot == std::string::npos ? count : static_cast<int>(text.size() - dot - 1);
  }
  bool WaitFor(size_t n, int timeout_ms = 5000) {
    std::unique_lock<std::mutex> lock(mu_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return calls_.size() >= n; });
  }
  std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(mu_);
    return calls_;
  }

 private:
  void Add(const std::string& s) {
    std::lock_guard<std::mutex> lock(mu_);
    calls_.push_back(s);
    cv_.notify_all();
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::string> calls_;
};

// Runs fn on the socket thread and waits for it.
void OnSocketThread(SocketThread& t, std::function<void()> fn) {
  std::promise<void> done;
  t.QueueCallback(
      [&](int) {
        fn();
        done.set_value();
      },
      0);
  ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

// Starts the loop and connects one socket of it to the listener: s is that socket,
// peer the accepted end; returns once the sink has seen the connect.
void StartConnected(SocketThread& t, Listener& listener, Sink& sink, SocketItem*& s, int& peer) {
  ASSERT_EQ(t.Init(), 0);
  s = t.CreateSocket(&sink);
  OnSocketThread(t, [&] { ASSERT_EQ(s->Connect(listener.addr()), 0); });
  peer = listener.Accept();
  ASSERT_TRUE(sink.WaitFor(1));
}

// Counts passes of the loop (polls run once at the end of every pass). The
// count lives in shared state, since the loop may outlive the counter.
class PassCounter {
 public:
  explicit PassCounter(SocketThread& t) : t_(t), state_(std::make_shared<State>()) {
    std::shared_ptr<State> st = state_;
    t.AppendPoll(
        [st](int) {
          std::lock_guard<std::mutex> lock(st->mu);
          ++st->passes;
          st->cv.notify_all();
        },
        0);
  }
  // Lets the loop run whole passes (select included) until pred holds. Callbacks
  // queued in a row may all run in one pass, so count passes, not callbacks.
  bool Until(std::function<bool()> pred, int passes = 20) {
    for (int i = 0; i < passes; ++i) {
      if (pred()) return true;
      std::unique_lock<std::mutex> lock(state_->mu);
      uint64_t target = state_->passes + 2;
      while (state_->passes < target) {
        lock.unlock();
        t_.QueueCallback([](int) {}, 0);
        lock.lock();
        state_->cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return state_->passes >= target; });
      }
    }
    return pred();
  }

 private:
  struct State {
    std::mutex mu;
    std::condition_variable cv;
    uint64_t passes = 0;
  };
  SocketThread& t_;
  std::shared_ptr<State> state_;
};

TEST(SocketThread, InitAndClearRepeatedly) {
  SocketThread t;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(t.Init(), 0);
    EXPECT_EQ(t.run_state(), SocketThread::kRunning);
    t.Clear();
    EXPECT_EQ(t.run_state(), SocketThread::kStopped);
  }
}

TEST(SocketThread, ConnectToClosedPortFails) {
  SocketThread t;
  ASSERT_EQ(t.Init(), 0);
  Sink sink;
  SocketItem* s = t.CreateSocket(&sink);
  ClosedPort closed;
  int e = 0;
  OnSocketThread(t, [&] { e = s->Connect(closed.addr()); });
  if (e == 0) {
    ASSERT_TRUE(sink.WaitFor(1));
    EXPECT_EQ(sink.calls()[0], "connected -1");
  } else {
    EXPECT_LT(e, 0);  // refused at once: returned to the caller, socket stays idle
  }
  EXPECT_EQ(s->state(), e == 0 ? SocketItem::kFailed : SocketItem::kIdle);
  t.Clear();  // stop the loop before the sinks it calls go away
}

TEST(SocketThread, HeldBytesStayAtTheFrontAndServerCloseIsReportedOnce) {
  SocketThread t;
  Listener listener;
  Sink sink;
  SocketItem* s = nullptr;
  int peer = -1;
  ASSERT_NO_FATAL_FAILURE(StartConnected(t, listener, sink, s, peer));
  ASSERT_EQ(::send(peer, "ab.c", 4, 0), 4);
  ASSERT_TRUE(sink.WaitFor(2));
  ASSERT_EQ(::send(peer, "de.", 3, 0), 3);
  ASSERT_TRUE(sink.WaitFor(3));
  ::close(peer);
  ASSERT_TRUE(sink.WaitFor(4));
  PassCounter passes(t);
  passes.Until([] { return false; }, 3);
  EXPECT_EQ(sink.calls(), (std::vector<std::string>{"connected 0", "held ab.c", "held cde.", "closed"}));
  EXPECT_EQ(s->state(), SocketItem::kFailed);
  t.Clear();  // stop the loop before the sinks it calls go away
}

TEST(SocketThread, DeleteFromAnotherThreadWakesTheLoop) {
  SocketThread t;
  // Far longer than the wait below: only the wake byte can end the select.
  t.SetSelectTimeoutMs(120000);
  Listener listener;
  Sink sink;
  SocketItem* s = nullptr;
  int peer = -1;
  ASSERT_NO_FATAL_FAILURE(StartConnected(t, listener, sink, s, peer));
  EXPECT_EQ(t.SocketCount(), 1u);
  timeval tv{30, 0};
  ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  t.DeleteSocket(s);  // the loop sleeps in select: the wake byte ends it
  // The socket is destroyed (its descriptor closed) before the next select.
  char byte;
  EXPECT_EQ(::recv(peer, &byte, 1, 0), 0);
  EXPECT_EQ(t.SocketCount(), 0u);
  ::close(peer);
  t.Clear();  // stop the loop before the sinks it calls go away
}

TEST(SocketThread, OnlyTheFirst39SocketsArePolled) {
  SocketThread t;
  ASSERT_EQ(t.Init(), 0);
  PassCounter passes(t);
  Listener listener(64);
  std::vector<std::unique_ptr<Sink>> sinks;
  std::vector<SocketItem*> sockets;
  for (int i = 0; i < 40; ++i) {
    sinks.push_back(std::make_unique<Sink>());
    sockets.push_back(t.CreateSocket(sinks.back().get()));
  }
  OnSocketThread(t, [&] {
    for (SocketItem* s : sockets) ASSERT_EQ(s->Connect(listener.addr()), 0);
  });
  std::vector<int> peers;
  for (int i = 0; i < 40; ++i) peers.push_back(listener.Accept());
  auto connected = [&] {
    int n = 0;
    for (SocketItem* s : sockets) n += s->state() == SocketItem::kConnected;
    return n;
  };
  EXPECT_TRUE(passes.Until([&] { return connected() == 39; })) << connected();
  passes.Until([] { return false; }, 3);
  EXPECT_EQ(connected(), 39);
  EXPECT_EQ(sockets[39]->state(), SocketItem::kConnecting);
  t.DeleteSocket(sockets[0]);
  EXPECT_TRUE(passes.Until([&] { return sockets[39]->state() == SocketItem::kConnected; }));
  for (int p : peers) ::close(p);
  t.Clear();  // stop the loop before the sinks it calls go away
}

TEST(SocketThread, QueuedBytesGoOutInOrderAfterAPartialWrite) {
  SocketThread t;
  Listener listener;
  Sink sink;
  SocketItem* s = nullptr;
  int peer = -1;
  ASSERT_NO_FATAL_FAILURE(StartConnected(t, listener, sink, s, peer));
  // Far more than the socket buffers hold while the peer does not read.
  const int32_t kSize = 8 << 20;
  OnSocketThread(t, [&] {
    for (int k = 0; k < 2; ++k) {
      netmsg::SocketBuffer b(kSize);
      for (int32_t i = 0; i < kSize; ++i) b.data()[i] = static_cast<uint8_t>((i + k) * 31);
      s->Send(std::move(b));
    }
    EXPECT_GE(s->QueuedBuffers(), 1u);  // the first went out in part, the second waits behind it
  });
  std::vector<uint8_t> got;
  got.reserve(2 * kSize);
  uint8_t buf[65536];
  while (got.size() < static_cast<size_t>(2 * kSize)) {
    ssize_t n = ::recv(peer, buf, sizeof buf, 0);
    ASSERT_GT(n, 0);
    got.insert(got.end(), buf, buf + n);
  }
  for (int k = 0; k < 2; ++k) {
    for (int32_t i = 0; i < kSize; i += 4099) {
      ASSERT_EQ(got[static_cast<size_t>(k) * kSize + i], static_cast<uint8_t>((i + k) * 31)) << k << " " << i;
    }
  }
  ::close(peer);
  t.Clear();  // stop the loop before the sinks it calls go away
}

TEST(SocketThread, SendingToAClosedPeerDoesNotRaiseSigpipe) {
  SocketThread t;
  Listener listener;
  Sink sink;
  SocketItem* s = nullptr;
  int peer = -1;
  ASSERT_NO_FATAL_FAILURE(StartConnected(t, listener, sink, s, peer));
  // The peer resets the connection as it closes, so the writes below meet a
  // broken pipe. All in one pass, before the loop can notice: with the default
  // SIGPIPE disposition a signalling send would end the test process here.
  linger reset{1, 0};
  ASSERT_EQ(::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
  OnSocketThread(t, [&] {
    ::close(peer);
    for (int i = 0; i < 20; ++i) {
      netmsg::SocketBuffer b(1000);
      std::fill(b.data(), b.data() + 1000, uint8_t{7});
      s->Send(std::move(b));
    }
  });
  // Still alive; the loop then reports the broken connection once.
  ASSERT_TRUE(sink.WaitFor(2));
  EXPECT_EQ(sink.calls(), (std::vector<std::string>{"connected 0", "closed"}));
  t.Clear();  // stop the loop before the sinks it calls go away
}

TEST(SocketThread, DescriptorsBeyondTheSelectLimitAreRefused) {
  rlimit lim{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &lim), 0);
  if (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < FD_SETSIZE + 16)
    GTEST_SKIP() << "descriptor limit too low";
  rlimit raised = lim;
  raised.rlim_cur =
      lim.rlim_max == RLIM_INFINITY ? FD_SETSIZE + 64 : std::min<rlim_t>(lim.rlim_max, FD_SETSIZE + 64);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);

  SocketThread t;
  ASSERT_EQ(t.Init(), 0);
  Sink sink;
  SocketItem* s = t.CreateSocket(&sink);
  // Fill every descriptor below FD_SETSIZE so the next socket lands above it.
  std::vector<int> fillers;
  for (;;) {
    int fd = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    if (fd >= FD_SETSIZE - 1) {
      fillers.push_back(fd);
      break;
    }
    fillers.push_back(fd);
  }
  Listener* listener = nullptr;
  int e = 0;
  android_log::LogCapture capture;
  {
    // The listener itself needs a descriptor: take it above the limit too.
    listener = new Listener();
    OnSocketThread(t, [&] { e = s->Connect(listener->addr()); });
  }
  for (int fd : fillers) ::close(fd);
  delete listener;
  EXPECT_LT(e, 0);
  EXPECT_EQ(s->state(), SocketItem::kIdle);
  EXPECT_TRUE(capture.Contains("NET", "beyond the select limit"));
  t.Clear();
  setrlimit(RLIMIT_NOFILE, &lim);
}

}  // namespace
