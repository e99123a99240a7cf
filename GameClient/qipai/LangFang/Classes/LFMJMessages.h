// Langfang's message names: its own catalogue (game start, game end,
// reconnect, the XiaGa messages) and the mahjong core's shared messages
// under Langfang's opcodes.
#pragma once

#include "LangFang/lfmj_messages.h"
#include "MJMessages.h"

MJ_FAMILY_MESSAGES(LFMJ, 6007)
