// The two-player rule set's data: the rules text and the doubles factor.
#include "GB2PMJRules.h"

#include <gtest/gtest.h>

#include "../MahjongCommon/MJRuleTableTest.h"

using namespace GB2PMJ;

TEST(GB2PMJRules, TheRulesTextListsFiftyFiveFansInTwelveGroups) {
  const std::vector<std::string> heads = {"44番：", "32番：", "24番：", "16番：", "12番：", "8番：",
                                          "6番：",  "5番：",  "4番：",  "3番：",  "2番：",  "1番："};
  std::vector<std::string> seen;
  int fans = 0, numbered = 0;
  for (const std::string& line : MJLines(Traits().rulesText)) {
    // A heading ends in 番： and has no ". " in it; the second test keeps out a numbered fan whose
    // text happens to end the same way.
    if (line.find("番：") == line.size() - std::string("番：").size() &&
        line.find(". ") == std::string::npos) {
      seen.push_back(line);
      // Numbering starts again under each heading, so the next fan must begin with "1. ".
      numbered = 0;
      continue;
    }
    ++fans;
    ++numbered;
    EXPECT_EQ(line.find(std::to_string(numbered) + ". "), 0u) << line;  // numbered within its group
  }
  EXPECT_EQ(seen, heads);
  EXPECT_EQ(fans, 55);
  const std::string text = Traits().rulesText;
  EXPECT_EQ(text.find("1. 大四喜："), text.find("44番：\n") + std::string("44番：\n").size());
  EXPECT_NE(text.find("9. 花牌："), std::string::npos);
}

TEST(GB2PMJRules, TheDoublesFactorIsClamped) {
  // The factor is 2 to the power of the doubles, so 13 gives 8192. Negative counts stay at 1, and
  // 30 is the last exponent whose power fits a 32-bit int, so larger counts stay at 1 << 30.
  const struct {
    int doubles, factor;
  } cases[] = {{-3, 1}, {0, 1}, {1, 2}, {13, 8192}, {30, 1 << 30}, {31, 1 << 30}, {1000, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(DoubleFactor(c.doubles), c.factor) << c.doubles;
}
