#include "net/PathCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/Framing.h"

namespace {

using netmsg::PathCache;
using netmsg::PROCPATH;

std::vector<int> Order(const PathCache& c) {
  int o[PathCache::kSlots];
  c.Order(o);
  return std::vector<int>(o, o + PathCache::kSlots);
}

// Frames an empty payload to the route and returns the path-cache byte and
// whether the route went inline.
std::pair<uint8_t, bool> FrameTo(PathCache& cache, const PROCPATH& route) {
  uint8_t buf[netmsg::kSendReserve + 4] = {};
  netmsg::WriteRoute(buf, route);
  int32_t start = netmsg::FrameInPlace(cache, buf, 4);
  uint32_t header = netmsg::ReadU32(buf + start);
  bool inline_route = start == netmsg::kSendReserve - netmsg::kHeaderBytes - netmsg::kRouteBytes;
  if (inline_route) {
    EXPECT_EQ(netmsg::ReadRoute(buf + start + 4), route);
  }
  EXPECT_EQ(header & 0xFFFFFF, inline_route ? 16u : 4u);
  return {static_cast<uint8_t>(header >> 24), inline_route};
}

TEST(PathCache, StartsWithZeroRoutesInSlotOrder) {
  PathCache c;
  EXPECT_EQ(Order(c), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int s = 0; s < 8; ++s) EXPECT_EQ(c.At(s), (PROCPATH{0, 0, 0}));
}

TEST(PathCache, FramingBytesOfFirstMessages) {
  PathCache c;
  struct Case {
    PROCPATH route;
    uint8_t byte;
    bool inline_route;
  } cases[] = {
      {{0, 0, 0}, 0x00, false},     // slot 0 already holds {0,0,0}
      {{0, 0, 1003}, 0x7F, true},   // miss: the oldest slot 7, route follows
      {{0, 0, 1003}, 0x77, false},  // hit
      {{0, 0, 1013}, 0x6E, true},   // next miss: slot 6
      {{0, 0, 0}, 0x00, false},     // slot 0 still holds it
  };
  for (const Case& k : cases) {
    auto got = FrameTo(c, k.route);
    EXPECT_EQ(got.first, k.byte) << k.route.table;
    EXPECT_EQ(got.second, k.inline_route) << k.route.table;
  }
}

TEST(PathCache, NewRoutesTakeSlotsSevenDownToZeroThenLeastRecentlyUsed) {
  PathCache c;
  std::vector<int> slots;
  for (uint32_t t = 1; t <= 8; ++t) slots.push_back(c.Lookup(PROCPATH{1, 2, t}));
  EXPECT_EQ(slots, (std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8}));  // slots 7..0, missed
  EXPECT_EQ(Order(c), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Touch the route of slot 7 (the oldest): slot 6 becomes the oldest.
  EXPECT_EQ(c.Lookup(PROCPATH{1, 2, 1}), 7);
  EXPECT_EQ(c.Lookup(PROCPATH{9, 9, 9}), 6 + 8);
  EXPECT_EQ(c.At(6), (PROCPATH{9, 9, 9}));
  // {1,2,2} lived in slot 6 and was evicted: it misses and takes slot 5.
  EXPECT_EQ(c.Lookup(PROCPATH{1, 2, 2}), 5 + 8);
}

TEST(PathCache, ReceiveSideStoresBySlotOnly) {
  PathCache c;
  c.Store(3, PROCPATH{4, 5, 6});
  c.Store(11, PROCPATH{7, 8, 9});  // only the low three bits count
  EXPECT_EQ(c.At(3), (PROCPATH{7, 8, 9}));
  EXPECT_EQ(Order(c), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // storing does not reorder
}

}  // namespace
