// The socket thread: the one thread besides the main thread. It owns every TCP
// socket of the transport, runs one select loop over them (non-blocking
// connect, read and write) and calls the sockets' owners back on its own
// thread. Other threads hand it work through a locked queue of one-shot
// callbacks and wake it with one byte on a loopback socket pair.
//
// Errors are negated errno values. Descriptors at or above FD_SETSIZE cannot
// go into a select set: such sockets are refused with a logged error.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/AddrInfo.h"

namespace netmsg {

class SocketItem;
class SocketThread;

class SocketHandle {
 public:
  SocketHandle() = default;
  explicit SocketHandle(int fd) : fd_(fd) {}
  ~SocketHandle() { Clear(); }
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;

  int fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  void Reset(int fd) {
    Clear();
    fd_ = fd;
  }
  // Closes an open descriptor.
  void Clear();
  int EnableNonblock();

  // The calling thread's last error, negated (0 when none).
  static int LastError();
  // EAGAIN, EINTR and EINPROGRESS (negated): try again later.
  static bool IsPendingError(int error);

 private:
  int fd_ = -1;
};

// An owned byte block. Sending: length = bytes in the block, position = bytes
// already sent. Receiving: length = capacity, position = bytes held.
class SocketBuffer {
 public:
  SocketBuffer() = default;
  explicit SocketBuffer(int32_t size) { Allocate(size); }
  SocketBuffer(SocketBuffer&& o) noexcept { *this = std::move(o); }
  SocketBuffer& operator=(SocketBuffer&& o) noexcept;
  SocketBuffer(const SocketBuffer&) = delete;
  SocketBuffer& operator=(const SocketBuffer&) = delete;

  void Allocate(int32_t size);
  // Enlarges the block to `size`, keeping the first `position` bytes.
  void Grow(int32_t size);
  void Clear();

  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  int32_t length = 0;
  int32_t position = 0;

 private:
  std::unique_ptr<uint8_t[]> data_;
};

// The wake pair: two connected loopback TCP sockets.
class SocketGuard {
 public:
  int Init();
  void Clear();
  void Push();  // one byte, never blocks
  void Pump();  // drains every byte
  int read_fd() const { return read_end_.fd(); }

 private:
  SocketHandle read_end_;
  SocketHandle write_end_;
};

// Implemented by a socket's owner; called on the socket thread.
class ISocketEvent {
 public:
  // error: 0 on success or a negative error number.
  virtual void OnConnected(SocketItem* socket, int error) = 0;
  virtual void OnClosed(SocketItem* socket, int error) = 0;
  // Returns how many bytes at the end of the held data are not yet consumed
  // (0 or less: none).
  virtual int OnReceived(SocketItem* socket, uint8_t* held, int count) = 0;

 protected:
  ~ISocketEvent() = default;
};

class SocketItem {
 public:
  enum State { kIdle = 0, kConnecting = 1, kConnected = 2, kFailed = 3 };

  // Starts a non-blocking connect. Returns 0 (state connecting) or the
  // immediate error (state stays idle). Socket thread, or before it polls us.
  int Connect(const ADDR_INFO& address);
  // Takes the buffer over and writes it after the bytes already queued.
  // Socket thread only.
  void Send(SocketBuffer&& buffer);

  int state() const { return state_.load(); }
  bool IsDeleted() const { return deleted_.load(); }
  // The owner clears the sink when it goes away (any thread: the sink must
  // stay alive until the socket thread is past its current callback).
  void SetEventSink(ISocketEvent* sink) { sink_ = sink; }
  SocketThread* thread() const { return thread_; }
  size_t QueuedBuffers() const { return send_queue_.size(); }

 private:
  friend class SocketThread;
  SocketItem(SocketThread* thread, ISocketEvent* sink) : thread_(thread), sink_(sink) {}

  void OnSelected(bool readable);
  void CheckConnectState(bool selected);
  static int TrySend(int fd, SocketBuffer& buffer);
  void TrySendQueue();
  void TryRecv();
  void OnError(int error);

  SocketThread* thread_;
  std::atomic<ISocketEvent*> sink_;
  SocketHandle fd_;
  std::atomic<int> state_{kIdle};
  std::atomic<bool> deleted_{false};
  std::deque<SocketBuffer> send_queue_;
  SocketBuffer recv_;
};

class SocketThread {
 public:
  enum RunState { kStopped = 0, kRunning = 1, kStopping = 2 };
  // At most this many sockets are polled in one pass of the loop.
  static constexpr int kMaxPolledSockets = 39;

  SocketThread() = default;
  ~SocketThread() { Clear(); }
  SocketThread(const SocketThread&) = delete;
  SocketThread& operator=(const SocketThread&) = delete;

  // Stops a running loop, sets up the wake pair and starts the thread; 0 or
  // the wake pair's error.
  int Init();
  // StopLoop, then destroys every socket, closes the wake pair and drops all
  // callbacks and polls.
  void Clear();
  // Stops and joins the thread, leaving sockets and queues in place, so that
  // owners can drop their references before Clear frees the sockets.
  void StopLoop();

  // The thread owns the returned socket; the caller keeps the pointer until it
  // calls DeleteSocket.
  SocketItem* CreateSocket(ISocketEvent* sink);
  // Marks the socket; the loop destroys it at the start of its next pass.
  void DeleteSocket(SocketItem* socket);

  // One-shot work for the socket thread; wakes it.
  void QueueCallback(std::function<void(int)> call, int arg);
  template <typename T>
  void QueueCallback(T* object, void (T::*fn)(int), int arg) {
    QueueCallback([object, fn](int a) { (object->*fn)(a); }, arg);
  }
  // Work run once in every pass of the loop from now on; does not wake.
  void AppendPoll(std::function<void(int)> call, int arg);
  template <typename T>
  void AppendPoll(T* object, void (T::*fn)(int), int arg) {
    AppendPoll([object, fn](int a) { (object->*fn)(a); }, arg);
  }

  // Wakes the loop, unless called on the socket thread or no loop runs.
  void Async();
  bool IsSocketThread() const { return std::this_thread::get_id() == thread_id_.load(); }
  int run_state() const { return run_state_.load(); }
  size_t SocketCount();

  // Select time-out of a pass (ms); polls run at least this often.
  static constexpr int kSelectTimeoutMs = 5000;
  // Lengthens (or shortens) the select time-out from the next pass on, so that
  // a test can tell a wake-up from the time-out.
  void SetSelectTimeoutMs(int ms) { select_timeout_ms_ = ms; }

 private:
  struct Callback {
    std::function<void(int)> call;
    int arg;
  };

  void Loop();
  void DestroyAll();

  std::atomic<int> run_state_{kStopped};
  std::atomic<int> select_timeout_ms_{kSelectTimeoutMs};
  std::recursive_mutex mutex_;
  std::thread thread_;
  std::atomic<std::thread::id> thread_id_{};
  SocketGuard guard_;
  std::list<SocketItem*> sockets_;
  std::deque<Callback> callbacks_;
  std::vector<Callback> polls_;
};

}  // namespace netmsg
