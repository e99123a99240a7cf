// ADDR_INFO: one resolved server address, kept whole (zero-filled) so that
// sets of addresses compare and order without duplicates.
#pragma once

#include <cstdint>
#include <string>

struct sockaddr;

namespace netmsg {

struct ADDR_INFO {
  static constexpr int kMaxAddrBytes = 38;

  int32_t family = 0;  // AF_INET (2) or AF_INET6 (10)
  int32_t protocol = 0;
  int32_t addrlen = 0;
  uint8_t addr[kMaxAddrBytes] = {};

  // False (and the record left empty) for other families or longer addresses.
  bool Assign(int family, int protocol, const sockaddr* sa, int len);
  // "host:port" with a numeric host, for log lines.
  std::string toString() const;

  bool operator<(const ADDR_INFO& o) const;
  bool operator==(const ADDR_INFO& o) const;
};

}  // namespace netmsg
