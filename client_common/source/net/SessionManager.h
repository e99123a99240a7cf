// The transport: whole messages between the client and the game server over
// one TCP connection, framed (see Framing.h) and RC4-ciphered in each
// direction (EncryptRC4.h). Every configured address is tried at once and the
// first to connect wins; a keep-alive echo goes out every 10 s and a
// connection from which nothing arrived for 20 s (counted once a first message
// has arrived) is dropped. A broken stream (framing error) drops the
// connection too, so that the caller reconnects instead of reading from the
// middle of a frame.
//
// Threads: the main thread calls the ISessionManager operations; the I/O runs
// on the socket thread. Connection objects are only ever freed on the socket
// thread between its callbacks (or after it has stopped), so Stop and Start
// are safe whatever the socket thread is doing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "net/AddrInfo.h"
#include "net/NetTypes.h"
#include "net/SocketThread.h"

namespace netmsg {

enum SessionEventType {
  SESSION_EVENT_NONE = 0,
  SESSION_EVENT_CONNECT_FAILED = 1,
  SESSION_EVENT_CONNECTED = 2,
  SESSION_EVENT_DISCONNECTED = 3,
  SESSION_EVENT_DATA = 4,
};

// One event for the main thread. Data events own a copy of the payload, which
// starts with the little-endian opcode.
struct SessionEventBuffer {
  int32_t type = SESSION_EVENT_NONE;
  PROCPATH path{0, 0, 0};
  uint8_t* payload = nullptr;
  uint32_t size = 0;

  SessionEventBuffer() = default;
  SessionEventBuffer(int32_t type, const PROCPATH& path, const uint8_t* data, uint32_t size);
  SessionEventBuffer(const SessionEventBuffer& o);
  SessionEventBuffer(SessionEventBuffer&& o) noexcept;
  SessionEventBuffer& operator=(const SessionEventBuffer& o);
  SessionEventBuffer& operator=(SessionEventBuffer&& o) noexcept;
  ~SessionEventBuffer() { Clear(); }

  void Clear();
  // The opcode of a data event (0 when the payload is shorter than 4 bytes).
  uint32_t Opcode() const;
};

// The transport's settings. The cipher key is shared with the server; keep it
// out of logs.
struct TransportSettings {
  static const char kDefaultCipherKey[];
  std::string cipher_key = kDefaultCipherKey;
};

class ISessionManager {
 public:
  enum State { kNotInitialised = 0, kIdle = 1, kStarting = 2, kConnecting = 3, kConnected = 4, kFailed = 5 };

  virtual void Release() = 0;
  virtual int Init() = 0;
  virtual void Clear() = 0;
  virtual int Start() = 0;
  virtual int Stop() = 0;
  virtual int GetState() = 0;
  virtual int GetDelayLevel() = 0;
  // -1 unless connected; a negative error for a payload too long for the
  // 24-bit length field; else 0 and the bytes go out in call order.
  virtual int Send(const PROCPATH& route, const void* bytes, int32_t length) = 0;
  virtual bool Receive(SessionEventBuffer* event) = 0;
  virtual void Addr_Reset() = 0;
  virtual bool Addr_IsEmpty() = 0;
  virtual void Addr_Append(const char* host, uint16_t port) = 0;

 protected:
  ~ISessionManager() = default;
};

ISessionManager* ISessionManager_CreateObject();
ISessionManager* ISessionManager_CreateObject(const TransportSettings& settings);

class SessionItem;

class SessionManager : public ISessionManager {
 public:
  static constexpr int64_t kEchoIntervalMs = 10000;
  static constexpr int64_t kSilenceLimitMs = 20000;

  explicit SessionManager(const TransportSettings& settings = TransportSettings());
  virtual ~SessionManager();

  void Release() override;
  int Init() override;
  void Clear() override;
  int Start() override;
  int Stop() override;
  int GetState() override;
  int GetDelayLevel() override;
  int Send(const PROCPATH& route, const void* bytes, int32_t length) override;
  bool Receive(SessionEventBuffer* event) override;
  void Addr_Reset() override;
  bool Addr_IsEmpty() override;
  void Addr_Append(const char* host, uint16_t port) override;

  // Last echo delay (ms), or -1 when none is measured or nothing arrived for
  // more than 20 s.
  int GetDelayMS();

  // Called on the socket thread after an event was queued and after every
  // keep-alive poll: lets the main loop (or a test) wake without polling.
  void SetActivityObserver(std::function<void()> observer);
  // Makes the socket thread run a pass of its loop (and so the keep-alive
  // poll) now, e.g. after a test moved its clock.
  void Poke();
  // Keep-alive polls run so far.
  uint64_t KeepAlivePolls();

  // Called by SessionItem on the socket thread.
  void OnSessionConnected(SessionItem* item, int error);
  void OnSessionClosed(SessionItem* item, int error);
  void OnSessionPayload(SessionItem* item, const PROCPATH& route, const uint8_t* payload, int32_t len);
  const std::string& cipher_key() const { return settings_.cipher_key; }
  SocketThread& socket_thread() { return thread_; }

 private:
  struct HostPort {
    std::string host;
    uint16_t port;
  };

  void StartWork(int generation);
  void SendWork(int);
  void KeepAlivePoll(int);
  void ReapRetired(int);
  // REQUIRES: mutex_ held.
  void RetireAllLocked();
  void RetireLocked(SessionItem* item);
  void PostEventLocked(int32_t type);
  void NotifyActivity();

  TransportSettings settings_;
  std::mutex mutex_;
  SocketThread thread_;
  int state_ = kNotInitialised;
  int generation_ = 0;
  std::vector<HostPort> addresses_;
  bool has_remembered_ = false;
  ADDR_INFO remembered_;
  std::set<SessionItem*> attempts_;
  SessionItem* current_ = nullptr;
  // Dropped connections waiting to be freed on the socket thread.
  std::vector<SessionItem*> retired_;
  std::deque<SessionEventBuffer> events_;
  std::deque<std::pair<PROCPATH, SocketBuffer>> sends_;
  bool received_since_start_ = false;
  int64_t last_received_ms_ = 0;  // monotonic
  int64_t last_echo_ms_ = 0;      // monotonic
  int delay_ms_ = -1;
  uint64_t keepalive_polls_ = 0;
  std::mutex observer_mutex_;
  std::function<void()> observer_;
};

}  // namespace netmsg
