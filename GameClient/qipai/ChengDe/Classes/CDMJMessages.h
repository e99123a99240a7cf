// Chengde's message names: its own catalogue (game start, game end,
// reconnect) and the mahjong core's shared messages under Chengde's opcodes.
#pragma once

#include "MJMessages.h"
#include "ChengDe/cdmj_messages.h"

namespace trelon {

using MSG_CDMJ_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, 60180011>;
using MSG_CDMJ_PICKCARD = MJGameMessage<MJMSG_PICKCARD, 60180012>;
using MSG_CDMJ_OPERATE = MJGameMessage<MJMSG_OPERATE, 60180013>;
using MSG_CDMJ_OPERATE_NOTIFY = MJGameMessage<MJMSG_OPERATE_NOTIFY, 60180014>;
using MSG_CDMJ_AUTO = MJGameMessage<MJMSG_AUTO, 60180017>;
using MSG_CDMJ_XIAO = MJGameMessage<MJMSG_XIAO, 60180018>;
using MSG_CDMJ_PUSHCARD_REQUEST = MJGameMessage<MJMSG_DECLARE_PUSHCARD_REQUEST, 60180050>;
using MSG_CDMJ_OPERATE_REQUEST = MJGameMessage<MJMSG_OPERATE_REQUEST, 60180051>;
using MSG_CDMJ_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, 60180052>;
using MSG_CDMJ_HU_REQUEST = MJGameMessage<MJMSG_HU_REQUEST, 60180053>;

}  // namespace trelon
