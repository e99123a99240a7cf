#include "CardGroupKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardText.h"

namespace {

using CardKit::Cards;
using CardKit::ValueGroup;
using cardtext::Parse;
using cardtext::Ranks;

std::string GroupText(const std::vector<ValueGroup>& groups) {
  std::string text;
  for (const ValueGroup& group : groups) {
    text += std::to_string(group.value) + "x" + std::to_string(group.count) + " ";
  }
  return text;
}

TEST(CardGroupKit, GroupsHighestValueFirstAndSaturatesHostileCounts) {
  EXPECT_EQ(GroupText(CardKit::GroupByValue(Parse("3 4 3 W w 2"))), "14x2 13x1 2x1 1x2 ");
  EXPECT_EQ(GroupText(CardKit::GroupByValue({})), "");
  // Bytes the server may send that are no card still land in their nibble's group.
  const Cards many(300, 0xF5);
  EXPECT_EQ(GroupText(CardKit::GroupByValue(many)), "15x255 ");
}

struct RunCase {
  const char* hand;
  size_t width;
  size_t length;
  int lastKey;
  std::vector<std::string> runs;  // values of each run, as ranks of one card each
};

TEST(CardGroupKit, RunsBeatTheLastKeyAndStopAtTheAce) {
  const RunCase cases[] = {
      {"3 4 5 6 7", 1, 5, 0, {"3 4 5 6 7"}},
      {"3 4 5 6 7 8", 1, 5, 5, {"4 5 6 7 8"}},  // the top must beat a run up to "7" (value 5)
      {"T J Q K A 2", 1, 5, 0, {"T J Q K A"}},  // the "2" never ends a run
      {"3 3 4 4 5 5", 2, 3, 0, {"3 4 5"}},
      {"3 3 4 5 5", 2, 3, 0, {}},
      {"3 4 5", 1, 0, 0, {}},
  };
  for (const RunCase& c : cases) {
    std::vector<std::string> runs;
    for (const Cards& values :
         CardKit::FindRuns(CardKit::GroupByValue(Parse(c.hand)), c.width, c.length, c.lastKey)) {
      Cards oneEach;
      for (uint8_t value : values) {
        oneEach.push_back(static_cast<uint8_t>(value << 4));
      }
      runs.push_back(Ranks(oneEach));
    }
    EXPECT_EQ(runs, c.runs) << c.hand;
  }
}

TEST(CardGroupKit, WingPickersTakeTheSmallestAndRespectTheJokers) {
  Cards out;
  ASSERT_TRUE(CardKit::PickSmallOnes(2, CardKit::GroupByValue(Parse("9 5 5 K")), out));
  EXPECT_EQ(out, (Cards{7, 11}));  // the values of the singles 9 and K, lowest first

  out.clear();
  EXPECT_FALSE(CardKit::PickSmallPairs(1, CardKit::GroupByValue(Parse("w W 3")), out, false));
  ASSERT_TRUE(CardKit::PickSmallPairs(1, CardKit::GroupByValue(Parse("w W 3")), out, true));
  EXPECT_EQ(out, Cards{14});
}

}  // namespace
