// The Langfang rule set (game id 6007) as data for the mahjong core: its
// traits, its fan table and the decoders of its own game start, reconnect
// and game end (the XiaGa flags).
#pragma once

#include <string>

#include "LFMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace LFMJ {

const int kGameId = 6007;

// LFMJFan: the name and, through `count`, its fans (0 提溜 2 .. 11 地胡 4);
// any other value gives "" and a count of 0.
const char* GetFanTypeName(int fan, int& count);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_LFMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_LFMJ_RECONNECT& m);
// The fan line: name, count, "番" and three blanks per fan; the XiaGa flags
// per chair.
MJCore::GameEnd Decode(const trelon::MSG_LFMJ_GAMEEND& m);

}  // namespace LFMJ
