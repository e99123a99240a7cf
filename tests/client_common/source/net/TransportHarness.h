// Test helpers: a SessionManager whose events a test can wait for without
// polling, and shorthand for the loopback server's routes and payloads.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server/LoopbackServer.h"
#include "net/SessionManager.h"

namespace nettest {

using netmsg::PROCPATH;
using netmsg::SessionEventBuffer;
using netmsg::SessionManager;

inline loopback::Route R(const PROCPATH& p) { return loopback::Route{p.domain, p.scene, p.table}; }

class Client {
 public:
  explicit Client(const netmsg::TransportSettings& settings = netmsg::TransportSettings())
      : manager_(settings) {
    manager_.SetActivityObserver([this] {
      std::lock_guard<std::mutex> lock(mutex_);
      ++activity_;
      cv_.notify_all();
    });
    EXPECT_EQ(manager_.Init(), 0);
  }
  ~Client() {
    manager_.SetActivityObserver(nullptr);
    manager_.Clear();
  }

  SessionManager& operator*() { return manager_; }
  SessionManager* operator->() { return &manager_; }

  // Connects to the server's port; true when the event CONNECTED arrives.
  bool ConnectTo(uint16_t port) {
    manager_.Addr_Append("127.0.0.1", port);
    if (manager_.Start() != 0) return false;
    SessionEventBuffer ev;
    return Next(&ev) && ev.type == netmsg::SESSION_EVENT_CONNECTED;
  }

  // The next event, waiting up to timeout_ms for it.
  bool Next(SessionEventBuffer* ev, int timeout_ms = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      uint64_t seen;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen = activity_;
      }
      if (manager_.Receive(ev)) return true;
      std::unique_lock<std::mutex> lock(mutex_);
      if (!cv_.wait_until(lock, deadline, [&] { return activity_ != seen; })) {
        lock.unlock();
        return manager_.Receive(ev);
      }
    }
  }

  // Makes the socket thread run its keep-alive poll once more and waits for it.
  void RunKeepAlive() {
    uint64_t before = manager_.KeepAlivePolls();
    manager_.Poke();
    std::unique_lock<std::mutex> lock(mutex_);
    bool ran =
        cv_.wait_for(lock, std::chrono::seconds(5), [&] { return manager_.KeepAlivePolls() > before; });
    EXPECT_TRUE(ran);
  }

  // Event types and data opcodes until `count` events arrived (or time-out).
  std::vector<std::string> Collect(size_t count, int timeout_ms = 5000) {
    std::vector<std::string> out;
    SessionEventBuffer ev;
    while (out.size() < count && Next(&ev, timeout_ms)) out.push_back(Describe(ev));
    return out;
  }

  static std::string Describe(const SessionEventBuffer& ev) {
    switch (ev.type) {
      case netmsg::SESSION_EVENT_CONNECT_FAILED:
        return "connect-failed";
      case netmsg::SESSION_EVENT_CONNECTED:
        return "connected";
      case netmsg::SESSION_EVENT_DISCONNECTED:
        return "disconnected";
      case netmsg::SESSION_EVENT_DATA:
        return "data " + std::to_string(ev.Opcode()) + "/" + std::to_string(ev.size);
      default:
        return "none";
    }
  }

 private:
  SessionManager manager_;
  std::mutex mutex_;
  std::condition_variable cv_;
  uint64_t activity_ = 0;
};

}  // namespace nettest
