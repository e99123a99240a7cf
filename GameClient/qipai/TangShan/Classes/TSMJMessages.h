// Tangshan's message names: its own catalogue (game start, game end,
// reconnect) and the mahjong core's shared messages under Tangshan's opcodes.
#pragma once

#include "MJMessages.h"
#include "TangShan/tsmj_messages.h"

namespace trelon {

using MSG_TSMJ_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, 60150011>;
using MSG_TSMJ_PICKCARD = MJGameMessage<MJMSG_PICKCARD, 60150012>;
using MSG_TSMJ_OPERATE = MJGameMessage<MJMSG_OPERATE, 60150013>;
using MSG_TSMJ_OPERATE_NOTIFY = MJGameMessage<MJMSG_OPERATE_NOTIFY, 60150014>;
using MSG_TSMJ_AUTO = MJGameMessage<MJMSG_AUTO, 60150017>;
using MSG_TSMJ_XIAO = MJGameMessage<MJMSG_XIAO, 60150018>;
using MSG_TSMJ_PUSHCARD_REQUEST = MJGameMessage<MJMSG_DECLARE_PUSHCARD_REQUEST, 60150050>;
using MSG_TSMJ_OPERATE_REQUEST = MJGameMessage<MJMSG_OPERATE_REQUEST, 60150051>;
using MSG_TSMJ_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, 60150052>;
using MSG_TSMJ_HU_REQUEST = MJGameMessage<MJMSG_HU_REQUEST, 60150053>;

}  // namespace trelon
