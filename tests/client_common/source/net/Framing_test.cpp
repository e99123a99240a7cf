/*
 * Checks how messages are cut into packets and recovered from a byte stream. A packet opens with
 * four bytes, lowest first: 24 bits of length, not counting these four, and a top byte whose two
 * halves each name a route slot and say whether a 12-byte route follows. Sender and receiver each
 * keep a slot cache, and these stay in step only if packets are parsed in the order they were
 * framed. The parser hands each whole packet to a sink and reports the bytes used and any error.
 */
#include "net/Framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using netmsg::PathCache;
using netmsg::PROCPATH;

struct Collected : netmsg::PacketSink {
  struct Item {
    PROCPATH route;
    std::vector<uint8_t> payload;
  };
  std::vector<Item> items;
  bool stop_after_first = false;
  bool OnPacket(const PROCPATH& route, uint8_t* payload, int32_t len) override {
    // The payload points into the parser's input, so it is copied to remain valid after the call.
    items.push_back(Item{route, std::vector<uint8_t>(payload, payload + len)});
    return !stop_after_first;
  }
};

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  // Lowest byte first: 1003 is written as EB 03 00 00.
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutRoute(std::vector<uint8_t>* out, const PROCPATH& r) {
  PutU32(out, r.domain);
  PutU32(out, r.scene);
  PutU32(out, r.table);
}

TEST(Framing, RoundTripThroughFrameAndParse) {
  PathCache send, recv;
  std::vector<uint8_t> stream;
  // Repeats, both directly after each other and after other routes, make the caches supply routes
  // as well as store them.
  const PROCPATH routes[] = {{0, 0, 1003}, {0, 0, 1003}, {7, 8, 9}, {0, 0, 0}, {7, 8, 9}};
  for (int i = 0; i < 5; ++i) {
    // The reserve in front leaves room for the header and routes, so the packet is framed without
    // moving the body.
    std::vector<uint8_t> buf(netmsg::kSendReserve);
    netmsg::WriteRoute(buf.data(), routes[i]);
    PutU32(&buf, 10030001 + i);
    buf.push_back(static_cast<uint8_t>(i));
    // The body is 5 bytes, a 4-byte number and one more. The result is the offset where the packet
    // begins; reserve bytes before it are not sent.
    int32_t start = netmsg::FrameInPlace(send, buf.data(), 5);
    stream.insert(stream.end(), buf.begin() + start, buf.end());
  }
  Collected got;
  netmsg::ParseResult r = netmsg::ParsePackets(stream.data(), static_cast<int32_t>(stream.size()), recv, got);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.consumed, static_cast<int32_t>(stream.size()));
  ASSERT_EQ(got.items.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(got.items[i].route, routes[i]);
    EXPECT_EQ(netmsg::ReadU32(got.items[i].payload.data()), 10030001u + i);
  }
}

TEST(Framing, IncompletePacketsWait) {
  PathCache recv;
  std::vector<uint8_t> s;
  PutU32(&s, 6);
  s.insert(s.end(), {1, 2, 3, 4, 5});  // one byte short
  Collected got;
  // The whole packet would be 10 bytes. Lengths 0 to 3 cut the header and 4 to 9 cut the body.
  // Neither is an error, and nothing is consumed, so the caller can offer the same bytes again
  // with more behind them.
  for (int32_t n = 0; n <= 9; ++n) {
    netmsg::ParseResult r = netmsg::ParsePackets(s.data(), n, recv, got);
    EXPECT_EQ(r.consumed, 0);
    EXPECT_EQ(r.error, 0);
  }
  EXPECT_TRUE(got.items.empty());
}

TEST(Framing, PacketSizeLimitIsTenMillionBytesHeaderIncluded) {
  PathCache recv;
  Collected got;
  std::vector<uint8_t> s;
  PutU32(&s, 9999996);  // exactly 10,000,000 in all: accepted, awaited
  // Only the header is passed, so the limit is judged before the body arrives.
  netmsg::ParseResult r = netmsg::ParsePackets(s.data(), 4, recv, got);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.consumed, 0);
  s.clear();
  PutU32(&s, 9999997);  // one byte more
  r = netmsg::ParsePackets(s.data(), 4, recv, got);
  EXPECT_EQ(r.error, netmsg::kErrPacketTooLong);
  s.clear();
  // The largest length 24 bits can hold, with the top byte full as well, which must not be taken
  // as part of the length.
  PutU32(&s, 0xFFFFFF | 0xFFu << 24);
  r = netmsg::ParsePackets(s.data(), 4, recv, got);
  EXPECT_EQ(r.error, netmsg::kErrPacketTooLong);
}

