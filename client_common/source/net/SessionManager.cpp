/*
 * Turns a caller's messages into one live TCP connection: queued start work resolves the
 * configured hosts and races a connect to the addresses found, and the first success becomes the
 * current connection while the others are retired. Outgoing payloads wait in a queue until the
 * socket thread frames and enciphers them; incoming bytes are deciphered, parsed and queued as
 * events for the caller to collect. One mutex guards the state, the queues and the connection
 * sets, and is released before the activity observer is called. Init must precede Start, and
 * messages are accepted only while connected.
 */
#include "net/SessionManager.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net/EncryptRC4.h"
#include "net/Framing.h"
#include "net/PathCache.h"
#include "util/MyLog.h"
#include "util/Time.h"

namespace netmsg {

namespace {
const char kTag[] = "NET";
}  // namespace

const char TransportSettings::kDefaultCipherKey[] = "Kestov-Trelon-RC4-Key23";

// ---- SessionEventBuffer ----

SessionEventBuffer::SessionEventBuffer(int32_t t, const PROCPATH& p, const uint8_t* data, uint32_t n)
    : type(t), path(p) {
  if (data != nullptr && n > 0) {
    payload = new uint8_t[n];
    std::memcpy(payload, data, n);
    size = n;
  }
}

SessionEventBuffer::SessionEventBuffer(const SessionEventBuffer& o)
    : SessionEventBuffer(o.type, o.path, o.payload, o.size) {}

// The default member initialisers have already set payload to null here, so the Clear inside the
// move assignment deletes nothing.
SessionEventBuffer::SessionEventBuffer(SessionEventBuffer&& o) noexcept { *this = std::move(o); }

SessionEventBuffer& SessionEventBuffer::operator=(const SessionEventBuffer& o) {
  // Builds the copy first and then moves it in, so the old payload is released only after the new
  // allocation has succeeded.
  if (this != &o) *this = SessionEventBuffer(o);
  return *this;
}

SessionEventBuffer& SessionEventBuffer::operator=(SessionEventBuffer&& o) noexcept {
  // Without this test a self-move would free the payload in Clear and then read it back.
  if (this != &o) {
    Clear();
    type = o.type;
    path = o.path;
    payload = o.payload;
    size = o.size;
    // The source gives up its payload and becomes an empty event; otherwise both destructors would
    // delete the same array.
    o.type = SESSION_EVENT_NONE;
    o.path = PROCPATH{0, 0, 0};
    o.payload = nullptr;
    o.size = 0;
  }
  return *this;
}

void SessionEventBuffer::Clear() {
  delete[] payload;
  payload = nullptr;
  size = 0;
  type = SESSION_EVENT_NONE;
  path = PROCPATH{0, 0, 0};
}

uint32_t SessionEventBuffer::Opcode() const { return size >= 4 ? ReadU32(payload) : 0; }

// ---- SessionItem ----

// One connection attempt and, once connected, the connection. Lives on the
// socket thread: created there by the start work and freed there by the reap
// callback, never while one of its callbacks runs.
class SessionItem final : public ISocketEvent, public PacketSink {
 public:
  // Both directions start from the same key but use separate cipher objects, because each
  // keystream advances only with the bytes of its own direction.
  SessionItem(SessionManager* manager, const ADDR_INFO& address) : manager_(manager), address_(address) {
    const std::string& key = manager->cipher_key();
    send_cipher_.Init(key.data(), key.size());
    recv_cipher_.Init(key.data(), key.size());
    name_ = address.toString();
  }

  // Creates the socket and starts the connect; 0 or the immediate error.
  int Connect() {
    socket_ = manager_->socket_thread().CreateSocket(this);
    MyLog(kTag, "connect to %s...", name_.c_str());
    int e = socket_->Connect(address_);
    if (e != 0) MyLog(kTag, "connect to %s failed with error %d", name_.c_str(), e);
    return e;
  }

  // Detaches from the socket, which the loop then destroys. Any thread, with
  // the manager's mutex held.
  void Retire() {
    // Set before the sink is detached, since a callback may already be running on the socket
    // thread; OnReceived and OnPacket test this flag to stop early.
    retired_ = true;
    if (socket_ != nullptr) {
      socket_->SetEventSink(nullptr);
      manager_->socket_thread().DeleteSocket(socket_);
      socket_ = nullptr;
    }
  }

