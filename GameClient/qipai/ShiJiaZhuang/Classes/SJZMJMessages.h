// Shijiazhuang's message names: its own catalogue (game start, game end,
// reconnect) and the mahjong core's shared messages under its opcodes.
#pragma once

#include "MJMessages.h"
#include "ShiJiaZhuang/sjzmj_messages.h"

MJ_FAMILY_MESSAGES(SJZMJ, 6012)
