/*
 * Runs a scripted TCP server on the loopback address, in one thread that polls a wake pipe, the
 * listening socket and the open connections. Received bytes are deciphered, cut into packets and
 * stored in received_, then matched against the connection's script, whose steps send, close,
 * pause or distort the traffic. What the script does not expect goes to the responder or is
 * counted. Other threads push packets, resume scripts or wait on changed_ for a condition. Shared
 * state is guarded by mutex_, which the server thread gives up only while it polls.
 */
#include "loopback_server/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace loopback {

namespace {
constexpr uint32_t kEchoRequest = 10320002;
// The client's keep-alive: an echo request carrying only its time.
bool IsKeepAlive(uint32_t opcode, const Bytes& payload) {
  // 12 bytes are the 4 of the opcode and 8 of time. An echo request of any other length is handled
  // as an ordinary message.
  return opcode == kEchoRequest && payload.size() == 12;
}
constexpr uint32_t kEchoReply = 10320003;
using Clock = std::chrono::steady_clock;
}  // namespace

// State of one accepted connection. Entries stay in connections_ after closing, so index equals
// the position in that list. Each direction has its own cipher object, and step is the next script
// step to run.
struct LoopbackServer::Connection {
  Connection(int idx, int f, const std::string& key) : index(idx), fd(f), in(key), out(key) {}
  int index;
  int fd;
  bool closed = false;  // shut down; the fd is closed by the server thread
  bool fd_closed = false;
  StreamCipher in;
  StreamCipher out;
  PacketReader reader;
  PacketWriter writer;
  const Script* script = nullptr;
  size_t step = 0;
  bool paused = false;
  bool silent = false;
  bool split = false;
  bool coalescing = false;
  // Bytes kept between kCoalesceBegin and kCoalesceFlush, already enciphered where the step asked
  // for it.
  Bytes held_back;
};

LoopbackServer::LoopbackServer(ServerOptions options) : options_(std::move(options)) {}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::SetScript(const Script& script) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Connections using the default script point at this object, so those already accepted go on
  // with the new steps from their current step number.
  default_script_ = script;
}

void LoopbackServer::SetScriptFor(int connection, const Script& script) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The number is the order of acceptance, from 0, so a script can be set before its connection
  // exists. It is looked up once, in Accept.
  scripts_[connection] = script;
}

void LoopbackServer::SetResponder(Responder responder) {
  std::lock_guard<std::mutex> lock(mutex_);
  responder_ = std::move(responder);
}

bool LoopbackServer::Start() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  // Left off when refusing, so that the port is not opened to sharing with another socket.
  if (!options_.refuse_connections) {
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  // The port in sa is 0, so the system picks a free one, and getsockname reads back which.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    ::close(fd);
    return false;
  }
  port_ = ntohs(sa.sin_port);
  if (options_.refuse_connections) {
    // Bound but never listening: connects are refused, and no other socket can
    // take the port (and accept them) while the server lives.
    listen_fd_ = fd;
    std::lock_guard<std::mutex> lock(mutex_);
    // No thread runs in this mode, so the server counts as stopped at once and WaitForStopped does
    // not block.
    stopped_ = true;
    return true;
  }
  if (::listen(fd, 16) != 0 || ::pipe(wake_fds_) != 0) {
    ::close(fd);
    return false;
  }
  // Accept and the draining of the wake pipe both loop until there is nothing left; on a blocking
  // descriptor that last call would hang the server thread with the mutex held.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  fcntl(wake_fds_[0], F_SETFL, fcntl(wake_fds_[0], F_GETFL, 0) | O_NONBLOCK);
  listen_fd_ = fd;
  // Set before the thread starts, because both Run and WriteAll read it.
  deadline_ = Clock::now() + std::chrono::milliseconds(options_.max_lifetime_ms);
  running_ = true;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void LoopbackServer::Stop() {
  // Seen without the lock: the server thread may hold it while it waits for a
  // peer that does not read.
  quit_ = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_requested_ = true;
  }
  Wake();
  // The join comes before the descriptors are closed, since the server thread polls the pipe and
  // writes to it through CloseLocked. A second Stop finds nothing left to do.
  if (thread_.joinable()) thread_.join();
  for (int& fd : wake_fds_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    listen_fd_ = -1;
  }
  running_ = false;
}

// Makes the poll in Run return, so that it looks at the flags and the connection list again.
void LoopbackServer::Wake() {
  if (wake_fds_[1] >= 0) {
    char b = 1;
    (void)!::write(wake_fds_[1], &b, 1);
  }
}

