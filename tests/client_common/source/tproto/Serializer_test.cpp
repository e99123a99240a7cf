/*
 * Tests a byte buffer that either owns growing memory or works over memory lent by the caller.
 * Writes advance a position; the size is the capacity, and used is the distance from the start to
 * that position. The cases pin how far the capacity grows, that growth keeps both bytes and
 * position, and what is left after a refusal, a clear or a move.
 */
#include "tproto/Serializer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestov {
namespace {

TEST(Serializer, GrowthRule) {
  const struct {
    const char* name;
    int32_t capacity;  // reached by a first write of this many bytes
    int32_t used;
    int32_t more;
    int32_t expected;
  } cases[] = {
      {"3 bytes into an empty buffer", 0, 0, 3, 8},
      {"20 more into a full 100", 100, 100, 20, 150},
      {"200 more into a full 100", 100, 100, 200, 308},
      {"fits: no growth", 100, 50, 50, 100},
      {"step capped at 4 MiB", 16 << 20, 16 << 20, 1, (16 << 20) + (4 << 20)},
  };
  for (const auto& c : cases) {
    Serializer sr;
    if (c.capacity > 0) {
      // A first write of capacity - 8 bytes into an empty buffer gives exactly
      // that capacity (the step of 8 is short, so it becomes used + n + 8).
      std::vector<uint8_t> fill(static_cast<size_t>(c.capacity - 8), 0);
      ASSERT_TRUE(sr.Write(fill.data(), c.capacity - 8)) << c.name;
      ASSERT_EQ(sr.Size(), c.capacity) << c.name;
      // The write left the position at capacity - 8. For a full 100 this steps over the spare
      // bytes, 92 to 100; for the fitting case it goes back, 92 to 50.
      sr.SetPosition(sr.Start() + c.used);
    }
    ASSERT_TRUE(sr.Reserve(c.more)) << c.name;
    EXPECT_EQ(sr.Size(), c.expected) << c.name;
    EXPECT_EQ(sr.Used(), c.used) << c.name << ": the position is kept";
  }
}

TEST(Serializer, GrowthKeepsContents) {
  Serializer sr;
  ASSERT_TRUE(sr.Write("abc", 3));
  ASSERT_TRUE(sr.Write("defghijklmnop", 13));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(sr.Start()), 16), "abcdefghijklmnop");
}

TEST(Serializer, BorrowedBufferNeverGrows) {
  uint8_t memory[4] = {9, 9, 9, 9};
  Serializer sr(memory, 4);
  EXPECT_TRUE(sr.IsBorrowed());
  EXPECT_TRUE(sr.Write("ab", 2));
  // 2 + 3 bytes need 5 of 4, so the write is refused whole: the third byte must still be 9.
  EXPECT_FALSE(sr.Write("cde", 3));
  EXPECT_EQ(sr.Start(), memory);
  EXPECT_EQ(memory[2], 9);
  sr.Clear();  // does not free somebody else's memory
  EXPECT_EQ(sr.Start(), nullptr);
  EXPECT_EQ(sr.Size(), 0);
  EXPECT_FALSE(sr.IsBorrowed());
}

TEST(Serializer, ClearZeroesEverything) {
  Serializer sr;
  ASSERT_TRUE(sr.Write("abc", 3));
  sr.Clear();
  EXPECT_EQ(sr.Start(), nullptr);
  EXPECT_EQ(sr.Position(), nullptr);
  EXPECT_EQ(sr.Size(), 0);
  EXPECT_FALSE(sr.IsBorrowed());
}

TEST(Serializer, RefusesSizesBeyond32Bits) {
  Serializer sr;
  ASSERT_TRUE(sr.Write("abc", 3));
  // 3 used + INT32_MAX does not fit in int32_t, so the request has to be refused, not wrapped.
  EXPECT_FALSE(sr.Reserve(INT32_MAX));
  EXPECT_FALSE(sr.Reserve(-1));
}

TEST(Serializer, SafeReadElementStopsAtTheEnd) {
  const uint8_t payload[3] = {1, 2, 3};
  Serializer sr(payload, 3);
  uint8_t byte = 0;
  EXPECT_TRUE(sr.SafeReadElement(byte));
  EXPECT_EQ(byte, 1);
  uint16_t pair = 0;
  EXPECT_TRUE(sr.SafeReadElement(pair));
  // Bytes 2 and 3, low byte first.
  EXPECT_EQ(pair, 0x0302);
  // A marker value: a refused read must leave its target as it was.
  byte = 77;
  EXPECT_FALSE(sr.SafeReadElement(byte));
  EXPECT_EQ(byte, 77);
}

TEST(Serializer, MoveTakesTheBuffer) {
  Serializer a;
  ASSERT_TRUE(a.Write("xyz", 3));
  Serializer b(std::move(a));
  EXPECT_EQ(a.Start(), nullptr);
  EXPECT_EQ(b.Used(), 3);
}

}  // namespace
}  // namespace Kestov
