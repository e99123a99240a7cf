// Chengde's message names: its own catalogue (game start, game end,
// reconnect) and the mahjong core's shared messages under Chengde's opcodes.
#pragma once

#include "MJMessages.h"
#include "ChengDe/cdmj_messages.h"

MJ_DECLARING_FAMILY_MESSAGES(CDMJ, 6018)
