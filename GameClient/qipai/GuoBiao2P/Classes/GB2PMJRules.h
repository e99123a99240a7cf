// The two-player national-standard rule set (game id 6001) as data for the
// mahjong core: its traits and the decoders of its own game start, reconnect
// and game end.
#pragma once

#include <string>

#include "GB2PMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace GB2PMJ {

const int kGameId = 6001;

const MJCore::RuleTraits& Traits();

// The hand's mission as sent (operation 1 chi, 8 peng, 16 gang, 256 ting).
struct Mission {
  int op = 0;
  uint8_t card = 0;
  int multiple = 0;
};

MJCore::GameStart Decode(const trelon::MSG_GB2PMJ_GAMESTART& m);
Mission DecodeMission(const trelon::GB2PMJ_MISSION& m);
// The chairs as sent; a chair's ting flag becomes its declaration (256).
MJCore::Reconnect Decode(const trelon::MSG_GB2PMJ_RECONNECT& m);
// The fan line's items: "%s%d番   " per fan. Fields 2 and 4 are not sent
// with a meaning: no banker or discarder marks.
MJCore::GameEnd Decode(const trelon::MSG_GB2PMJ_GAMEEND& m);

// 2^doubles, the doubles clamped to 0..30 so the stake never overflows.
int DoubleFactor(int doubles);

}  // namespace GB2PMJ
