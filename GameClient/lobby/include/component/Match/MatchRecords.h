// The client-side records of a timed points match and the texts its panels show.
//
// A timed match room holds matches of a fixed length in daily periods; the
// server ranks the players by score. MATCH_PROFILE is the room's rules,
// MATCH_PERSONAL_STATE the local player's standing (or one ranking row), and
// MatchResData the pictures a game may give the panels (an empty path takes the
// default).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GameEngine/Catalogue.h"
#include "component/KMatch/KMatchRecords.h"

struct MatchResData {
  std::string statusBackground;  // "game/common/TableMatch/MatchBg.png"
  std::string statusArrow;       // "game/common/TableMatch/MatchArraw.png"
  std::string rankBackground;    // "game/common/TableMatch/MatchDetailBg.png"
  std::string rankRuleButton;    // "game/common/TableMatch/MatchRuleBtn.png"
  std::string awardGamePicture;  // "game/common/TableMatch/defaultGame.png"

  // A copy with every empty path replaced by its default.
  MatchResData WithDefaults() const;
};

struct MATCH_PERSONAL_STATE {
  std::string name;
  int32_t score = 0;
  int32_t rank = 0;
  int32_t value = 0;
};

struct MATCH_PROFILE {
  int32_t players = 0;
  bool hidden = false;
  int32_t minutes = 0;
  std::vector<std::pair<int32_t, int32_t>> periods;  // minutes after midnight
  std::vector<KMATCH_AWARD> awards;
};

namespace match {

// The local player's state: the local user's name and the record's numbers.
MATCH_PERSONAL_STATE StateFrom(const trelon::TGD_MATCH_PERSONAL_STATE& state);
MATCH_PERSONAL_STATE RowFrom(const trelon::MSG_MATCH_RANK_REPLY_ITEM& row);
MATCH_PROFILE ProfileFrom(const trelon::TGD_MATCH_PROFILE& profile);

// "比赛：%02d:%02d\n名次：%d/%d" of the whole seconds left.
std::string RunningText(float secondsLeft, int32_t rank, int32_t players);
// "比赛正在准备中\n%02d:%02d" of the whole wait seconds.
std::string WaitingText(float waitSeconds);
// The rules text with the match length and one line per daily period.
std::string RuleText(const MATCH_PROFILE& profile);

}  // namespace match
