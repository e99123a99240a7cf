/*
 * Copies a socket address into a fixed record that can be ordered and printed. Assign clears the
 * record first, so a refused address leaves it empty, and an empty record prints as ?:0.
 */
#include "net/AddrInfo.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

namespace netmsg {

bool ADDR_INFO::Assign(int fam, int proto, const sockaddr* sa, int len) {
  *this = ADDR_INFO();
  if ((fam != AF_INET && fam != AF_INET6) || sa == nullptr || len <= 0 || len > kMaxAddrBytes) return false;
  family = fam;
  protocol = proto;
  addrlen = len;
  std::memcpy(addr, sa, static_cast<size_t>(len));
  return true;
}

std::string ADDR_INFO::toString() const {
  char host[NI_MAXHOST] = "?";
  char serv[NI_MAXSERV] = "0";
  if (addrlen > 0) {
    getnameinfo(reinterpret_cast<const sockaddr*>(addr), static_cast<socklen_t>(addrlen), host, sizeof host,
                serv, sizeof serv, NI_NUMERICHOST | NI_NUMERICSERV);
  }
  char out[NI_MAXHOST + NI_MAXSERV + 2];
  std::snprintf(out, sizeof out, "%s:%d", host, std::atoi(serv));
  return out;
}

bool ADDR_INFO::operator<(const ADDR_INFO& o) const {
  if (family != o.family) return family < o.family;
  if (protocol != o.protocol) return protocol < o.protocol;
  if (addrlen != o.addrlen) return addrlen < o.addrlen;
  // Comparing the whole array, unused tail included, works because Assign zeroes it before copying
  // addrlen bytes; equality rests on this order too.
  return std::memcmp(addr, o.addr, sizeof addr) < 0;
}

bool ADDR_INFO::operator==(const ADDR_INFO& o) const { return !(*this < o) && !(o < *this); }

}  // namespace netmsg
