#include "util/StringFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringFormat, FixedBufferCutsAndTerminates) {
  char buf[16];
  EXPECT_EQ(Kestov::string_format_t(buf, 4, "%s", "abcdef"), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(Kestov::string_format_t(buf, 16, "%d-%s", 42, "x"), 4);
  EXPECT_STREQ(buf, "42-x");
  EXPECT_EQ(Kestov::string_format_t(buf, 1, "%s", "abc"), 0);
  EXPECT_STREQ(buf, "");
  buf[0] = 'q';
  EXPECT_EQ(Kestov::string_format_t(buf, 0, "%s", "abc"), 0);
  EXPECT_EQ(buf[0], 'q');  // size 0: nothing written
}

TEST(StringFormat, GrowingFormKeepsLongTexts) {
  std::string big(300, 'y');
  EXPECT_EQ(Kestov::string_format2_t("%s", big.c_str()), big);
  std::string huge(100000, 'z');
  EXPECT_EQ(Kestov::string_format2_t("<%s>", huge.c_str()).size(), huge.size() + 2);
  EXPECT_EQ(Kestov::string_format2_t("%d", 7), "7");
  EXPECT_EQ(Kestov::string_format2_t("%s", ""), "");
}

TEST(StringFormat, GrowingFormEndsOnAFormatError) {
  // A wide string that cannot be converted in the C locale makes vsnprintf
  // fail; the growing form must give up instead of doubling forever.
  const wchar_t bad[] = {0x4E2D, 0};
  std::string s = Kestov::string_format2_t("%ls", bad);
  EXPECT_TRUE(s.empty());
}

}  // namespace
