#include "GameEngine/TextLimit.h"

#include <gtest/gtest.h>

namespace gameengine {
namespace {

TEST(CutUtf8, CutsOnCharacterBoundaries) {
  struct Case {
    std::string text;
    size_t limit;
    std::string expected;
  } cases[] = {
      {"abc", 127, "abc"},     {"abcdef", 3, "abc"}, {"中文字", 9, "中文字"},
      {"中文字", 8, "中文"},  // the third character would be cut in half
      {"中文字", 7, "中文"},   {"a中", 3, "a"},      {"😀x", 3, ""},  // a 4-byte character does not fit in 3
      {"\xff\xfe", 1, "\xff"},                                       // stray bytes count as one byte each
  };
  for (const Case& c : cases) EXPECT_EQ(CutUtf8(c.text, c.limit), c.expected) << c.text;
}

TEST(CutUtf8, LongChineseNameFitsTheFieldWithoutHalfCharacters) {
  std::string name;
  for (int i = 0; i < 50; ++i) name += "张";  // 150 bytes
  std::string cut = CutUtf8(name);
  EXPECT_EQ(cut.size(), 126u);  // 42 whole characters
  EXPECT_EQ(cut, name.substr(0, 126));
}

TEST(Fingerprint, HidesTheSecretButTellsValuesApart) {
  std::string a = Fingerprint("pqvzd-secretkey");
  EXPECT_EQ(a.find("secret"), std::string::npos);
  EXPECT_EQ(a.size(), 9u);
  EXPECT_EQ(a, Fingerprint("pqvzd-secretkey"));
  EXPECT_NE(a, Fingerprint("pqvzd-secretkez"));
  EXPECT_EQ(Fingerprint(""), "(empty)");
}

}  // namespace
}  // namespace gameengine
