// The four-player national-standard rule set (game id 6030) as data for the
// mahjong core: its traits and the decoders of its own game start, draw,
// reconnect and game end.
#pragma once

#include <string>

#include "GBMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace GBMJ {

const int kGameId = 6030;

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_GBMJ_GAMESTART& m);
// The draw in the core's layout (the flowers are the table's).
trelon::MJMSG_PICKCARD ToCorePick(const trelon::MSG_GBMJ_PICKCARD& m);
MJCore::Reconnect Decode(const trelon::MSG_GBMJ_RECONNECT& m);
// The fan line's items: "%s%d番   " per fan, four to a line.
MJCore::GameEnd Decode(const trelon::MSG_GBMJ_GAMEEND& m);
// The prevailing wind's image; none for a wind outside 0..3.
const char* WindImage(int wind);

}  // namespace GBMJ
