/*
 * Checks the functions that turn match records into screen texts and ladder numbers, without a
 * scene or a server. Small builders fill a coin or a match state, and the results are compared as
 * exact strings, including trailing spaces and line breaks. The launch text depends on local
 * dates, so its test also fixes the time zone of the process.
 */
#include "component/KMatch/KMatchRecords.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "component/KMatch/KMatchInfo.h"
#include "component/KMatch/KMatchWidgets.h"

namespace {

// China Standard Time, eight hours east of UTC, no daylight saving.
class FixedZone {
 public:
  // POSIX counts TZ offsets westward, so CST-8 lies eight hours east of UTC. tzset makes the C
  // library take over the changed variable.
  FixedZone() {
    setenv("TZ", "CST-8", 1);
    tzset();
  }
  // Without TZ the library falls back to the system's zone for the tests that follow.
  ~FixedZone() {
    unsetenv("TZ");
    tzset();
  }
};

// Seconds west of UTC, hence negative for a zone to the east: -28800.
constexpr int64_t kWest = -8 * 3600;
// 2023-11-14 12:00:00 in CST.
constexpr int64_t kNoon = 1699934400;

// Below 180 seconds the text counts down, from 180 on it gives the clock time, and on another
// local day the date as well: 179 gives "179秒", 180 gives "12:03". Zero seconds still counts down;
// one second past the start is over. Start type 3 gives an empty text.
TEST(KMatchLaunchText, StartConditionPerTypeAndDistance) {
  FixedZone zone;
  struct Case {
    int startType;
    int64_t startTime;
    int64_t now;
    const char* text;
  } cases[] = {
      {1, 0, kNoon, "满8人开赛"},
      {2, 0, kNoon, "报名已结束"},
      {2, kNoon + 120, kNoon, "120秒"},
      {2, kNoon + 179, kNoon, "179秒"},
      {2, kNoon, kNoon, "0秒"},
      {2, kNoon + 180, kNoon, "12:03"},
      {2, kNoon - 1, kNoon, "报名已结束"},
      {2, kNoon + 86400, kNoon, "11月15日 12:00"},
      // 23:00 and 01:00 are one UTC day but two local days.
      {2, kNoon + 13 * 3600, kNoon + 11 * 3600, "11月15日 01:00"},
      {3, kNoon, kNoon, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kmatch::LaunchTypeText(c.startType, 8, static_cast<uint32_t>(c.startTime), c.now, kWest),
              c.text)
        << c.startType << " " << c.startTime - c.now;
  }
}

trelon::TGD_MATCH_COIN Coin(const char* name, const char* unit, int amount) {
  trelon::TGD_MATCH_COIN coin;
  coin.name = name;
  coin.unit = unit;
  coin.amount = amount;
  return coin;
}

TEST(KMatchTexts, EntryFee) {
  trelon::TGD_MATCH_COIN_LIST fee;
  EXPECT_EQ(kmatch::EntryFeeText(fee), "免费");
  fee.coins.push_back(Coin("金币", "", 3000));
  fee.coins.push_back(Coin("岚禾券", "张", 150));
  // Coupons are not converted in the fee.
  EXPECT_EQ(kmatch::EntryFeeText(fee), "3000金币  150张岚禾券  ");
}

// Each award adds one line to both columns, so the rank and prize labels line up side by side. A
// range of one rank shows a single number. Coupon amounts are divided by 100 and drop the decimals
// when whole: 150 becomes 1.50, 200 becomes 2.
TEST(KMatchTexts, PrizeTableLinesUpRangesAndPrizes) {
  trelon::TGD_MATCH_AWARD_LIST list;
  trelon::TGD_MATCH_AWARD first;
  first.firstRank = 1;
  first.lastRank = 1;
  first.prizes->coins.push_back(Coin("岚禾券", "", 150));
  first.prizes->coins.push_back(Coin("金币", "", 1000));
  trelon::TGD_MATCH_AWARD rest;
  rest.firstRank = 2;
  rest.lastRank = 3;
  rest.prizes->coins.push_back(Coin("岚禾券", "", 200));
  list.awards.push_back(first);
  list.awards.push_back(rest);
  const auto awards = kmatch::AwardsFrom(list);
  EXPECT_EQ(kmatch::GetRankFromTo(awards), "第1名\n第2-3名\n");
  EXPECT_EQ(kmatch::GetRankPrize(awards), "1.50岚禾券 +1000金币 \n2岚禾券 \n");
}

KMATCH_STATE State(std::vector<int32_t> qualifiers, int round) {
  KMATCH_STATE state;
  state.qualifiers = std::move(qualifiers);
  state.round = round;
  return state;
}

// The round is used as a zero-based index: round 1 of {16, 4, 1} gives 4. Past the end or with an
// empty list the text asks for the winner, and a negative round gives none.
TEST(KMatchTexts, AdvancementCondition) {
  EXPECT_EQ(kmatch::JinjiText(State({16, 4, 1}, 3)), "决出第一名");
  EXPECT_EQ(kmatch::JinjiText(State({16, 4, 1}, 1)), "前4名晋级");
  EXPECT_EQ(kmatch::JinjiText(State({16, 4, 1}, 0)), "前16名晋级");
  EXPECT_EQ(kmatch::JinjiText(State({16, 4, 1}, -1)), "");
  EXPECT_EQ(kmatch::JinjiText(State({}, 0)), "决出第一名");
}

// The total of three rounds is the length of the qualifier list. Only stages 2 and 4 show round
// and game, and values outside 0 to 5 are unknown.
TEST(KMatchTexts, SystemAndStage) {
  EXPECT_EQ(kmatch::SaizhiText(1), "打立出局");
  EXPECT_EQ(kmatch::SaizhiText(2), "瑞士移位");
  EXPECT_EQ(kmatch::SaizhiText(3), "定局积分");
  EXPECT_EQ(kmatch::SaizhiText(0), "未知");
  KMATCH_STATE state = State({16, 4, 1}, 2);
  state.gameNumber = 1;
  state.gamesPerRound = 3;
  const struct {
    int stage;
    const char* text;
  } cases[] = {{0, "等待比赛开始"},
               {1, "等待比赛开始"},
               {2, "预赛（第2/3轮，第1/3局）"},
               {3, "等待决赛开始"},
               {4, "决赛（第2/3轮，第1/3局）"},
               {5, "比赛结束"},
               {6, "未知"},
               {-1, "未知"}};
  for (const auto& c : cases) {
    state.stage = c.stage;
    EXPECT_EQ(kmatch::JieDuanText(state), c.text) << c.stage;
  }
}

// The window starts at round - skipBack and is pushed back inside the list. Round 1 would start at
// -2 and starts at 0; round 9 would start at 6 and starts at 4, so that five entries still fit.
// The lit entry is round - highlightBack, counted from the window's start: 9 - 1 - 4 = 4.
TEST(KMatchLadder, FiveBoxesAroundTheRound) {
  const std::vector<int32_t> nine = {100, 90, 80, 70, 60, 50, 40, 30, 20};
  struct Case {
    int round, skipBack, highlightBack;
    std::vector<int32_t> counts;
    int highlighted;
  } cases[] = {
      {7, 3, 1, {60, 50, 40, 30, 20}, 2},   // entries 4 to 8, entry 6 lit
      {1, 3, 1, {100, 90, 80, 70, 60}, 0},  // entries 0 to 4, entry 0 lit
      {7, 4, 2, {70, 60, 50, 40, 30}, 2},   // the round just won, entry 5 lit
      {9, 3, 1, {60, 50, 40, 30, 20}, 4},
  };
  for (const Case& c : cases) {
    const kmatch::LadderEntries entries =
        kmatch::LadderFor(State(nine, c.round), c.skipBack, c.highlightBack);
    EXPECT_EQ(entries.counts, c.counts) << c.round;
    EXPECT_EQ(entries.highlighted, c.highlighted) << c.round;
  }
  // A list shorter than five is shown whole.
  const kmatch::LadderEntries three = kmatch::LadderFor(State({16, 4, 1}, 2), 3, 1);
  EXPECT_EQ(three.counts, (std::vector<int32_t>{16, 4, 1}));
  EXPECT_EQ(three.highlighted, 1);
  EXPECT_TRUE(kmatch::LadderFor(State({}, 1), 3, 1).counts.empty());
}

TEST(KMatchRecords, StageNotificationFillsTheState) {
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN stage;
  stage.stage = 2;
  stage.system = 1;
  stage.advancing.push_back(16);
  stage.advancing.push_back(4);
  stage.round = 1;
  stage.gamesPerRound = 3;
  stage.playersLeft = 30;
  stage.rank = 7;
  stage.score = -120;
  KMATCH_STATE state;
  // Set beforehand, so that overwriting it would show.
  state.gameNumber = 2;
  kmatch::FillState(state, stage);
  EXPECT_EQ(state.qualifiers, (std::vector<int32_t>{16, 4}));
  EXPECT_EQ(state.players, 30);
  EXPECT_EQ(state.rank, 7);
  EXPECT_EQ(state.score, -120);
  EXPECT_EQ(state.gameNumber, 2) << "the score notification owns the game number";
}

}  // namespace
