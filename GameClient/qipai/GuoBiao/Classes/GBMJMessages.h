// The four-player game's message names: its own catalogue (game start, draw,
// game end, reconnect, flowers) and the mahjong core's shared messages under
// its opcodes.
#pragma once

#include "GuoBiao/gbmj_messages.h"
#include "MJMessages.h"

namespace trelon {

using MSG_GBMJ_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, 60300011>;
using MSG_GBMJ_OPERATE = MJGameMessage<MJMSG_OPERATE, 60300013>;
using MSG_GBMJ_OPERATE_NOTIFY = MJGameMessage<MJMSG_OPERATE_NOTIFY, 60300014>;
using MSG_GBMJ_AUTO = MJGameMessage<MJMSG_AUTO, 60300017>;
using MSG_GBMJ_PUSHCARD_REQUEST = MJGameMessage<MJMSG_PUSHCARD_REQUEST, 60300050>;
using MSG_GBMJ_OPERATE_REQUEST = MJGameMessage<MJMSG_OPERATE_REQUEST, 60300051>;
using MSG_GBMJ_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, 60300052>;
using MSG_GBMJ_HU_REQUEST = MJGameMessage<MJMSG_HU_REQUEST, 60300053>;

}  // namespace trelon
