// The two-player game's message names: its own catalogue (game start, draw
// and offer with the win-or-double offer, game end, reconnect, flowers, the
// double, mission, shown hands, the discard with its ting flag) and the
// mahjong core's shared messages under its opcodes.
#pragma once

#include "GuoBiao2P/gb2pmj_messages.h"
#include "MJMessages.h"

namespace trelon {

using MSG_GB2PMJ_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, 60010011>;
using MSG_GB2PMJ_OPERATE_NOTIFY = MJGameMessage<MJMSG_OPERATE_NOTIFY, 60010014>;
using MSG_GB2PMJ_AUTO = MJGameMessage<MJMSG_AUTO, 60010017>;
using MSG_GB2PMJ_OPERATE_REQUEST = MJGameMessage<MJMSG_OPERATE_REQUEST, 60010051>;
using MSG_GB2PMJ_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, 60010052>;
using MSG_GB2PMJ_HU_REQUEST = MJGameMessage<MJMSG_HU_REQUEST, 60010053>;

}  // namespace trelon
