// Bazhou's message names: its own catalogue (game start, game end, reconnect)
// and the mahjong core's shared messages under Bazhou's opcodes.
#pragma once

#include "BaZhou/bzmj_messages.h"
#include "MJMessages.h"

namespace trelon {

using MSG_BZMJ_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, 60110011>;
using MSG_BZMJ_PICKCARD = MJGameMessage<MJMSG_PICKCARD, 60110012>;
using MSG_BZMJ_OPERATE = MJGameMessage<MJMSG_OPERATE, 60110013>;
using MSG_BZMJ_OPERATE_NOTIFY = MJGameMessage<MJMSG_OPERATE_NOTIFY, 60110014>;
using MSG_BZMJ_AUTO = MJGameMessage<MJMSG_AUTO, 60110017>;
using MSG_BZMJ_PUSHCARD_REQUEST = MJGameMessage<MJMSG_PUSHCARD_REQUEST, 60110050>;
using MSG_BZMJ_OPERATE_REQUEST = MJGameMessage<MJMSG_OPERATE_REQUEST, 60110051>;
using MSG_BZMJ_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, 60110052>;
using MSG_BZMJ_HU_REQUEST = MJGameMessage<MJMSG_HU_REQUEST, 60110053>;

}  // namespace trelon
