// The Tangshan rule set (game id 6015) as data for the mahjong core: its
// traits, its fan table and the decoders of its own game start, reconnect and
// game end.
#pragma once

#include <string>

#include "MJRecords.h"
#include "MJTraits.h"
#include "TSMJMessages.h"

namespace TSMJ {

const int kGameId = 6015;

// TSMJFan 0..25 ("吃炮1番" .. "潇4番"); "" for any other value.
const char* GetFanTypeName(int fan);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_TSMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_TSMJ_RECONNECT& m);
// The fan line's items: "跟庄" when it applies, then each fan kind (the server
// sends banker, self-draw and discard as kinds), each followed by three blanks.
MJCore::GameEnd Decode(const trelon::MSG_TSMJ_GAMEEND& m);

}  // namespace TSMJ
