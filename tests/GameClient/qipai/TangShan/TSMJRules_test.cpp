// Tangshan's fan table and the decoder of its own game end.
#include <gtest/gtest.h>

#include "MJSettle.h"
#include "TSMJRules.h"

using namespace TSMJ;

// 25 is the highest number with a name here. Numbers outside the table, 26 and -1, give an empty
// string rather than a null pointer.
TEST(TSMJRules, FanNames) {
  const struct {
    int fan;
    const char* name;
  } kCases[] = {{0, "吃炮1番"}, {1, "自摸2番"}, {11, "本混龙4番"}, {14, "超豪华七对8番"},
                {22, "飘4番"},  {25, "潇4番"},  {26, ""},          {-1, ""}};
  for (const auto& c : kCases) EXPECT_STREQ(GetFanTypeName(c.fan), c.name) << c.fan;
}

TEST(TSMJRules, TheFanLineIsGenZhuangAndTheKinds) {
  trelon::MSG_TSMJ_GAMEEND m;
  m.kind = 2;
  m.banker = 0;
  m.winner = 0;
  m.discarder = 0;
  m.genZhuang = true;
  for (int f : {1, 2, 8, 9, 25}) m.fans.Get().push_back(f);
  // The line breaks after five items. The gen-zhuang entry comes first and takes a place, which
  // pushes the fifth fan to the second line; without it the five fans fill the first line exactly.
  EXPECT_EQ(MJCore::FanLine(Decode(m).fanItems), "跟庄   自摸2番   庄2番   门清2番   清一色4番   \n潇4番   ");
  m.genZhuang = false;
  EXPECT_EQ(MJCore::FanLine(Decode(m).fanItems), "自摸2番   庄2番   门清2番   清一色4番   潇4番   \n");
}

TEST(TSMJRules, ShortPerChairListsReadZero) {
  trelon::MSG_TSMJ_GAMEEND m;
  m.kind = 1;
  m.winner = 1;
  m.discarder = 2;
  // Only chair 0 gets an entry in each list; Decode has to fill the other chairs with zero.
  m.gang.Get().push_back(6);
  m.score.Get().push_back(3);
  const MJCore::GameEnd e = Decode(m);
  EXPECT_EQ(e.gang[0], 6);
  EXPECT_EQ(e.gang[3], 0);
  EXPECT_EQ(e.score[0], 3);
  EXPECT_EQ(e.score[2], 0);
}
