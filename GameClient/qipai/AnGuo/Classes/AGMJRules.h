// The Anguo rule set (game id 6013) as data for the mahjong core: its traits
// and the decoders of its own reconnect and game end into the core's records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AGMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace AGMJ {

const int kGameId = 6013;

const MJCore::RuleTraits& Traits();

MJCore::Reconnect Decode(const trelon::MSG_AGMJ_RECONNECT& m);
// The core's record: outcome 1 is self-drawn, 2 a win on a discard; the
// first column as score, the second as gold.
MJCore::GameEnd Decode(const trelon::MSG_AGMJ_GAMEEND& m);

}  // namespace AGMJ