  // REQUIRES: buffer = kSendReserve bytes (route in the first 12) + payload.
  // Socket thread, with the manager's mutex held.
  void Send(SocketBuffer&& buffer) {
    // A retired item has no socket, and the buffer is then simply dropped.
    if (socket_ == nullptr) return;
    // The frame is built in the reserved space in front of the payload, so the payload need not be
    // moved. The frame begins at start; the bytes from there to the end are enciphered in place,
    // and position makes the socket begin sending there. Framing and enciphering must happen in
    // sending order, because the route cache and the cipher both carry state from one message to
    // the next.
    int32_t start = FrameInPlace(send_cache_, buffer.data(), buffer.length - kSendReserve);
    send_cipher_.Encode(buffer.data() + start, buffer.data() + start,
                        static_cast<size_t>(buffer.length - start));
    buffer.position = start;
    socket_->Send(std::move(buffer));
  }

  const ADDR_INFO& address() const { return address_; }
  const char* name() const { return name_.c_str(); }

  void OnConnected(SocketItem*, int error) override { manager_->OnSessionConnected(this, error); }
  void OnClosed(SocketItem*, int error) override { manager_->OnSessionClosed(this, error); }

  // The buffer holds the tail kept from the last call followed by new bytes, and only the new ones
  // may be deciphered, since the keystream moves on with each byte. For example, with 100 bytes
  // held and 70 consumed, it returns 30 and sets deciphered_ to 30; if 50 more arrive, count is 80
  // and only bytes 30 to 79 are deciphered. RC4 is symmetric, so Encode also deciphers.
  int OnReceived(SocketItem*, uint8_t* held, int count) override {
    if (retired_) return 0;
    if (count > deciphered_) {
      recv_cipher_.Encode(held + deciphered_, held + deciphered_, static_cast<size_t>(count - deciphered_));
    }
    deciphered_ = count;
    ParseResult r = ParsePackets(held, count, recv_cache_, *this);
    if (r.error != 0) {
      // The stream position is lost: every later byte would be read from the
      // middle of a frame. Drop the connection so that the caller reconnects.
      MyLogError(kTag, "framing error %d (0x%08x) from %s, connection dropped", r.error,
                 static_cast<unsigned>(r.error), name_.c_str());
      deciphered_ = 0;
      manager_->OnSessionClosed(this, r.error);
      return 0;
    }
    // The item may have been retired while packets were being delivered; returning 0 makes the
    // socket discard what it holds.
    if (retired_) {
      deciphered_ = 0;
      return 0;
    }
    deciphered_ = count - r.consumed;
    return deciphered_;
  }

  bool OnPacket(const PROCPATH& route, uint8_t* payload, int32_t len) override {
    manager_->OnSessionPayload(this, route, payload, len);
    return !retired_;
  }

 private:
  SessionManager* manager_;
  SocketItem* socket_ = nullptr;
  ADDR_INFO address_;
  std::string name_;
  // The caches and ciphers are never reset within an item, so a reconnect needs a new SessionItem
  // to start them afresh.
  PathCache send_cache_;
  PathCache recv_cache_;
  Kestov::EncryptRC4 send_cipher_;
  Kestov::EncryptRC4 recv_cipher_;
  // How many bytes at the front of the socket's receive buffer are already plain text.
  int32_t deciphered_ = 0;
  // Atomic because Retire may run on the caller's thread while the socket thread reads it without
  // the manager's mutex.
  std::atomic<bool> retired_{false};
};

// ---- SessionManager ----

ISessionManager* ISessionManager_CreateObject() { return new SessionManager(); }
ISessionManager* ISessionManager_CreateObject(const TransportSettings& settings) {
  return new SessionManager(settings);
}

SessionManager::SessionManager(const TransportSettings& settings) : settings_(settings) {}

// Stops the socket thread before the members that its callbacks use are destroyed.
SessionManager::~SessionManager() { Clear(); }

void SessionManager::Release() { delete this; }

int SessionManager::Init() {
  Clear();
  int e = thread_.Init();
  if (e != 0) return e;
  // Must follow thread_.Init, which clears the poll list on its way in.
  thread_.AppendPoll(this, &SessionManager::KeepAlivePoll, 0);
  std::lock_guard<std::mutex> lock(mutex_);
  state_ = kIdle;
  return 0;
}

void SessionManager::Clear() {
  {
    // The lock is released before the loop is stopped: stopping joins the thread, and the thread
    // may need this mutex to finish its pass.
    std::lock_guard<std::mutex> lock(mutex_);
    RetireAllLocked();
    addresses_.clear();
    has_remembered_ = false;
    events_.clear();
    sends_.clear();
    state_ = kNotInitialised;
  }
  // With the loop stopped nothing runs inside a connection: free them, then
  // the sockets.
  thread_.StopLoop();
  // Reap callbacks that had not run when the loop stopped leave their items in retired_, so they
  // are freed here.
  std::vector<SessionItem*> dead;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dead.swap(retired_);
  }
  for (SessionItem* item : dead) delete item;
  thread_.Clear();
}

