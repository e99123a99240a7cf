// The client-side records of a running match: filled by the table base from the
// match messages, shown by the knock-out and timed-match panels and pop-ups. The
// knock-out ones (MATCH_COIN, KMATCH_AWARD, KMATCH_RULE, KMATCH_STATE) belong to
// the knock-out screens.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "component/KMatch/KMatchRecords.h"

// The user's standing in a timed points match.
struct MATCH_PERSONAL_STATE {
  std::string name;
  int32_t score = 0;
  int32_t rank = 0;
  int32_t value = 0;  // kept, not shown
};

// The rules of a timed points match (TGD_MATCH_PROFILE).
struct MATCH_PROFILE {
  int32_t players = 0;  // ranked players
  bool hidden = false;  // show neither a running nor a waiting match
  int32_t minutes = 0;  // per match
  std::vector<std::pair<int32_t, int32_t>> periods;  // (begin, end), minutes after midnight
  std::vector<KMATCH_AWARD> awards;
};

// The five pictures of the timed-match status panel a game may give; an empty
// path takes its default.
struct MatchResData {
  std::string statusBackground;  // "game/common/TableMatch/MatchBg.png"
  std::string runningArrow;      // "game/common/TableMatch/MatchArraw.png"
  std::string rankingBackground; // "game/common/TableMatch/MatchDetailBg.png"
  std::string rulesButton;       // "game/common/TableMatch/MatchRuleBtn.png"
  std::string awardGamePicture;  // "game/common/TableMatch/defaultGame.png"
};
