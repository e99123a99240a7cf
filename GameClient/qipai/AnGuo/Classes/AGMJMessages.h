// Anguo's message names: its own catalogue (game start, game end, reconnect,
// the set-aside request and notice) and the mahjong core's shared messages
// under Anguo's opcodes.
#pragma once

#include "AnGuo/agmj_messages.h"
#include "MJMessages.h"

MJ_FAMILY_MESSAGES(AGMJ, 6013)
