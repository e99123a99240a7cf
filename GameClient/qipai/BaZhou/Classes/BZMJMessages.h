// Bazhou's message names: its own catalogue (game start, game end, reconnect)
// and the mahjong core's shared messages under Bazhou's opcodes.
#pragma once

#include "BaZhou/bzmj_messages.h"
#include "MJMessages.h"

MJ_FAMILY_MESSAGES(BZMJ, 6011)
