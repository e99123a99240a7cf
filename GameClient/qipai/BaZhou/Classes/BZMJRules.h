// The Bazhou rule set (game id 6011) as data for the mahjong core: its traits,
// its fan table and the decoders of its own game start, reconnect and game end.
#pragma once

#include <string>

#include "BZMJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace BZMJ {

const int kGameId = 6011;

// BZMJFan: 0 自摸, 1 平胡, 2 缺门, 3 八张, 4 七对, 5 清一色, 6 一条龙, 7 素胡,
// 8 捉五奎, 9 连六, 10 混吊; "" for any other value.
const char* GetFanTypeName(int fan);

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_BZMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_BZMJ_RECONNECT& m);
// The fan line's items: 假风 and 真风 when above 0, then "%s1番   " per fan.
MJCore::GameEnd Decode(const trelon::MSG_BZMJ_GAMEEND& m);

}  // namespace BZMJ