// A half of the top byte with its 8 bit set promises a route of 12 bytes, so 0x8F needs 24. A
// packet that holds its routes and nothing more is valid and still reaches the sink, with an empty
// payload.
TEST(Framing, PacketsTooShortForTheirRoutes) {
  struct Case {
    const char* name;
    uint8_t cache_byte;
    uint32_t length;
    int32_t error;
  } cases[] = {
      {"inline_route_needs_12", 0x0F, 11, netmsg::kErrRouteTooShort},
      {"inline_route_exactly_12", 0x0F, 12, 0},
      {"second_route_needs_12", 0x80, 11, netmsg::kErrRouteTooShort},
      {"second_route_exactly_12", 0x80, 12, 0},
      {"both_routes_need_24", 0x8F, 23, netmsg::kErrRouteTooShort},
      {"both_routes_exactly_24", 0x8F, 24, 0},
  };
  for (const Case& c : cases) {
    PathCache recv;
    Collected got;
    std::vector<uint8_t> s;
    PutU32(&s, c.length | uint32_t(c.cache_byte) << 24);
    s.insert(s.end(), c.length, 0);
    netmsg::ParseResult r = netmsg::ParsePackets(s.data(), static_cast<int32_t>(s.size()), recv, got);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(got.items.size(), c.error == 0 ? 1u : 0u) << c.name;
  }
}

// The top byte is 0x8A | 0x50 = 0xDA. Its low half, A, is 8 + 2: a route follows and goes into
// slot 2. Its high half, D, is 8 + 5: another follows for slot 5. The length of 28 is two routes
// and a 4-byte payload.
TEST(Framing, SecondRouteIsStoredButThePayloadTakesTheFirst) {
  PathCache recv;
  Collected got;
  std::vector<uint8_t> s;
  // First route inline in slot 2, second route for slot 5.
  PutU32(&s, (24 + 4) | uint32_t(0x8A | 0x50) << 24);
  PutRoute(&s, PROCPATH{1, 1, 1});
  PutRoute(&s, PROCPATH{2, 2, 2});
  PutU32(&s, 42);
  netmsg::ParseResult r = netmsg::ParsePackets(s.data(), static_cast<int32_t>(s.size()), recv, got);
  EXPECT_EQ(r.error, 0);
  ASSERT_EQ(got.items.size(), 1u);
  EXPECT_EQ(got.items[0].route, (PROCPATH{1, 1, 1}));
  EXPECT_EQ(got.items[0].payload.size(), 4u);
  EXPECT_EQ(recv.At(2), (PROCPATH{1, 1, 1}));
  EXPECT_EQ(recv.At(5), (PROCPATH{2, 2, 2}));
}

TEST(Framing, CachedSlotSuppliesTheRouteAndSinkCanStopParsing) {
  PathCache recv;
  recv.Store(4, PROCPATH{3, 3, 3});
  std::vector<uint8_t> s;
  for (int i = 0; i < 2; ++i) {
    // 0x44 names slot 4 in both halves without the 8 bit, so no route follows and the one stored
    // above is used. Each packet is 8 bytes.
    PutU32(&s, 4 | uint32_t(0x44) << 24);
    PutU32(&s, 100 + i);
  }
  Collected got;
  got.stop_after_first = true;
  netmsg::ParseResult r = netmsg::ParsePackets(s.data(), static_cast<int32_t>(s.size()), recv, got);
  EXPECT_EQ(r.consumed, 8);  // the second packet is left for later
  ASSERT_EQ(got.items.size(), 1u);
  EXPECT_EQ(got.items[0].route, (PROCPATH{3, 3, 3}));
}

}  // namespace
