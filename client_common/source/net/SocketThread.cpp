/*
 * Performs the socket I/O on one thread built around select. Each pass removes sockets marked as
 * deleted, waits on the remaining active ones, hands ready descriptors to their items, and then
 * runs the queued callbacks and the polls. Items report connects, data and breaks to their sink
 * and keep unsent buffers in order until the socket takes them. Other threads queue work or mark
 * sockets and then wake select by writing a byte to a loopback TCP pair.
 */
#include "net/SocketThread.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/MyLog.h"

namespace netmsg {

namespace {

const char kTag[] = "NET";

// A descriptor select cannot watch: FD_SET on it would write past the set.
bool Selectable(int fd) { return fd >= 0 && fd < FD_SETSIZE; }

}  // namespace

// ---- SocketHandle ----

void SocketHandle::Clear() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

int SocketHandle::EnableNonblock() {
  // The current flags are read first so that adding O_NONBLOCK does not erase the others.
  int flags = fcntl(fd_, F_GETFL, 0);
  if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) return LastError();
  return 0;
}

// Errors travel as negative errno values in this code. Call it directly after the failing call,
// before anything else can overwrite errno.
int SocketHandle::LastError() { return -errno; }

// Takes the negative form. These errors mean "not finished yet, try later" and must not end a
// connection.
bool SocketHandle::IsPendingError(int error) {
  return error == -EAGAIN || error == -EWOULDBLOCK || error == -EINTR || error == -EINPROGRESS;
}

// ---- SocketBuffer ----

SocketBuffer& SocketBuffer::operator=(SocketBuffer&& o) noexcept {
  data_ = std::move(o.data_);
  length = o.length;
  position = o.position;
  o.length = o.position = 0;
  return *this;
}

// The new bytes are uninitialised; a size of zero or less leaves an empty buffer without storage.
void SocketBuffer::Allocate(int32_t size) {
  data_.reset(size > 0 ? new uint8_t[static_cast<size_t>(size)] : nullptr);
  length = size > 0 ? size : 0;
  position = 0;
}

// Keeps only the first position bytes, which for a receive buffer are the ones filled so far, and
// never shrinks.
void SocketBuffer::Grow(int32_t size) {
  if (size <= length) return;
  std::unique_ptr<uint8_t[]> bigger(new uint8_t[static_cast<size_t>(size)]);
  if (position > 0) std::memcpy(bigger.get(), data_.get(), static_cast<size_t>(position));
  data_ = std::move(bigger);
  length = size;
}

void SocketBuffer::Clear() {
  data_.reset();
  length = position = 0;
}

// ---- SocketGuard ----

