// The Xingtai rule set (game id 6020) as data for the mahjong core: its
// traits, its fan table and the decoders of its own game start, reconnect
// and game end (no wild tile).
#pragma once

#include "MJRecords.h"
#include "MJTraits.h"
#include "XTMJMessages.h"

namespace XTMJ {

const int kGameId = 6020;

// XTMJFan (also Renqiu's RQMJFan): 0 "自摸1番" .. 8 "抢杠胡1番"; "" for any
// other value.
const char* GetFanTypeName(int fan);
// The fan line's items: "庄1番   " when the banker is the winner, then each
// fan's name and three blanks.
std::vector<std::string> FanItems(int banker, int winner, const std::vector<int>& fans);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_XTMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_XTMJ_RECONNECT& m);
MJCore::GameEnd Decode(const trelon::MSG_XTMJ_GAMEEND& m);

}  // namespace XTMJ
