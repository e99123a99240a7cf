// The voice clip's growable buffer.
#include "GameEngine/CSerializer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Growth {
  uint32_t capacity;  // reached first by one PreWrite of exactly that many bytes
  uint32_t more;      // then one more PreWrite
  uint32_t expected;
};

TEST(CSerializerTest, GrowsByFourThenAnEighthThenByKilobytes) {
  const Growth cases[] = {
      {0, 1, 4},        // below 32: by 4
      {28, 1, 32},      //
      {31, 2, 35},      //
      {32, 1, 36},      // 32 to 8191: by an eighth
      {800, 1, 900},    //
      {8191, 1, 9214},  // 8191 + 1023
      {8192, 1, 9216},  // above 8191: by 1024
      {100, 500, 600},  // never less than what is needed
  };
  for (const Growth& c : cases) {
    CSerializer buffer;
    std::vector<uint8_t> bytes(c.capacity + c.more, 0x5a);
    ASSERT_TRUE(buffer.Write(bytes.data(), c.capacity));
    ASSERT_EQ(buffer.Capacity(), c.capacity);
    ASSERT_TRUE(buffer.PreWrite(c.more));
    EXPECT_EQ(buffer.Capacity(), c.expected) << c.capacity << " + " << c.more;
    EXPECT_EQ(buffer.Used(), c.capacity);
  }
}

TEST(CSerializerTest, KeepsItsBytesAcrossGrowthAndWritesWordsLittleEndian) {
  CSerializer buffer;
  for (uint32_t i = 0; i < 100; ++i) ASSERT_TRUE(buffer.WriteU32(i * 0x01010101u));
  ASSERT_EQ(buffer.Used(), 400u);
  EXPECT_EQ(buffer.Start()[4 * 7], 7);
  EXPECT_EQ(buffer.Start()[4 * 7 + 3], 7);
  buffer.Clear();
  EXPECT_EQ(buffer.Used(), 0u);
  EXPECT_EQ(buffer.Capacity(), 0u);
  EXPECT_EQ(buffer.Start(), nullptr);
}

TEST(CSerializerTest, BorrowedMemoryNeverGrows) {
  uint8_t memory[8] = {};
  CSerializer buffer(memory, sizeof memory);
  EXPECT_TRUE(buffer.WriteU32(0x04030201u));
  EXPECT_TRUE(buffer.WriteU32(0x08070605u));
  EXPECT_FALSE(buffer.WriteU32(1));
  EXPECT_EQ(buffer.Used(), 8u);
  EXPECT_EQ(memory[0], 1);
  EXPECT_EQ(memory[7], 8);
  EXPECT_FALSE(buffer.OwnsMemory());
}

}  // namespace
