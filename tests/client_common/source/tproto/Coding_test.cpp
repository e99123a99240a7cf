/*
 * Checks the lowest layer of the wire format, the free functions that size, write, read and skip
 * single values in raw memory. Writers take a pointer and return the position after the last byte
 * written; readers take a cursor and an end, and advance the cursor only on success. The tables
 * concentrate on boundaries: the last value that fits each varint length, input that stops in the
 * middle of a value, and lengths larger than what is left. Callers depend on the size functions
 * agreeing with the writers.
 */
#include "tproto/Coding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tproto {
namespace {

using Bytes = std::vector<uint8_t>;

// Each byte carries 7 bits, so the length grows at 2^7, 2^14, 2^21 and 2^28; every pair holds the
// first and the last value of one length. The calculated size and the bytes actually written are
// compared with the same number.
TEST(CodingSize, Varint32Boundaries) {
  const struct {
    uint32_t value;
    int size;
  } cases[] = {
      {0, 1},        {127, 1},
      {128, 2},      {16383, 2},
      {16384, 3},    {(1u << 21) - 1, 3},
      {1u << 21, 4}, {(1u << 28) - 1, 4},
      {1u << 28, 5}, {UINT32_MAX, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Coding_CalcSizeOfVarint32(c.value), c.size) << c.value;
    uint8_t out[10];
    EXPECT_EQ(Coding_WriteVarint32(c.value, out) - out, c.size) << c.value;
  }
}

// Sign extension makes a negative int a 64-bit value with the top bit set, and 64 bits in groups
// of 7 need ten bytes. Positive values are unaffected, so INT32_MAX stays at five.
TEST(CodingSize, NegativeValuesTakeTenBytes) {
  EXPECT_EQ(Coding_CalcSizeOfVarint32WithSignExtended(-1), 10);
  EXPECT_EQ(Coding_CalcSizeOfVarint32WithSignExtended(INT32_MIN), 10);
  EXPECT_EQ(Coding_CalcSizeOfVarint32WithSignExtended(0), 1);
  EXPECT_EQ(Coding_CalcSizeOfVarint32WithSignExtended(INT32_MAX), 5);
}

// Nine bytes of seven ones cover 63 bits; the last byte holds the one remaining bit.
TEST(CodingWrite, MinusOneIsNineFFAndOne) {
  uint8_t out[16];
  uint8_t* end = Coding_WriteVarint32WithSignExtended(-1, out);
  EXPECT_EQ(Bytes(out, end), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
}

// Every write starts again at the front of the buffer, and the returned pointer marks the end of
// the bytes to compare. 2^35 is five empty groups of 7 bits followed by a 1.
TEST(CodingWrite, FixedAreLittleEndianAndStringsLengthPrefixed) {
  uint8_t out[32];
  EXPECT_EQ(Bytes(out, Coding_WriteFixed32(0x01020304u, out)), Bytes({4, 3, 2, 1}));
  EXPECT_EQ(Bytes(out, Coding_WriteFixed64(0x0102030405060708ull, out)), Bytes({8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(Bytes(out, Coding_WriteString("ab", out)), Bytes({2, 'a', 'b'}));
  EXPECT_EQ(Bytes(out, Coding_WriteVarint64(1ull << 35, out)), Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}));
}

// One input for the 32-bit varint reader. The value and the consumed count matter just for rows
// with ok set; the failing rows put 0 there as filler.
struct VarintCase {
  const char* name;
  Bytes input;
  bool ok;
  uint32_t value;
  int consumed;
};

TEST(CodingRead, Varint32Table) {
  // Written out whole: growing copies of these vectors draws a false -Warray-bounds from g++ 12.
  const Bytes minusOne = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  // Five bytes follow the value, so the reader sees more than ten bytes of input and must still
  // stop after the tenth.
  const Bytes minusOneThenMore = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 7, 7, 7, 7, 7};
  const Bytes elevenFF(11, 0xFF);
  const Bytes tenFF(10, 0xFF);
  const Bytes tenFFThenZero = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  // A varint may be at most ten bytes long, and the tenth must end it, whether or not more input
  // follows. In the 2^32 row the last byte 0x10 is shifted by 28, which sets bit 32 alone, so the
  // 32-bit result is 0.
  const VarintCase cases[] = {
      {"empty input", {}, false, 0, 0},
      {"one byte", {0x00}, true, 0, 1},
      {"two bytes", {0x96, 0x01, 0xAA}, true, 150, 2},
      {"truncated", {0x96}, false, 0, 0},
      {"truncated mid-way", {0x80, 0x80, 0x80}, false, 0, 0},
      {"minus one", minusOne, true, 0xFFFFFFFFu, 10},
      {"minus one with bytes after it", minusOneThenMore, true, 0xFFFFFFFFu, 10},
      {"tenth byte still continues, ten follow", elevenFF, false, 0, 0},
      {"tenth byte continues, then a terminator", tenFFThenZero, false, 0, 0},
      {"ten continuing bytes, input ends", tenFF, false, 0, 0},
      {"2^32 keeps the low 32 bits", {0x80, 0x80, 0x80, 0x80, 0x10}, true, 0, 5},
      {"short input ending a varint", {0xFF, 0x7F}, true, 16383, 2},
  };
  for (const auto& c : cases) {
    const uint8_t* begin = c.input.data();
    const uint8_t* cursor = begin;
    // A start value found in no row, so an expected 0 has to come from the reader and not from the
    // initialiser.
    uint32_t value = 12345;
    const bool ok = Coding_ReadVarint32(value, cursor, begin + c.input.size());
    EXPECT_EQ(ok, c.ok) << c.name;
    if (ok) {
      EXPECT_EQ(value, c.value) << c.name;
      EXPECT_EQ(cursor - begin, c.consumed) << c.name;
    } else {
      // Callers can rely on this to report or retry from the start of the value.
      EXPECT_EQ(cursor, begin) << c.name << ": a failed read does not move";
    }
  }
}

// Bit 35 lies outside 32 bits, so a reader that gathers the value in a 32-bit variable would give
// 0 here.
TEST(CodingRead, Varint64KeepsAllBits) {
  const Bytes input = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  const uint8_t* cursor = input.data();
  uint64_t value = 0;
  ASSERT_TRUE(Coding_ReadVarint64(value, cursor, input.data() + input.size()));
  EXPECT_EQ(value, 1ull << 35);
}

TEST(CodingRead, FixedNeedTheirWidth) {
  const Bytes input = {1, 2, 3, 4, 5, 6, 7};
  const uint8_t* cursor = input.data();
  uint32_t v32 = 0;
  uint64_t v64 = 0;
  // The end pointer is one byte short of the width in both failing calls. Neither moves the
  // cursor, so the successful read below still starts at the first byte.
  EXPECT_FALSE(Coding_ReadFixed32(v32, cursor, input.data() + 3));
  EXPECT_FALSE(Coding_ReadFixed64(v64, cursor, input.data() + 7));
  EXPECT_EQ(cursor, input.data());
  EXPECT_TRUE(Coding_ReadFixed32(v32, cursor, input.data() + 4));
  EXPECT_EQ(v32, 0x04030201u);
}

// The length prefix itself is readable, but the text behind it is not complete. The cursor must go
// back to before the prefix, and the old text must survive.
TEST(CodingRead, StringLongerThanInputFails) {
  const Bytes input = {5, 'a', 'b', 'c'};
  const uint8_t* cursor = input.data();
  std::string text = "kept";
  EXPECT_FALSE(Coding_ReadString(text, cursor, input.data() + input.size()));
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(cursor, input.data());
  const Bytes exact = {3, 'a', 'b', 'c'};
  cursor = exact.data();
  EXPECT_TRUE(Coding_ReadString(text, cursor, exact.data() + exact.size()));
  EXPECT_EQ(text, "abc");
}

// The first five bytes decode to the largest 32-bit length with a single byte left. Adding that
// length to the cursor could pass the end of the address space, so it has to be compared with the
// remaining size.
TEST(CodingRead, HugeLengthDoesNotWrap) {
  // 0xFFFFFFFF as a length must not wrap the end pointer check.
  const Bytes input = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'x'};
  const uint8_t* cursor = input.data();
  std::string text;
  EXPECT_FALSE(Coding_ReadString(text, cursor, input.data() + input.size()));
  cursor = input.data();
  EXPECT_EQ(Coding_PopField(cursor, input.data() + input.size(), WIRETYPE_LENGTH_DELIMITED), -1);
}

// The result has three meanings: a positive count of bytes passed, including a length prefix (2,
// 'a', 'b' gives 3), -1 for input that ends too early, and 0 for wire types that cannot be
// skipped. The type is an int so that 6 and 7 can be listed.
TEST(CodingPop, Table) {
  const struct {
    const char* name;
    Bytes input;
    int type;
    int result;
  } cases[] = {
      {"varint", {0x96, 0x01, 9}, 0, 2},
      {"truncated varint", {0x96}, 0, -1},
      {"fixed64", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 8},
      {"short fixed64", {1, 2, 3, 4, 5, 6, 7}, 1, -1},
      {"length-delimited", {2, 'a', 'b', 'c'}, 2, 3},
      {"empty length-delimited", {0}, 2, 1},
      {"length past the end", {4, 'a', 'b'}, 2, -1},
      {"fixed32", {1, 2, 3, 4}, 5, 4},
      {"short fixed32", {1, 2, 3}, 5, -1},
      {"group start", {0}, 3, 0},
      {"group end", {0}, 4, 0},
      {"type 6", {0}, 6, 0},
      {"type 7", {0}, 7, 0},
  };
  for (const auto& c : cases) {
    const uint8_t* cursor = c.input.data();
    const int result =
        Coding_PopField(cursor, c.input.data() + c.input.size(), static_cast<WireType>(c.type));
    EXPECT_EQ(result, c.result) << c.name;
    // The cursor moves by exactly the returned count, and stays put for both 0 and -1.
    EXPECT_EQ(cursor - c.input.data(), result > 0 ? result : 0) << c.name;
    cursor = c.input.data();
    // Skipping has just a yes or no answer, so an unsupported type and a truncated value both
    // count as failure.
    EXPECT_EQ(Coding_SkipField(cursor, c.input.data() + c.input.size(), static_cast<WireType>(c.type)),
              c.result > 0)
        << c.name;
  }
}

}  // namespace
}  // namespace tproto