LoopbackServer::Connection* LoopbackServer::Find(int connection) {
  for (auto& c : connections_) {
    if (c->index == connection) return c.get();
  }
  return nullptr;
}

void LoopbackServer::Run() {
  const Clock::time_point deadline = deadline_;
  std::unique_lock<std::mutex> lock(mutex_);
  std::vector<pollfd> fds;
  std::vector<Connection*> polled;
  // The limit counts keep-alives too and is tested between polls, so one batch of packets can go
  // past it.
  while (!stop_requested_ && received_.size() < options_.max_messages) {
    fds.clear();
    polled.clear();
    fds.push_back(pollfd{wake_fds_[0], POLLIN, 0});
    fds.push_back(pollfd{listen_fd_, POLLIN, 0});
    for (auto& c : connections_) {
      // CloseLocked may run on another thread while this one polls, so it only shuts the socket
      // down. Closing here, between polls, keeps the descriptor number from being reused under a
      // running poll.
      if (c->closed && !c->fd_closed) {
        ::close(c->fd);
        c->fd_closed = true;
      }
      if (!c->closed) {
        fds.push_back(pollfd{c->fd, POLLIN, 0});
        // Holds pointers, not positions: the connections are separate heap objects, so these stay
        // valid when Accept makes the list grow.
        polled.push_back(c.get());
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Less than one full millisecond rounds down to 0 and ends the run.
    if (left <= 0) break;
    // Other threads get their turn here, for Push, Resume or the getters.
    lock.unlock();
    int n = ::poll(fds.data(), fds.size(), static_cast<int>(left));
    lock.lock();
    if (n <= 0) continue;
    if (fds[0].revents & POLLIN) {
      char buf[64];
      while (::read(wake_fds_[0], buf, sizeof buf) > 0) {
      }
    }
    if (stop_requested_) break;
    if (fds[1].revents & POLLIN) Accept();
    for (size_t k = 0; k < polled.size(); ++k) {
      // The first two entries are the pipe and the listener, so polled[0] belongs to fds[2]. Any
      // event counts, as a hang-up or an error is found out by reading. A connection closed during
      // the poll is skipped.
      if (fds[k + 2].revents != 0 && !polled[k]->closed) OnReadable(*polled[k]);
    }
  }
  // Reached on a stop, the deadline or the message limit. Waiters see stopped_ only after the
  // sockets are closed.
  for (auto& c : connections_) {
    if (!c->closed) CloseLocked(*c);
    if (!c->fd_closed) {
      ::close(c->fd);
      c->fd_closed = true;
    }
  }
  ::close(listen_fd_);
  listen_fd_ = -1;
  stopped_ = true;
  changed_.notify_all();
}

void LoopbackServer::Accept() {
  for (;;) {
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) return;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    int index = static_cast<int>(connections_.size());
    connections_.push_back(std::make_unique<Connection>(index, fd, options_.cipher_key));
    Connection& c = *connections_.back();
    auto it = scripts_.find(index);
    c.script = it != scripts_.end() ? &it->second : &default_script_;
    // Opening steps run before the client has sent anything, up to the first kExpect or kPause, so
    // a script can have the server speak first.
    RunSteps(c);
    changed_.notify_all();
  }
}

void LoopbackServer::OnReadable(Connection& c) {
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      c.in.Apply(buf, static_cast<size_t>(n));
      c.reader.Append(buf, static_cast<size_t>(n));
      continue;
    }
    // Nothing more to read for now; if data remains after an interrupt, the next poll reports it.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    CloseLocked(c);  // peer closed or failed; still parse what arrived
    break;
  }
  Packet p;
  for (;;) {
    PacketReader::Result r = c.reader.Next(&p);
    if (r == PacketReader::kNeedMore) break;
    if (r != PacketReader::kPacket) {
      ++framing_errors_;
      CloseLocked(c);
      break;
    }
    // A payload too short for an opcode is still recorded, with opcode 0.
    uint32_t opcode = p.payload.size() >= 4 ? GetU32(p.payload.data()) : 0;
    bool echo = IsKeepAlive(opcode, p.payload);
    received_.push_back(ReceivedMessage{c.index, p.route, opcode, p.payload, p.cache_byte, p.inline_routes});
    if (echo) {
      ++echo_requests_;
      if (options_.answer_echo && !c.silent && !c.closed) {
        // The reply swaps the opcode and returns the 8 bytes of time unchanged.
        Bytes reply = MakePayload(kEchoReply, Bytes(p.payload.begin() + 4, p.payload.end()));
        SendPacket(c, Route{0, 0, 1032}, reply, false);
      }
    }
    bool wanted = false;
    if (c.script != nullptr && c.step < c.script->steps().size() && !c.paused) {
      const Step& s = c.script->steps()[c.step];
      // A step without a route accepts any route. A message that does not match leaves the step
      // waiting; it is not skipped. With expect A, send B, expect C, the arrival of A moves step
      // from 0 to 1, then RunSteps sends B and stops at 2.
      if (s.kind == Step::kExpect && s.opcode == opcode && (!s.route || *s.route == p.route)) {
        wanted = true;
        ++c.step;
        RunSteps(c);
      }
    }
    if (!wanted && !echo) {
      if (responder_) {
        std::vector<Outgoing> replies;
        // Called with mutex_ held, so a responder must not call server methods that take the lock;
        // it answers through replies.
        responder_(received_.back(), &replies);
        for (const Outgoing& o : replies) {
          if (!c.silent) SendPacket(c, o.route, o.payload, false);
        }
      } else {
        ++unexpected_;
      }
    }
  }
  changed_.notify_all();
}

