// The Renqiu rule set (game id 6014) as data for the mahjong core: its
// traits (wild tile, four-winds gang), its fan table and the decoders of its
// own game start, reconnect and game end.
#pragma once

#include <string>
#include <vector>

#include "MJRecords.h"
#include "MJTraits.h"
#include "RQMJMessages.h"

namespace RQMJ {

const int kGameId = 6014;

// RQMJFan, which is XTMJFan.
const char* GetFanTypeName(int fan);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_RQMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_RQMJ_RECONNECT& m);
// The fan line: "庄1番   " when the banker won, "梦%d番   " with the number of
// meng tiles when there are any, then each fan's name and three blanks.
MJCore::GameEnd Decode(const trelon::MSG_RQMJ_GAMEEND& m);

}  // namespace RQMJ
