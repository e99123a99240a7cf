// Handan's message names: its own catalogue (game start, game end, reconnect)
// and the mahjong core's shared messages under Handan's opcodes.
#pragma once

#include "HanDan/hdmj_messages.h"
#include "MJMessages.h"

MJ_FAMILY_MESSAGES(HDMJ, 6017)
