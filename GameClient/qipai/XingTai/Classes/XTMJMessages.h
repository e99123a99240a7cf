// Xingtai's message names: its own catalogue (game start, game end, reconnect)
// and the mahjong core's shared messages under Xingtai's opcodes.
#pragma once

#include "XingTai/xtmj_messages.h"
#include "MJMessages.h"

MJ_FAMILY_MESSAGES(XTMJ, 6020)