// Stop first drops any earlier connection and brings the state back to kIdle; before Init it
// changes nothing, and the state test below then returns -1. The connecting itself happens later
// on the socket thread, so 0 means only that the work was queued.
int SessionManager::Start() {
  Stop();
  int generation;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kIdle) return -1;
    state_ = kStarting;
    // Marks start work queued by an earlier Start as stale. If Start runs twice before the socket
    // thread gets to it, the work carrying 1 sees generation_ at 2 and returns, and only the
    // second one connects.
    generation = ++generation_;
    sends_.clear();
    events_.clear();
    received_since_start_ = false;
    last_received_ms_ = 0;
    delay_ms_ = -1;
  }
  thread_.QueueCallback(this, &SessionManager::StartWork, generation);
  return 0;
}

// Unsent messages are discarded, but events already queued stay available to Receive until the
// next Start or Clear.
int SessionManager::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ == kNotInitialised) return -1;
  RetireAllLocked();
  sends_.clear();
  state_ = kIdle;
  return 0;
}

int SessionManager::GetState() {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

// The delay is -1 from Start until the first echo reply, even if other data has arrived.
int SessionManager::GetDelayMS() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!received_since_start_ || Kestov::monotonic_milliseconds() - last_received_ms_ > kSilenceLimitMs)
    return -1;
  return delay_ms_;
}

// Maps the delay to 0 (unknown or at least 2000 ms) up to 5 (below 300 ms); 450 ms, for instance,
// gives 4.
int SessionManager::GetDelayLevel() {
  int d = GetDelayMS();
  if (d < 0) return 0;
  if (d < 300) return 5;
  if (d < 600) return 4;
  if (d < 1000) return 3;
  if (d < 1500) return 2;
  if (d < 2000) return 1;
  return 0;
}

int SessionManager::Send(const PROCPATH& route, const void* bytes, int32_t length) {
  if (length < 0 || (length > 0 && bytes == nullptr)) return -1;
  if (length > kMaxSendPayload) {
    // Never let the 24-bit length field wrap: the server would read garbage.
    MyLogError(kTag, "payload of %d bytes exceeds the packet limit %d, not sent", length, kMaxSendPayload);
    return -EMSGSIZE;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Checked under the same lock as the enqueue, so a concurrent Stop either rejects this message
    // or clears it from the queue.
    if (state_ != kConnected) return -1;
    // Copies the payload, so the caller may reuse its bytes on return. The reserve in front
    // already carries the route, which SessionItem::Send relies on when it frames the buffer.
    SocketBuffer buffer(kSendReserve + length);
    WriteRoute(buffer.data(), route);
    if (length > 0) std::memcpy(buffer.data() + kSendReserve, bytes, static_cast<size_t>(length));
    sends_.emplace_back(route, std::move(buffer));
  }
  thread_.QueueCallback(this, &SessionManager::SendWork, 0);
  return 0;
}

bool SessionManager::Receive(SessionEventBuffer* event) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A null event leaves the queue untouched, so nothing is lost.
  if (events_.empty() || event == nullptr) return false;
  *event = std::move(events_.front());
  events_.pop_front();
  return true;
}

void SessionManager::Addr_Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  addresses_.clear();
  has_remembered_ = false;
}

bool SessionManager::Addr_IsEmpty() {
  std::lock_guard<std::mutex> lock(mutex_);
  return addresses_.empty() && !has_remembered_;
}

