/*
 * Checks the value type that stores a socket address: it takes a copy from the system structures,
 * prints it as numbers, and compares so that a set can drop repeats. Unsuitable input is refused
 * by the return value, so callers must test it before using the address.
 */
#include "net/AddrInfo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>

#include <set>

namespace {

netmsg::ADDR_INFO V4(const char* ip, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  inet_pton(AF_INET, ip, &sa.sin_addr);
  netmsg::ADDR_INFO a;
  EXPECT_TRUE(a.Assign(AF_INET, IPPROTO_TCP, reinterpret_cast<sockaddr*>(&sa), sizeof sa));
  return a;
}

TEST(AddrInfo, FormatsNumericHostAndPort) {
  EXPECT_EQ(V4("127.0.0.1", 9000).toString(), "127.0.0.1:9000");
  sockaddr_in6 sa{};
  sa.sin6_family = AF_INET6;
  sa.sin6_port = htons(80);
  inet_pton(AF_INET6, "::1", &sa.sin6_addr);
  netmsg::ADDR_INFO a;
  ASSERT_TRUE(a.Assign(AF_INET6, 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa));
  // The IPv6 form has no brackets, so the port is simply what follows the last colon.
  EXPECT_EQ(a.toString(), "::1:80");
}

TEST(AddrInfo, KeepsOnlyIpFamiliesThatFit) {
  sockaddr_un un{};
  un.sun_family = AF_UNIX;
  netmsg::ADDR_INFO a;
  EXPECT_FALSE(a.Assign(AF_UNIX, 0, reinterpret_cast<sockaddr*>(&un), sizeof un));
  EXPECT_EQ(a.family, 0);
  sockaddr_in sa{};
  // The length exceeds both the storage and the structure passed in, so it must be refused before
  // a byte is copied.
  EXPECT_FALSE(a.Assign(AF_INET, 0, reinterpret_cast<sockaddr*>(&sa), netmsg::ADDR_INFO::kMaxAddrBytes + 1));
  EXPECT_FALSE(a.Assign(AF_INET, 0, nullptr, 16));
}

TEST(AddrInfo, SetsHoldNoDuplicates) {
  std::set<netmsg::ADDR_INFO> s;
  s.insert(V4("127.0.0.1", 1));
  s.insert(V4("127.0.0.1", 1));
  s.insert(V4("127.0.0.1", 2));
  s.insert(V4("10.0.0.1", 1));
  EXPECT_EQ(s.size(), 3u);
  EXPECT_TRUE(V4("127.0.0.1", 1) == V4("127.0.0.1", 1));
}

}  // namespace
