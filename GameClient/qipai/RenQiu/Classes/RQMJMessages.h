// Renqiu's message names: its own catalogue (game start, game end, reconnect)
// and the mahjong core's shared messages under Renqiu's opcodes.
#pragma once

#include "RenQiu/rqmj_messages.h"
#include "MJMessages.h"

MJ_FAMILY_MESSAGES(RQMJ, 6014)
