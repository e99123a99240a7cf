// Zhangjiakou's message names: its own catalogue and the mahjong core's
// shared discard, auto notice and their requests under its numbers.
#pragma once

#include "MJMessages.h"
#include "ZhangJiaKou/zjkmj_messages.h"

namespace trelon {
using MSG_ZJKMJ_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, 60160013>;
using MSG_ZJKMJ_AUTO = MJGameMessage<MJMSG_AUTO, 60160019>;
using MSG_ZJKMJ_PUSHCARD_REQUEST = MJGameMessage<MJMSG_PUSHCARD_REQUEST, 60160051>;
using MSG_ZJKMJ_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, 60160053>;
}  // namespace trelon
