// The Handan rule set (game id 6017) as data for the mahjong core: its
// traits, its fan table and the decoders of its own game start, reconnect
// and game end (no wild tile; one discard may be won by several players).
#pragma once

#include <string>
#include <vector>

#include "HDMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace HDMJ {

const int kGameId = 6017;

// HDMJFan: 0 "自摸2番" .. 10 "杠上开花2番"; "" for any other value. (The help
// text tells other values; both are the server's.)
const char* GetFanTypeName(int fan);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_HDMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_HDMJ_RECONNECT& m);
// Every winner record in the server's order; the fan line from the first
// winner's fans, after "一炮双响   " or "一炮三响   " for two or three
// winners. An empty winner list reads no first winner: no hand, no fans.
MJCore::GameEnd Decode(const trelon::MSG_HDMJ_GAMEEND& m);

}  // namespace HDMJ