void SessionManager::Addr_Append(const char* host, uint16_t port) {
  if (host == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  addresses_.push_back(HostPort{host, port});
}

void SessionManager::SetActivityObserver(std::function<void()> observer) {
  std::lock_guard<std::mutex> lock(observer_mutex_);
  observer_ = std::move(observer);
}

// Copies the observer under its own mutex and calls it with no lock held, so it may call back into
// Receive or SetActivityObserver. Callers must have released mutex_, which is not recursive.
void SessionManager::NotifyActivity() {
  std::function<void()> observer;
  {
    std::lock_guard<std::mutex> lock(observer_mutex_);
    observer = observer_;
  }
  if (observer) observer();
}

void SessionManager::Poke() {
  thread_.QueueCallback([](int) {}, 0);
}

uint64_t SessionManager::KeepAlivePolls() {
  std::lock_guard<std::mutex> lock(mutex_);
  return keepalive_polls_;
}

// Detaches the item now but frees it later from a queued callback, because the caller may be
// running inside one of that item's own callbacks.
void SessionManager::RetireLocked(SessionItem* item) {
  item->Retire();
  retired_.push_back(item);
  thread_.QueueCallback(this, &SessionManager::ReapRetired, 0);
}

// Leaves state_ alone; the caller sets the state that fits its reason for dropping the
// connections.
void SessionManager::RetireAllLocked() {
  for (SessionItem* item : attempts_) RetireLocked(item);
  attempts_.clear();
  if (current_ != nullptr) {
    RetireLocked(current_);
    current_ = nullptr;
  }
}

void SessionManager::ReapRetired(int) {
  std::vector<SessionItem*> dead;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes the whole list at once, so further reap callbacks queued for the same batch find it
    // empty and do nothing.
    dead.swap(retired_);
  }
  for (SessionItem* item : dead) delete item;
}

void SessionManager::PostEventLocked(int32_t type) {
  events_.emplace_back(type, PROCPATH{0, 0, 0}, nullptr, 0);
}

void SessionManager::StartWork(int generation) {
  std::vector<HostPort> hosts;
  // A set, so hosts that resolve to the same address cause one attempt rather than several.
  std::set<ADDR_INFO> found;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kStarting || generation != generation_) return;
    // After a successful connect, later starts try only that address and skip name resolution,
    // until Addr_Reset or Clear forgets it.
    if (has_remembered_) {
      found.insert(remembered_);
    } else {
      hosts = addresses_;
    }
  }
  // Names are resolved without the lock: the resolver may block.
  for (const HostPort& hp : hosts) {
    if (hp.port == 0 || hp.port == 65535) continue;
    std::string port = std::to_string(hp.port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Restricting the type keeps getaddrinfo from listing the same address again for datagram and
    // raw sockets.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int e = getaddrinfo(hp.host.c_str(), port.c_str(), &hints, &list);
    if (e != 0) {
      MyLog(kTag, "getaddrinfo(%s, %s) failed with error %d", hp.host.c_str(), port.c_str(), e);
      continue;
    }
    for (addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
      ADDR_INFO a;
      if (a.Assign(ai->ai_family, ai->ai_protocol, ai->ai_addr, static_cast<int>(ai->ai_addrlen)))
        found.insert(a);
    }
    freeaddrinfo(list);
  }

  bool none;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stop or another Start may have run while names were being resolved, so the state and
    // generation are tested again before any socket is created.
    if (state_ != kStarting || generation != generation_) return;
    state_ = kConnecting;
    for (const ADDR_INFO& a : found) {
      auto* item = new SessionItem(this, a);
      if (item->Connect() != 0) {
        item->Retire();
        delete item;  // never polled: no callback of it can be running
        continue;
      }
      attempts_.insert(item);
    }
    // True both when no address was found and when every connect failed at once; the caller then
    // gets a single failure event.
    none = attempts_.empty();
    if (none) {
      state_ = kFailed;
      PostEventLocked(SESSION_EVENT_CONNECT_FAILED);
    }
  }
  if (none) NotifyActivity();
}

void SessionManager::OnSessionConnected(SessionItem* item, int error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ignores a result for an attempt that was already retired, such as one that finished just
    // after another had won.
    if (state_ != kConnecting || attempts_.count(item) == 0) return;
    attempts_.erase(item);
    if (error != 0) {
      MyLog(kTag, "connect to %s failed with error %d", item->name(), error);
      RetireLocked(item);
      // One failed address is not yet a failure of the start: with three attempts, the first two
      // errors are only logged and the third posts the event.
      if (!attempts_.empty()) return;
      state_ = kFailed;
      PostEventLocked(SESSION_EVENT_CONNECT_FAILED);
    } else {
      MyLog(kTag, "connected to %s", item->name());
      // The winner was erased from attempts_ above, so this retires only the losers.
      RetireAllLocked();
      current_ = item;
      remembered_ = item->address();
      has_remembered_ = true;
      // The first echo follows 10 s after connecting, so that the caller's
      // first message (the login) is the first on the wire.
      last_echo_ms_ = Kestov::monotonic_milliseconds();
      state_ = kConnected;
      PostEventLocked(SESSION_EVENT_CONNECTED);
    }
  }
  NotifyActivity();
}

