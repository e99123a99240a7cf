// The client-side records of a running match: filled by the table base from the
// match messages, shown by the knock-out and timed-match panels and pop-ups.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One amount of a fee or a prize, copied out of a TGD_MATCH_COIN.
struct MATCH_COIN {
  std::string name;  // "金币", "岚禾券" (in hundredths) ...
  std::string unit;
  int32_t count = 0;
  int32_t extra1 = 0;  // field 4, not shown
  int32_t extra2 = 0;  // field 5, not shown
};

// The prizes of a range of final ranks.
struct MATCH_AWARD {
  int32_t rankFrom = 0;
  int32_t rankTo = 0;
  std::vector<MATCH_COIN> prizes;
};

// The rules of the running knock-out match (MSG_KMATCH_NOTIFY_RULES).
struct KMATCH_RULE {
  std::string name;
  int32_t value = 0;  // field 2, kept
  std::vector<MATCH_AWARD> awards;
};

// The state of the running knock-out match (MSG_KMATCH_NOTIFY_STAGE_BEGIN, and
// the game number from MSG_KMATCH_NOTIFY_SCORE).
struct KMATCH_STATE {
  int32_t stage = 0;  // 0, 1 waiting; 2 preliminary; 3 waiting for the final; 4 final; 5 ended
  int32_t system = 0;  // 1 "打立出局", 2 "瑞士移位", 3 "定局积分"
  std::vector<int32_t> qualifiers;  // players advancing after each round; its length is the rounds
  int32_t round = 0;  // from 1
  int32_t gamesPerRound = 0;
  int32_t gameNumber = 1;  // current game within the round
  int32_t value6 = 0;
  int32_t value7 = 0;
  int32_t players = 0;  // still in the match
  int32_t rank = 0;
  int32_t score = 0;
};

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
  std::vector<MATCH_AWARD> awards;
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
