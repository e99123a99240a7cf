#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the tests of HTTP clients. Each
// connection is answered from the route table by its request path; a path
// routed to hang() is read and never answered, so the client's time-out runs.
// Reading a request is bounded in time, so a client that connects and sends
// nothing can never stall the server (or its destructor).
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace enginetest {

class LoopbackHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool hang = false;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();

  void route(const std::string& path, int status, const std::string& body);
  void hang(const std::string& path);
  std::string url(const std::string& path) const;
  int port() const { return port_; }
  int requestsSeen() const { return requests_.load(); }
  // The request targets (path and query) in the order they arrived.
  std::vector<std::string> targetsSeen();

 private:
  void serve();
  void answer(int fd);

  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Answer> routes_;
  std::vector<int> held_;
  std::vector<std::string> targets_;
  std::thread thread_;
};

// A loopback port bound without listening (and without SO_REUSEADDR, so no
// other socket can bind it meanwhile): connections to it are refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace enginetest
