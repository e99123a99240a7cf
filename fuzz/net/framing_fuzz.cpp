// Hostile server bytes into the receive path: decipher, then parse packets the
// way the session does as bytes trickle in (the first input byte picks the
// chunk size). Payloads must lie inside the held bytes, consumption never
// exceeds what is held, and parsing never reads past the limit it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/EncryptRC4.h"
#include "net/Framing.h"
#include "net/SessionManager.h"

namespace {

struct Checker : netmsg::PacketSink {
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
  bool OnPacket(const netmsg::PROCPATH&, uint8_t* payload, int32_t len) override {
    if (len < 0 || payload < begin || payload + len > end) std::abort();
    volatile uint8_t sink = 0;
    for (int32_t i = 0; i < len; ++i) sink = static_cast<uint8_t>(sink ^ payload[i]);
    (void)sink;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t chunk = 1 + data[0] % 64;
  const bool cipher = data[1] & 1;
  data += 2;
  size -= 2;
  const std::string key = netmsg::TransportSettings::kDefaultCipherKey;
  Kestov::EncryptRC4 rc4(key.data(), key.size());
  netmsg::PathCache cache;
  std::vector<uint8_t> held;
  for (size_t at = 0; at < size; at += chunk) {
    size_t n = size - at < chunk ? size - at : chunk;
    size_t old = held.size();
    held.insert(held.end(), data + at, data + at + n);
    if (cipher) rc4.Encode(held.data() + old, held.data() + old, n);
    // An exact-size copy so that any read past the limit is caught.
    uint8_t* exact = static_cast<uint8_t*>(std::malloc(held.size() ? held.size() : 1));
    if (!held.empty()) std::memcpy(exact, held.data(), held.size());
    Checker checker;
    checker.begin = exact;
    checker.end = exact + held.size();
    netmsg::ParseResult r = netmsg::ParsePackets(exact, static_cast<int32_t>(held.size()), cache, checker);
    if (r.consumed < 0 || static_cast<size_t>(r.consumed) > held.size()) std::abort();
    std::free(exact);
    if (r.error != 0) {
      held.clear();  // the session drops the connection here
      break;
    }
    held.erase(held.begin(), held.begin() + r.consumed);
  }
  return 0;
}