// Runs steps until one has to wait for a message, or the connection pauses or closes. The caller
// holds mutex_.
void LoopbackServer::RunSteps(Connection& c) {
  if (c.script == nullptr) return;
  const std::vector<Step>& steps = c.script->steps();
  while (c.step < steps.size() && !c.closed && !c.paused) {
    const Step& s = steps[c.step];
    if (s.kind == Step::kExpect) break;
    // Advanced before the step is carried out, so that Resume continues after a kPause and does
    // not meet it again.
    ++c.step;
    switch (s.kind) {
      case Step::kExpect:
        break;
      case Step::kSend:
        if (!c.silent) SendPacket(c, s.route.value_or(Route{}), s.payload, s.second_route);
        break;
      case Step::kSendRaw:
        if (!c.silent) WriteBytes(c, s.payload, s.cipher);
        break;
      case Step::kClose:
        CloseLocked(c);
        break;
      case Step::kCloseMidFrame: {
        Bytes frame = c.writer.Frame(s.route.value_or(Route{}), s.payload);
        // The whole frame is enciphered but only half is sent: of 101 bytes, 50 go out, and the
        // peer is left with an unfinished packet.
        c.out.Apply(frame.data(), frame.size());
        WriteAll(c, frame.data(), frame.size() / 2);
        CloseLocked(c);
        break;
      }
      case Step::kGoSilent:
        // Stops scripted sends, echo replies and responder replies. Push does not look at this
        // flag.
        c.silent = true;
        break;
      case Step::kSplitBytes:
        c.split = s.on;
        break;
      case Step::kCoalesceBegin:
        c.coalescing = true;
        break;
      case Step::kCoalesceFlush:
        c.coalescing = false;
        WriteAll(c, c.held_back.data(), c.held_back.size());
        c.held_back.clear();
        break;
      case Step::kPause:
        c.paused = true;
        break;
    }
  }
  changed_.notify_all();
}

void LoopbackServer::SendPacket(Connection& c, const Route& route, const Bytes& payload, bool second_route) {
  WriteBytes(c, c.writer.Frame(route, payload, second_route), true);
}

void LoopbackServer::WriteBytes(Connection& c, Bytes bytes, bool cipher) {
  if (c.closed) return;
  // Enciphered before holding back or splitting, so the order on the stream matches the order in
  // which the cipher was applied.
  if (cipher) c.out.Apply(bytes.data(), bytes.size());
  if (c.coalescing) {
    c.held_back.insert(c.held_back.end(), bytes.begin(), bytes.end());
  } else if (c.split) {
    // One send per byte, so that the peer may see a packet in pieces. Coalescing takes precedence
    // when both are on.
    for (size_t n = 0; n < bytes.size() && !c.closed; ++n) WriteAll(c, &bytes[n], 1);
  } else {
    WriteAll(c, bytes.data(), bytes.size());
  }
}

void LoopbackServer::WriteAll(Connection& c, const uint8_t* data, size_t len) {
  size_t done = 0;
  while (done < len && !c.closed) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise the signal could
    // end the process.
    ssize_t n = ::send(c.fd, data + done, len - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // A peer that stops reading must not hold the server past a Stop or its
      // lifetime: give the connection up then.
      if (quit_ || Clock::now() >= deadline_) {
        CloseLocked(c);
        break;
      }
      // Waits in slices of 50 ms so that quit_ and the deadline are looked at again while the send
      // buffer stays full.
      pollfd p{c.fd, POLLOUT, 0};
      ::poll(&p, 1, 50);
      continue;
    }
    CloseLocked(c);
  }
}

