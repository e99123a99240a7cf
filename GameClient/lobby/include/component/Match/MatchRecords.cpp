/*
 * Turns the server's match messages into plain client records and formats those records as panel
 * texts. The converters copy field by field, so the panels work with their own strings and
 * vectors. The text functions keep no state; both countdown texts pass their time through
 * WholeSeconds before splitting it into minutes and seconds.
 */
#include "component/Match/MatchRecords.h"

#include "GameEngine/IUser.h"
#include "util/StringFormat.h"

using Kestov::string_format2_t;

// Only empty paths are filled; a path that is set but names no picture stays as it is.
MatchResData MatchResData::WithDefaults() const {
  MatchResData out = *this;
  auto fill = [](std::string& path, const char* fallback) {
    if (path.empty()) path = fallback;
  };
  fill(out.statusBackground, "game/common/TableMatch/MatchBg.png");
  fill(out.statusArrow, "game/common/TableMatch/MatchArraw.png");
  fill(out.rankBackground, "game/common/TableMatch/MatchDetailBg.png");
  fill(out.rankRuleButton, "game/common/TableMatch/MatchRuleBtn.png");
  fill(out.awardGamePicture, "game/common/TableMatch/defaultGame.png");
  return out;
}

namespace match {

MATCH_PERSONAL_STATE StateFrom(const trelon::TGD_MATCH_PERSONAL_STATE& state) {
  MATCH_PERSONAL_STATE out;
  out.name = IUser::shareLocalUser()->getName();
  out.score = state.score;
  out.rank = state.rank;
  out.value = state.field3;
  return out;
}

// Unlike StateFrom, the name comes from the row itself, as it may be another player's; value keeps
// its 0.
MATCH_PERSONAL_STATE RowFrom(const trelon::MSG_MATCH_RANK_REPLY_ITEM& row) {
  MATCH_PERSONAL_STATE out;
  out.name = row.playerName.Get();
  out.score = row.score;
  out.rank = row.rank;
  return out;
}

MATCH_PROFILE ProfileFrom(const trelon::TGD_MATCH_PROFILE& profile) {
  MATCH_PROFILE out;
  out.players = profile.rankedPlayers;
  out.hidden = profile.hideStatus;
  out.minutes = profile.minutesPerMatch;
  for (const auto& period : profile.periods->periods)
    out.periods.push_back({period.startMinute, period.endMinute});
  out.awards = kmatch::AwardsFrom(*profile.awards);
  return out;
}

// Whole seconds of a count from the server; a negative or out-of-range count
// would not convert.
static int WholeSeconds(float seconds) {
  // Written as a negated test so that NaN, which fails every comparison, also gives 0.
  if (!(seconds > 0)) return 0;
  return seconds < 1e9f ? static_cast<int>(seconds) : 1000000000;
}

std::string RunningText(float secondsLeft, int32_t rank, int32_t players) {
  const int seconds = WholeSeconds(secondsLeft);
  // 125.7 s shows as 02:05. There is no hour field, so 3725 s shows as 62:05.
  return string_format2_t("比赛：%02d:%02d\n名次：%d/%d", seconds / 60, seconds % 60, rank, players);
}

std::string WaitingText(float waitSeconds) {
  const int seconds = WholeSeconds(waitSeconds);
  return string_format2_t("比赛正在准备中\n%02d:%02d", seconds / 60, seconds % 60);
}

std::string RuleText(const MATCH_PROFILE& profile) {
  char buffer[1024];
  Kestov::string_format_t(
      buffer, sizeof buffer,
      "1、日常比赛赛制采用积分制度，每场比赛为%d分钟；\n\n2、在规定的时间内获得游戏积分。比赛结束后，积\n"
      "分清零；\n\n3、比赛积分按照：游戏输赢的番数计算，赢加相应番\n数的积分、平和输不加减分；\n\n"
      "4、比赛奖励：岚禾券、游戏金币、会员时间;\n\n5、比赛时间:\n",
      profile.minutes);
  // Only the fixed text goes through the buffer; the periods are appended to the string, so their
  // number is not bound by its 1024 bytes.
  std::string text = buffer;
  for (const auto& period : profile.periods) {
    // A period from 570 to 690 reads 09：30 ~ 11：30.
    text += string_format2_t("%02d：%02d ~ %02d：%02d\n", period.first / 60, period.first % 60,
                             period.second / 60, period.second % 60);
  }
  return text;
}

}  // namespace match
