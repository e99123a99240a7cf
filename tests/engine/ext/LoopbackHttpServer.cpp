/*
 * Serves canned HTTP replies from one background thread. The constructor binds and listens before
 * it starts serve(), which polls the listening socket and a wake pipe and hands each connection to
 * answer(), one at a time. The mutex guards routes_ and targets_, which tests reach from their own
 * thread; the destructor reads held_ without it, but only after the join. RefusingPort needs no
 * thread, as it just keeps a port bound.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace enginetest {
namespace {
// Far above what a loaded machine needs to send a request line, far below a
// test's own allowance.
constexpr int kReadWaitMs = 5000;
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname() below tells which.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::pipe(wakeFds_) != 0) {
    throw std::runtime_error("loopback server set-up failed");
  }
  socklen_t len = sizeof(addr);
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The byte's value does not matter, only its arrival. Nothing is closed before the join, since
  // the thread still uses these descriptors.
  char b = 1;
  (void)!::write(wakeFds_[1], &b, 1);
  thread_.join();
  for (int fd : held_) ::close(fd);
  ::close(listenFd_);
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

void LoopbackHttpServer::route(const std::string& path, int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = Answer{status, body, false};
}

void LoopbackHttpServer::hang(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = Answer{0, "", true};
}

std::vector<std::string> LoopbackHttpServer::targetsSeen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return targets_;
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::serve() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // Checked first, so shutting down wins over a waiting connection.
    if (fds[1].revents != 0) return;
    if (fds[0].revents & POLLIN) {
      int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd >= 0) answer(fd);
    }
  }
}

void LoopbackHttpServer::answer(int fd) {
  std::string request;
  char buf[1024];
  // A request may come in pieces, so all the text so far is searched, which also finds a blank
  // line split between two reads. A body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd in = {fd, POLLIN, 0};
    if (::poll(&in, 1, kReadWaitMs) <= 0) {
      ::close(fd);
      return;
    }
    ssize_t n = ::read(fd, buf, sizeof(buf));
    if (n <= 0) {
      ::close(fd);
      return;
    }
    request.append(buf, static_cast<size_t>(n));
  }
  ++requests_;
  // In "GET /t?a=1 HTTP/1.1" the spaces are at 3 and 10, which gives the 6 characters "/t?a=1".
  // targets_ keeps them all, while the route is looked up as "/t".
  size_t sp1 = request.find(' ');
  size_t sp2 = request.find(' ', sp1 + 1);
  std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
  size_t q = path.find('?');
  std::string route = q == std::string::npos ? path : path.substr(0, q);
  Answer a;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    targets_.push_back(path);
    auto it = routes_.find(route);
    if (it == routes_.end()) {
      a.status = 404;
      a.body = "no route";
    } else {
      // Copied, so the lock is free again while the reply is sent.
      a = it->second;
    }
    if (a.hang) {
      held_.push_back(fd);  // answered never; closed when the server goes
      return;
    }
  }
  std::string reply = "HTTP/1.1 " + std::to_string(a.status) +
                      " X\r\nContent-Length: " + std::to_string(a.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + a.body;
  size_t sent = 0;
  while (sent < reply.size()) {
    // send() may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error here instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(fd);
}

RefusingPort::RefusingPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  // port_ stays 0 on any failure, which the caller can test.
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) return;
  socklen_t len = sizeof(addr);
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace enginetest