void SessionManager::OnSessionClosed(SessionItem* item, int /*error*/) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ignores connections already replaced or retired, so one break yields one disconnect event
    // even if it is reported twice.
    if (item != current_) return;
    MyLog(kTag, "closed of %s", item->name());
    RetireAllLocked();
    state_ = kFailed;
    PostEventLocked(SESSION_EVENT_DISCONNECTED);
  }
  NotifyActivity();
}

void SessionManager::OnSessionPayload(SessionItem* item, const PROCPATH& route, const uint8_t* payload,
                                      int32_t len) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A payload too short to hold an opcode is ignored and does not count as a sign of life.
    if (item != current_ || len < 4) return;
    received_since_start_ = true;
    last_received_ms_ = Kestov::monotonic_milliseconds();
    // The reply carries the send time as two 32-bit halves, low half first, after the opcode. A
    // stamp of 5000 read back at 5120 gives a delay of 120 ms; if the wall clock was set back
    // meanwhile, the negative result becomes 0. Replies end here and never reach the caller as
    // events.
    if (ReadU32(payload) == kOpcodeEchoReply && len == 12) {
      int64_t sent =
          static_cast<int64_t>(uint64_t(ReadU32(payload + 4)) | uint64_t(ReadU32(payload + 8)) << 32);
      int64_t d = Kestov::time_milliseconds() - sent;
      delay_ms_ = d < 0 ? 0 : (d > INT32_MAX ? INT32_MAX : static_cast<int>(d));
      return;
    }
    events_.emplace_back(SESSION_EVENT_DATA, route, payload, static_cast<uint32_t>(len));
  }
  NotifyActivity();
}

// One run drains the queue, so the callbacks queued for later messages may find nothing left.
// Messages that outlived their connection are discarded.
void SessionManager::SendWork(int) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (!sends_.empty()) {
    SocketBuffer buffer = std::move(sends_.front().second);
    sends_.pop_front();
    if (current_ != nullptr) current_->Send(std::move(buffer));
  }
}

// Runs once per pass of the socket loop, so the intervals are measured against the clock rather
// than by counting calls.
void SessionManager::KeepAlivePoll(int) {
  bool dropped = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++keepalive_polls_;
    if (state_ == kConnected && current_ != nullptr) {
      int64_t now = Kestov::monotonic_milliseconds();
      // Silence is tested before the echo is due, so a connection about to be dropped gets no
      // further echo. Until a first payload has arrived, this test never drops the connection.
      if (received_since_start_ && now - last_received_ms_ >= kSilenceLimitMs) {
        MyLog(kTag, "nothing from %s for %lld ms, connection dropped", current_->name(),
              static_cast<long long>(now - last_received_ms_));
        RetireAllLocked();
        state_ = kFailed;
        PostEventLocked(SESSION_EVENT_DISCONNECTED);
        dropped = true;
      } else if (now - last_echo_ms_ >= kEchoIntervalMs) {
        SocketBuffer buffer(kSendReserve + 12);
        WriteRoute(buffer.data(), PROCPATH{0, 0, kServiceEcho});
        // Wall-clock time travels in the echo and serves only to compute the delay; the intervals
        // use the monotonic clock, which clock changes do not disturb.
        uint64_t stamp = static_cast<uint64_t>(Kestov::time_milliseconds());
        WriteU32(buffer.data() + kSendReserve, kOpcodeEchoRequest);
        WriteU32(buffer.data() + kSendReserve + 4, static_cast<uint32_t>(stamp));
        WriteU32(buffer.data() + kSendReserve + 8, static_cast<uint32_t>(stamp >> 32));
        current_->Send(std::move(buffer));
        last_echo_ms_ = now;
      }
    }
  }
  (void)dropped;
  NotifyActivity();
}

}  // namespace netmsg