// Counts a connection once however often it is called. The wake-up lets Run drop it from the poll
// and close the descriptor. The caller holds mutex_.
void LoopbackServer::CloseLocked(Connection& c) {
  if (c.closed) return;
  c.closed = true;
  ::shutdown(c.fd, SHUT_RDWR);
  ++closed_;
  changed_.notify_all();
  Wake();
}

void LoopbackServer::Push(int connection, const Route& route, const Bytes& payload) {
  // An unknown connection number is ignored without an error. The packet is written on the calling
  // thread.
  std::lock_guard<std::mutex> lock(mutex_);
  if (Connection* c = Find(connection)) SendPacket(*c, route, payload, false);
}

void LoopbackServer::Resume(int connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Connection* c = Find(connection)) {
    c->paused = false;
    RunSteps(*c);
  }
}

void LoopbackServer::CloseConnection(int connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Connection* c = Find(connection)) CloseLocked(*c);
}

std::vector<ReceivedMessage> LoopbackServer::Received(bool with_echo) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<ReceivedMessage> out;
  for (const ReceivedMessage& m : received_) {
    if (with_echo || !IsKeepAlive(m.opcode, m.payload)) out.push_back(m);
  }
  return out;
}

// For callers that already hold mutex_, such as the wait predicates; CountReceived would lock it
// again.
size_t LoopbackServer::CountLocked(uint32_t opcode) const {
  size_t n = 0;
  for (const ReceivedMessage& m : received_) {
    if (m.opcode == opcode && !IsKeepAlive(m.opcode, m.payload)) ++n;
  }
  return n;
}

size_t LoopbackServer::CountReceived(uint32_t opcode) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return CountLocked(opcode);
}

size_t LoopbackServer::EchoRequests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return echo_requests_;
}

int LoopbackServer::Connections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counts the connections accepted so far, closed ones included.
  return static_cast<int>(connections_.size());
}

int LoopbackServer::ClosedConnections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}

int LoopbackServer::FramingErrors() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return framing_errors_;
}

int LoopbackServer::Unexpected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unexpected_;
}

bool LoopbackServer::ScriptDone(int connection) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& c : connections_) {
    // An empty script is done at once. A connection not accepted yet gives false, so a wait on it
    // also waits for the client to connect.
    if (c->index == connection) return c->script == nullptr || c->step >= c->script->steps().size();
  }
  return false;
}

bool LoopbackServer::Stopped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopped_;
}

template <typename Pred>
bool LoopbackServer::WaitFor(Pred pred, int timeout_ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate runs with mutex_ held, at the start and after each wake-up. On a timeout the
  // result is its last value, so a condition met at the final moment still gives true.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), pred);
}

bool LoopbackServer::WaitForMessages(size_t count, int timeout_ms) const {
  return WaitFor(
      [&] {
        size_t n = 0;
        for (const ReceivedMessage& m : received_) {
          if (!IsKeepAlive(m.opcode, m.payload)) ++n;
        }
        return n >= count;
      },
      timeout_ms);
}

bool LoopbackServer::WaitForReceived(uint32_t opcode, size_t count, int timeout_ms) const {
  return WaitFor([&] { return CountLocked(opcode) >= count; }, timeout_ms);
}

bool LoopbackServer::WaitForConnections(int count, int timeout_ms) const {
  return WaitFor([&] { return static_cast<int>(connections_.size()) >= count; }, timeout_ms);
}

bool LoopbackServer::WaitForClosed(int count, int timeout_ms) const {
  return WaitFor([&] { return closed_ >= count; }, timeout_ms);
}

bool LoopbackServer::WaitForScriptDone(int connection, int timeout_ms) const {
  return WaitFor(
      [&] {
        for (auto& c : connections_) {
          if (c->index == connection) return c->script == nullptr || c->step >= c->script->steps().size();
        }
        return false;
      },
      timeout_ms);
}

bool LoopbackServer::WaitForEchoRequests(size_t count, int timeout_ms) const {
  return WaitFor([&] { return echo_requests_ >= count; }, timeout_ms);
}

}  // namespace loopback

namespace loopback {

bool LoopbackServer::WaitForStopped(int timeout_ms) const {
  return WaitFor([&] { return stopped_; }, timeout_ms);
}

}  // namespace loopback
