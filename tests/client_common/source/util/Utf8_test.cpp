/*
 * Tests UTF-8 helpers that measure, cut and convert text, including the old five- and six-byte
 * forms. Display width counts an ASCII character as 1 and a CJK character as 2, and cuts fall
 * between whole characters. Conversion runs both ways, into strings or into caller buffers with a
 * limit. NameToShortName applies the width rule to names.
 */
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "中文字符测试" : six CJK characters of 3 bytes each.
const std::string kSixHan = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6\xE6\xB5\x8B\xE8\xAF\x95";

// Continuation bytes, 0x80 to 0xBF, cannot start a character and give 0. The pairs test both ends
// of each leader range.
TEST(Utf8, BytesFromLeader) {
  struct Case {
    unsigned char byte;
    int bytes;
  } cases[] = {{0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2}, {0xE0, 3},
               {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFF, 6}};
  for (const Case& c : cases) EXPECT_EQ(Kestov::utf8_bytes_from_leader(c.byte), c.bytes) << int(c.byte);
}

TEST(Utf8, LimitedPrintableChars) {
  struct Case {
    std::string text;
    int width;
    int bytes;
  } cases[] = {
      {"abcdef", 4, 4},
      {"abc", 10, 3},
      {"", 5, 0},
      {"a" + kSixHan, 2, 1},  // the CJK character would exceed width 2
      {"a" + kSixHan, 3, 4},  // a (1) + one CJK (2)
      {kSixHan, 10, 15},      // five CJK fit exactly
      {kSixHan, 0, 0},
      {"\x80\x80x", 2, 2},          // stray continuation bytes count 1 each
      {"ab\xE4\xB8", 10, 2},        // a sequence cut by the end ends the part
      {"\xF0\x9F\x98\x80z", 3, 5},  // four-byte sequence is width 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kestov::utf8_compute_limited_printable_chars(c.text.c_str(), c.width), c.bytes)
        << c.text << " width " << c.width;
    // The string form must return exactly the prefix that the byte count describes.
    EXPECT_EQ(Kestov::utf8_to_limited_printable_chars(c.text, c.width), c.text.substr(0, c.bytes));
  }
  // Null gives -1, which tells it apart from the 0 of an empty text.
  EXPECT_EQ(Kestov::utf8_compute_limited_printable_chars(nullptr, 5), -1);
  EXPECT_EQ(Kestov::utf8_to_limited_printable_chars(static_cast<const char*>(nullptr), 5), "");
}

TEST(Utf8, ComputeCharsAndBytes) {
  EXPECT_EQ(Kestov::utf8_compute_chars("abc"), 3);
  EXPECT_EQ(Kestov::utf8_compute_chars(kSixHan.c_str()), 6);
  EXPECT_EQ(Kestov::utf8_compute_chars(nullptr), 0);
  // The values sit at the edges where the encoded length changes, such as 0xFFFF with 3 bytes and
  // 0x10000 with 4. Those above 0xFFFF need a 32-bit wchar_t.
  const wchar_t wide[] = {0x41, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x1FFFFF, 0x200000, 0x3FFFFFF, 0x4000000, 0};
  EXPECT_EQ(Kestov::utf8_compute_bytes(wide), 1 + 2 + 3 + 3 + 4 + 4 + 5 + 5 + 6);
  EXPECT_EQ(Kestov::utf8_compute_bytes(nullptr), 0);
}

TEST(Utf8, RoundTripsEveryLength) {
  const wchar_t wide[] = {0x41, 0x7FF, 0x4E2D, 0x1F600, 0x3FFFFFF, 0x7FFFFFFF, 0};
  std::string utf8 = Kestov::utf8_from_unicode(wide);
  EXPECT_EQ(static_cast<int>(utf8.size()), Kestov::utf8_compute_bytes(wide));
  // The first three characters take 1 + 2 + 3 bytes: 0x7FF is DF BF and 0x4E2D is E4 B8 AD.
  EXPECT_EQ(utf8.substr(0, 6), "A\xDF\xBF\xE4\xB8\xAD");
  EXPECT_EQ(Kestov::utf8_to_unicode(utf8), std::wstring(wide));
  EXPECT_EQ(Kestov::utf8_from_unicode(Kestov::utf8_to_unicode(kSixHan)), kSixHan);
}

TEST(Utf8, DecodingSkipsStrayBytesAndKeepsCutSequences) {
  // The literal is split because a hex escape takes in all hex digits that follow, and a and b are
  // hex digits.
  EXPECT_EQ(Kestov::utf8_to_unicode("\x80"
                                    "a\xBF"
                                    "b"),
            L"ab");
  // E4 B8 (cut): bits so far are (0x4 << 6) | 0x38.
  EXPECT_EQ(Kestov::utf8_to_unicode("x\xE4\xB8"), std::wstring(L"x") + wchar_t((0x4 << 6) | 0x38));
}

TEST(Utf8, BufferFormsStayWithinTheirLimits) {
  char buf[5];
  const wchar_t wide[] = {0x41, 0x4E2D, 0x42, 0};
  // "A" + 3 bytes fits 4 bytes + terminator; "B" does not.
  EXPECT_EQ(Kestov::utf8_from_unicode(wide, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "A\xE4\xB8\xAD");
  // Two bytes remain beside the terminator, "A" takes one, and the next character needs three.
  EXPECT_EQ(Kestov::utf8_from_unicode(wide, buf, 3), 1);  // the CJK character does not fit whole
  EXPECT_STREQ(buf, "A");
  EXPECT_EQ(Kestov::utf8_from_unicode(wide, buf, 0), 0);

  wchar_t out[3];
  // This limit counts wide characters, not bytes: 3 leaves room for two and the terminator.
  EXPECT_EQ(Kestov::utf8_to_unicode(kSixHan.c_str(), out, 3), 2);
  EXPECT_EQ(out[0], 0x4E2D);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(Kestov::utf8_to_unicode("abc", out, 0), 0);
}

// Names up to width 10 stay whole. Wider ones keep at most width 8 plus "..", so the result is
// again within 10; four CJK characters are width 8 in 12 bytes.
TEST(NameToShortName, Cases) {
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"abcdefghijkl", "abcdefgh.."},
      {"abcdefghij", "abcdefghij"},
      {kSixHan.substr(0, 15), kSixHan.substr(0, 15)},  // five CJK: width 10
      {kSixHan, kSixHan.substr(0, 12) + ".."},         // six CJK: first four
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Kestov::NameToShortName(c.name), c.shown) << c.name;
  EXPECT_EQ(NameToShortName(static_cast<const char*>(nullptr)), "");
}

}  // namespace
