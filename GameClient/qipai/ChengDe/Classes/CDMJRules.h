// The Chengde rule set (game id 6018) as data for the mahjong core: its traits,
// its fan table and the decoders of its own game start, reconnect and game end.
#pragma once

#include <string>

#include "CDMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace CDMJ {

const int kGameId = 6018;

// CDMJFan 0..16 ("干的2番" .. "天听2番"); "" for any other value.
const char* GetFanTypeName(int fan);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_CDMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_CDMJ_RECONNECT& m);
// The fan line's items: "跟庄", "庄2番", "开口2番", "自摸2番" or "吃炮2番", then
// each fan kind, every item followed by three blanks.
MJCore::GameEnd Decode(const trelon::MSG_CDMJ_GAMEEND& m);

}  // namespace CDMJ
