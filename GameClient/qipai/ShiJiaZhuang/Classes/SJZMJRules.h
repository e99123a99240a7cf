// The Shijiazhuang rule set (game id 6012) as data for the mahjong core: its
// traits, the decoders of its own game start, reconnect and game end (one
// winner per set win flag, each with its own hand and the one meld list), and
// the scripted hand's server side in its own messages.
#pragma once

#include "MJRecords.h"
#include "MJTraits.h"
#include "SJZMJMessages.h"

namespace SJZMJ {

const int kGameId = 6012;

const MJCore::RuleTraits& Traits();

MJCore::GameStart Decode(const trelon::MSG_SJZMJ_GAMESTART& m);
MJCore::Reconnect Decode(const trelon::MSG_SJZMJ_RECONNECT& m);
MJCore::GameEnd Decode(const trelon::MSG_SJZMJ_GAMEEND& m);

// The hand of chair c (field 5 for chair 0, fields 20 to 22 for chairs 1 to
// 3), the fans of chair c (fields 12 + c and 16 + c), its win flag (23 + c).
const std::string& HandOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c);
using IntList = decltype(trelon::MSG_SJZMJ_GAMEEND::fanKinds0);
const IntList& FanKindsOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c);
const IntList& FanValuesOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c);
bool WonOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c);

}  // namespace SJZMJ