int SocketGuard::Init() {
  Clear();
  SocketHandle listener(::socket(AF_INET, SOCK_STREAM, 0));
  if (!listener.IsOpen()) return SocketHandle::LastError();
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname then writes it into sa, which the connect
  // below uses.
  sa.sin_port = 0;
  socklen_t len = sizeof sa;
  if (::bind(listener.fd(), reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
      ::getsockname(listener.fd(), reinterpret_cast<sockaddr*>(&sa), &len) != 0 ||
      ::listen(listener.fd(), 2) != 0) {
    return SocketHandle::LastError();
  }
  write_end_.Reset(::socket(AF_INET, SOCK_STREAM, 0));
  if (!write_end_.IsOpen()) return SocketHandle::LastError();
  // A blocking connect works here before accept is called, because the system completes the
  // handshake into the listener's backlog.
  if (::connect(write_end_.fd(), reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    int e = SocketHandle::LastError();
    Clear();
    return e;
  }
  read_end_.Reset(::accept(listener.fd(), nullptr, nullptr));
  if (!read_end_.IsOpen()) {
    int e = SocketHandle::LastError();
    Clear();
    return e;
  }
  // Only the read end is checked, since the loop never puts the write end into a select set.
  if (!Selectable(read_end_.fd())) {
    MyLogError(kTag, "wake socket %d is beyond the select limit %d", read_end_.fd(), FD_SETSIZE);
    Clear();
    return -EMFILE;
  }
  // A wake byte must not wait for the previous one's acknowledgement.
  int one = 1;
  ::setsockopt(write_end_.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  int e = read_end_.EnableNonblock();
  if (e == 0) e = write_end_.EnableNonblock();
  if (e != 0) Clear();
  return e;
}

void SocketGuard::Clear() {
  read_end_.Clear();
  write_end_.Clear();
}

void SocketGuard::Push() {
  // If the socket buffer is full, the byte is dropped without loss: the unread ones already make
  // select return.
  if (!write_end_.IsOpen()) return;
  const char byte = 0x41;
  (void)::send(write_end_.fd(), &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Reads until nothing is left, so many wakes collapse into one pass; 250 pending bytes take reads
// of 100, 100 and 50.
void SocketGuard::Pump() {
  char chunk[100];
  while (read_end_.IsOpen() && ::recv(read_end_.fd(), chunk, sizeof chunk, MSG_DONTWAIT) > 0) {
  }
}

// ---- SocketItem ----

int SocketItem::Connect(const ADDR_INFO& address) {
  fd_.Clear();
  state_ = kIdle;
  fd_.Reset(::socket(address.family, SOCK_STREAM, address.protocol));
  if (!fd_.IsOpen()) return SocketHandle::LastError();
  if (!Selectable(fd_.fd())) {
    MyLogError(kTag, "socket %d is beyond the select limit %d, refused", fd_.fd(), FD_SETSIZE);
    fd_.Clear();
    return -EMFILE;
  }
  int e = fd_.EnableNonblock();
  if (e != 0) {
    fd_.Clear();
    return e;
  }
  if (::connect(fd_.fd(), reinterpret_cast<const sockaddr*>(address.addr),
                static_cast<socklen_t>(address.addrlen)) != 0) {
    e = SocketHandle::LastError();
    // A non-blocking connect normally reports EINPROGRESS, which is not a failure; the outcome is
    // found later by CheckConnectState.
    if (!SocketHandle::IsPendingError(e)) {
      fd_.Clear();
      return e;
    }
  }
  // Set even if connect succeeded at once, so that success is always reported from the loop and
  // never from inside this call.
  state_ = kConnecting;
  thread_->Async();
  return 0;
}

void SocketItem::Send(SocketBuffer&& buffer) {
  if (buffer.position >= buffer.length) return;
  // With older buffers still waiting, this one must queue behind them, or its bytes would overtake
  // theirs in the stream.
  if (send_queue_.empty()) {
    // Kept until the connect completes; the loop watches connecting sockets for writability and
    // then sends the queue.
    if (state_ != kConnected) {
      send_queue_.push_back(std::move(buffer));
      return;
    }
    int e = TrySend(fd_.fd(), buffer);
    if (e != 0 && !SocketHandle::IsPendingError(e)) return;  // dropped; the read side reports the break
    if (buffer.position >= buffer.length) return;
  }
  send_queue_.push_back(std::move(buffer));
  thread_->Async();
}

// Returns 0 once the whole buffer is written, else the negative error, with position marking how
// far it got. If 600 of 1000 bytes are taken and the next send would block, position stays at 600
// and a later call resumes there. MSG_NOSIGNAL turns a broken connection into an error return
// instead of a SIGPIPE that could end the process.
int SocketItem::TrySend(int fd, SocketBuffer& buffer) {
  while (buffer.position < buffer.length) {
    ssize_t n = ::send(fd, buffer.data() + buffer.position,
                       static_cast<size_t>(buffer.length - buffer.position), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      buffer.position += static_cast<int32_t>(n);
      continue;
    }
    int e = n == 0 ? 0 : SocketHandle::LastError();
    if (e == 0) continue;
    return e;
  }
  return 0;
}

void SocketItem::TrySendQueue() {
  while (!send_queue_.empty()) {
    SocketBuffer buffer = std::move(send_queue_.front());
    send_queue_.pop_front();
    int e = TrySend(fd_.fd(), buffer);
    if (e != 0 && !SocketHandle::IsPendingError(e)) {
      OnError(e);
      return;
    }
    if (buffer.position < buffer.length) {
      // A partly sent buffer goes back to the front, so its remaining bytes leave before later
      // messages.
      send_queue_.push_front(std::move(buffer));
      return;
    }
  }
}

void SocketItem::TryRecv() {
  for (;;) {
    if (recv_.position >= recv_.length) {
      // Capacity goes from 0 to 1024 and then doubles: 2048, 4096 and so on. It grows only when
      // the sink has left the buffer full, as with a frame longer than the buffer.
      int32_t cap = recv_.length < 1024 ? recv_.length + 1024 : recv_.length * 2;
      recv_.Grow(cap);
    }
    ssize_t n = ::recv(fd_.fd(), recv_.data() + recv_.position,
                       static_cast<size_t>(recv_.length - recv_.position), MSG_DONTWAIT);
    if (n > 0) {
      recv_.position += static_cast<int32_t>(n);
      ISocketEvent* sink = sink_;
      // The sink sees everything held so far and returns how many trailing bytes it wants to see
      // again. With 1500 held and 200 kept, bytes 1300 to 1499 move to the front and the next recv
      // appends after them. Without a sink the data is discarded.
      int keep = sink != nullptr ? sink->OnReceived(this, recv_.data(), recv_.position) : 0;
      if (keep <= 0) {
        recv_.position = 0;
      } else if (keep < recv_.position) {
        std::memmove(recv_.data(), recv_.data() + recv_.position - keep, static_cast<size_t>(keep));
        recv_.position = keep;
      }
      // The owner may have dropped us, or the connection, inside the call.
      if (deleted_ || state_ != kConnected) return;
      continue;
    }
    // A recv of 0 means the peer closed its side in an orderly way; it is reported as a reset so
    // that the sink gets an error value.
    int e = n == 0 ? -ECONNRESET : SocketHandle::LastError();
    if (n < 0 && SocketHandle::IsPendingError(e)) return;
    OnError(e);
    return;
  }
}

void SocketItem::OnError(int error) {
  // Lets only the first error through, so the sink hears of a broken connection once; the state
  // changes before the call for the same reason.
  if (state_ != kConnected) return;
  state_ = kFailed;
  if (ISocketEvent* sink = sink_) sink->OnClosed(this, error);
}

// SO_ERROR is also 0 while the connect is still in progress, so success counts only if select
// reported the socket. An error counts either way, which lets the loop find failed connects on
// passes where select did not flag them.
void SocketItem::CheckConnectState(bool selected) {
  if (state_ != kConnecting) return;
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd_.fd(), SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
  if (err == 0) {
    if (!selected) return;
    int one = 1;
    ::setsockopt(fd_.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    state_ = kConnected;
    if (ISocketEvent* sink = sink_) sink->OnConnected(this, 0);
    return;
  }
  state_ = kFailed;
  if (ISocketEvent* sink = sink_) sink->OnConnected(this, -err);
}

void SocketItem::OnSelected(bool readable) {
  if (state_ == kConnecting) {
    CheckConnectState(true);
    if (state_ != kConnected) return;
  }
  // The sink may have dropped this socket inside OnConnected, so this is tested again before any
  // I/O.
  if (deleted_ || state_ != kConnected) return;
  if (readable) {
    TryRecv();
  } else {
    TrySendQueue();
  }
}

// ---- SocketThread ----

int SocketThread::Init() {
  Clear();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  int e = guard_.Init();
  if (e != 0) return e;
  // Set before the thread starts; the loop would otherwise find another state and end immediately.
  run_state_ = kRunning;
  thread_ = std::thread([this] { Loop(); });
  return 0;
}

void SocketThread::StopLoop() {
  if (run_state_ == kRunning) {
    // The state changes before the wake byte is sent, so the loop sees it when select returns. The
    // mutex is not taken, as the loop may need it to finish the pass that the join waits for.
    run_state_ = kStopping;
    guard_.Push();
  }
  if (thread_.joinable()) {
    if (std::this_thread::get_id() == thread_.get_id()) {
      // Never join ourselves; the loop ends after this pass.
      thread_.detach();
    } else {
      thread_.join();
    }
  }
  thread_id_ = std::thread::id();
}

void SocketThread::Clear() {
  StopLoop();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  DestroyAll();
  guard_.Clear();
  callbacks_.clear();
  polls_.clear();
  run_state_ = kStopped;
}

void SocketThread::DestroyAll() {
  for (SocketItem* s : sockets_) delete s;
  sockets_.clear();
}

// The list owns the item; the caller gives it up through DeleteSocket and must not delete it.
SocketItem* SocketThread::CreateSocket(ISocketEvent* sink) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto* s = new SocketItem(this, sink);
  sockets_.push_back(s);
  return s;
}

void SocketThread::DeleteSocket(SocketItem* socket) {
  if (socket == nullptr) return;
  // Only marks the item, which may be in the middle of a callback; the loop deletes it at the
  // start of a later pass.
  socket->deleted_ = true;
  Async();
}

void SocketThread::QueueCallback(std::function<void(int)> call, int arg) {
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    callbacks_.push_back(Callback{std::move(call), arg});
  }
  Async();
}

void SocketThread::AppendPoll(std::function<void(int)> call, int arg) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  polls_.push_back(Callback{std::move(call), arg});
}

void SocketThread::Async() {
  // The socket thread itself is already awake and needs no wake byte.
  if (run_state_ != kRunning || IsSocketThread()) return;
  guard_.Push();
}

size_t SocketThread::SocketCount() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return sockets_.size();
}

void SocketThread::Loop() {
  thread_id_ = std::this_thread::get_id();
  std::vector<SocketItem*> polled;
  std::vector<SocketItem*> doomed;
  while (run_state_ == kRunning) {
    fd_set rset, wset;
    FD_ZERO(&rset);
    FD_ZERO(&wset);
    int wake_fd = guard_.read_fd();
    FD_SET(wake_fd, &rset);
    int max_fd = wake_fd;
    polled.clear();
    doomed.clear();
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      for (auto it = sockets_.begin(); it != sockets_.end();) {
        SocketItem* s = *it;
        if (s->deleted_) {
          doomed.push_back(s);
          it = sockets_.erase(it);
          continue;
        }
        ++it;
        int st = s->state_;
        // Sockets beyond the limit stay in the list but are not watched in this pass.
        if ((st == SocketItem::kConnecting || st == SocketItem::kConnected) &&
            static_cast<int>(polled.size()) < kMaxPolledSockets && Selectable(s->fd_.fd())) {
          polled.push_back(s);
          int fd = s->fd_.fd();
          FD_SET(fd, &rset);
          // Writability is asked for only when there is something to finish or send; a connected
          // socket is usually writable, and select would otherwise return at once on each pass.
          if (st == SocketItem::kConnecting || !s->send_queue_.empty()) FD_SET(fd, &wset);
          if (fd > max_fd) max_fd = fd;
        }
      }
    }
    // Deleted outside the lock, before polled is used; items marked later in this pass survive
    // until the next one, so the pointers in polled stay valid.
    for (SocketItem* s : doomed) delete s;

    const int timeout_ms = select_timeout_ms_;
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 s and 500000 us.
    timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    int n = ::select(max_fd + 1, &rset, &wset, nullptr, &tv);
    if (run_state_ != kRunning) break;
    if (n > 0 && FD_ISSET(wake_fd, &rset)) guard_.Pump();

    for (SocketItem* s : polled) {
      // An earlier item's callback, or another thread, may have marked this one since the list was
      // built.
      if (s->deleted_) continue;
      int fd = s->fd_.fd();
      // After a select error the sets are unspecified, so they are read only when n is positive.
      if (n > 0 && fd >= 0) {
        bool r = FD_ISSET(fd, &rset);
        bool w = FD_ISSET(fd, &wset);
        if (r) s->OnSelected(true);
        if (w && !s->deleted_) s->OnSelected(false);
      }
      if (!s->deleted_ && s->state_ == SocketItem::kConnecting) s->CheckConnectState(false);
    }

    // Takes one callback at a time and runs it with the mutex free, so callbacks may take other
    // locks and queue more work, which still runs in this pass.
    for (;;) {
      Callback cb;
      {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (callbacks_.empty()) break;
        cb = std::move(callbacks_.front());
        callbacks_.pop_front();
      }
      cb.call(cb.arg);
    }

    std::vector<Callback> polls;
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      // Runs the polls from a copy, so a poll appended meanwhile cannot invalidate the iteration
      // and other threads are not held up.
      polls = polls_;
    }
    for (Callback& p : polls) p.call(p.arg);
  }
}

}  // namespace netmsg
