// Tangshan's message names: its own catalogue (game start, game end,
// reconnect) and the mahjong core's shared messages under Tangshan's opcodes.
#pragma once

#include "MJMessages.h"
#include "TangShan/tsmj_messages.h"

MJ_DECLARING_FAMILY_MESSAGES(TSMJ, 6015)
