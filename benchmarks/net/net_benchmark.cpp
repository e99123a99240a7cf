// Transport speed: the cipher beside OpenSSL's RC4 keyed with the same
// permutation, small-message round trips against the loopback server, and
// dispatch of queued events through the event bus. Figures: NOTES.md.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// RC4 is deprecated in OpenSSL 3 but the low-level calls still link from
// libcrypto; it is only the yardstick here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/rc4.h>

#include "loopback_server/LoopbackServer.h"
#include "net/EncryptRC4.h"
#include "net/SessionManager.h"
#include "util/EventDispatcher.h"

namespace {

// Compares the client's network path with plain yardsticks, layer by layer. The stream cipher is
// timed beside OpenSSL's, after a check that both give the same bytes under this shared key. A
// full client and server round trip is set against a bare TCP echo of 20 bytes, and event dispatch
// is timed with no network at all. The round trip keeps one message in flight, so its figure is
// latency and not throughput.
const std::string kKey = netmsg::TransportSettings::kDefaultCipherKey;

// OpenSSL's RC4 state with the permutation of our 255-step schedule.
void KeyOpenSsl(RC4_KEY* key) {
  // Our cipher object is built only for its finished permutation. RC4_set_key would run the
  // standard 256-step schedule and end with a different table, so the entries are copied straight
  // in and both indices start at 0.
  Kestov::EncryptRC4 ours(kKey.data(), kKey.size());
  key->x = 0;
  key->y = 0;
  for (int i = 0; i < 256; ++i) key->data[i] = ours.state().perm[i];
}

bool SameBytes(size_t n) {
  // Encrypting zeros yields the bare key stream, so equal buffers mean that the two ciphers
  // produce the same stream for n bytes.
  std::vector<uint8_t> a(n, 0), b(n, 0);
  Kestov::EncryptRC4 ours(kKey.data(), kKey.size());
  ours.Encode(a.data(), a.data(), n);
  RC4_KEY theirs;
  KeyOpenSsl(&theirs);
  RC4(&theirs, n, b.data(), b.data());
  return a == b;
}

void BM_EncryptRC4(benchmark::State& state) {
  std::vector<uint8_t> buf(static_cast<size_t>(state.range(0)), 0x5A);
  // One cipher object serves all passes: the key schedule is not timed, and the stream runs on
  // from one pass to the next.
  Kestov::EncryptRC4 c(kKey.data(), kKey.size());
  for (auto _ : state) {
    c.Encode(buf.data(), buf.data(), buf.size());
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EncryptRC4)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_OpenSslRC4(benchmark::State& state) {
  // The first 65536 bytes must match before anything is timed, since a comparison of two different
  // ciphers would mean nothing.
  if (!SameBytes(1 << 16)) {
    state.SkipWithError("OpenSSL and the client cipher disagree");
    return;
  }
  std::vector<uint8_t> buf(static_cast<size_t>(state.range(0)), 0x5A);
  RC4_KEY key;
  KeyOpenSsl(&key);
  for (auto _ : state) {
    RC4(&key, buf.size(), buf.data(), buf.data());
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OpenSslRC4)->Arg(64)->Arg(4096)->Arg(1 << 20);

// One message to the server and its reply back, through both ciphers,
// framing and the socket thread.
void BM_RoundTripSmallMessages(benchmark::State& state) {
  loopback::ServerOptions options;
  options.max_messages = 100000000;
  options.max_lifetime_ms = 600000;
  loopback::LoopbackServer server(options);
  // The reply goes back on the route the request came from, with the opcode raised by one and a
  // 16-byte body.
  server.SetResponder([](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
    out->push_back(loopback::Outgoing{m.route, loopback::MakePayload(m.opcode + 1, loopback::Bytes(16, 1))});
  });
  if (!server.Start()) {
    state.SkipWithError("no loopback server");
    return;
  }
  netmsg::SessionManager client;
  std::mutex mu;
  std::condition_variable cv;
  uint64_t activity = 0;
  // The observer carries no event; it only raises a counter and wakes the waiter, which then calls
  // Receive itself. It is set before Start so that the connection event is counted too.
  client.SetActivityObserver([&] {
    std::lock_guard<std::mutex> lock(mu);
    ++activity;
    cv.notify_all();
  });
  client.Init();
  client.Addr_Append("127.0.0.1", server.port());
  client.Start();
  netmsg::SessionEventBuffer ev;
  // The counter is read before Receive, and this order prevents a lost wake-up. Say seen is 7 and
  // Receive finds nothing; an event arriving now makes the counter 8, so the wait returns at once.
  // Read after Receive, it would already be 8, and the wait could last the full 5 seconds.
  auto next = [&]() {
    for (;;) {
      uint64_t seen;
      {
        std::lock_guard<std::mutex> lock(mu);
        seen = activity;
      }
      if (client.Receive(&ev)) return true;
      std::unique_lock<std::mutex> lock(mu);
      // After 5 seconds without activity, one last Receive decides the result, so a dead
      // connection ends the benchmark instead of hanging it.
      if (!cv.wait_for(lock, std::chrono::seconds(5), [&] { return activity != seen; }))
        return client.Receive(&ev);
    }
  };
  if (!next() || ev.type != netmsg::SESSION_EVENT_CONNECTED) {
    state.SkipWithError("not connected");
    return;
  }
  loopback::Bytes request = loopback::MakePayload(10070010, loopback::Bytes(16, 2));
  for (auto _ : state) {
    client.Send(netmsg::PROCPATH{1, 2, 3}, request.data(), static_cast<int32_t>(request.size()));
    if (!next() || ev.type != netmsg::SESSION_EVENT_DATA) {
      state.SkipWithError("lost the reply");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // The observer refers to mu, cv and activity, which are declared after client and so destroyed
  // before it. It is removed here while they still exist.
  client.SetActivityObserver(nullptr);
  client.Clear();
}
// Much of the work happens on other threads, so the CPU time of this one would leave it out; wall
// time counts the whole trip.
BENCHMARK(BM_RoundTripSmallMessages)->UseRealTime();

// Yardstick for the round trip: two threads bouncing 20 bytes over a plain
// blocking loopback TCP connection, no framing, no cipher, no queues.
void BM_RawTcpPingPong(benchmark::State& state) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  // The port stays 0, so the kernel picks a free one at bind; getsockname then writes it back into
  // sa for the connect below.
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  ::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
  ::listen(listener, 1);
  int client = ::socket(AF_INET, SOCK_STREAM, 0);
  ::connect(client, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  // The kernel completes the connection from the listen queue, so one thread can connect first and
  // accept afterwards.
  int peer = ::accept(listener, nullptr, nullptr);
  // TCP_NODELAY on both ends sends each small message at once instead of holding it back to join
  // it with later data.
  int one = 1;
  ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::thread echo([peer] {
    char buf[20];
    // MSG_WAITALL waits for all 20 bytes. After the client's shutdown recv returns 0, which
    // differs from 20 and ends the thread.
    while (::recv(peer, buf, sizeof buf, MSG_WAITALL) == sizeof buf)
      ::send(peer, buf, sizeof buf, MSG_NOSIGNAL);
  });
  char buf[20] = {};
  for (auto _ : state) {
    ::send(client, buf, sizeof buf, MSG_NOSIGNAL);
    ::recv(client, buf, sizeof buf, MSG_WAITALL);
  }
  ::shutdown(client, SHUT_RDWR);
  // The thread still uses peer, so it is joined before that socket is closed.
  echo.join();
  ::close(client);
  ::close(peer);
  ::close(listener);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RawTcpPingPong)->UseRealTime();

// What the network manager does each frame with a full queue: take every
// event and dispatch it by opcode to its listeners.
void BM_Dispatch10000QueuedEvents(benchmark::State& state) {
  Kestov::EventDispatcher bus;
  Kestov::WeakHost host;
  int64_t sum = 0;
  const int kOpcodes = 20;
  for (int op = 0; op < kOpcodes; ++op) {
    for (int l = 0; l < 3; ++l) {
      bus.AddListener(
          10070000 + op,
          [&sum](int32_t, int32_t, int64_t a, int64_t) {
            // The first 64-bit argument is the address of the event, which lives only for one turn
            // of the dispatch loop; a listener must not keep the pointer.
            auto* ev = reinterpret_cast<const netmsg::SessionEventBuffer*>(a);
            sum += ev->size;
          },
          &host, l);
    }
  }
  uint8_t payload[32] = {};
  std::deque<netmsg::SessionEventBuffer> queue;
  for (auto _ : state) {
    // Filling the queue is left out of the timing; only taking events out and dispatching them
    // counts.
    state.PauseTiming();
    for (int i = 0; i < 10000; ++i) {
      // Opcodes go round in turn, so 10000 events give 500 for each of the 20, and each event
      // reaches three listeners. The opcode is stored in the first four payload bytes in host byte
      // order.
      uint32_t op = 10070000 + i % kOpcodes;
      std::memcpy(payload, &op, 4);
      queue.emplace_back(netmsg::SESSION_EVENT_DATA, netmsg::PROCPATH{1, 2, 3}, payload, sizeof payload);
    }
    state.ResumeTiming();
    while (!queue.empty()) {
      netmsg::SessionEventBuffer ev = std::move(queue.front());
      queue.pop_front();
      bus.DispatchEvent(static_cast<int32_t>(ev.Opcode()), reinterpret_cast<int64_t>(&ev), 0);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_Dispatch10000QueuedEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma GCC diagnostic pop

BENCHMARK_MAIN();
