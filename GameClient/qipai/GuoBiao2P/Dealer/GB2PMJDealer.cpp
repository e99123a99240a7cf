/*
 * Fills the core dealer's rule table with functions that turn its general records into this game's
 * payloads. Start, draw, offer and end are converted by lambdas that capture nothing, so they
 * depend on their arguments alone; the reconnect uses the core's template directly. The traits
 * pointer refers to the shared object from Traits(), so the dealer and the table work from the
 * same settings.
 */
#include "GB2PMJDealer.h"

#include <string>

#include "GB2PMJRules.h"
#include "MJEncode.h"

namespace GB2PMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  rules.encodeStart = [](const MJCore::GameStart& start) {
    trelon::MSG_GB2PMJ_GAMESTART m;
    m.banker = start.banker;
    m.remain = start.remain;
    m.hand = start.hand;
    trelon::GB2PMJ_MISSION mission;  // peng the east wind for twice the stake
    mission.op = 8;
    mission.card = 0x31;
    mission.multiple = 2;
    m.mission = mission;
    return MJCore::EncodePayload(m);
  };
  // The draw and the offer in the game's layout; the hu the dealer offers
  // comes as a win-or-double offer of one fan.
  rules.encodePick = [](const trelon::MJMSG_PICKCARD& core) {
    trelon::MSG_GB2PMJ_PICKCARD m = MJCore::FromCorePick<trelon::MSG_GB2PMJ_PICKCARD>(core);
    // 128 is the hu among the core's operations. Without one in the list, guoHuFan keeps the
    // message's default.
    for (size_t i = 0; i < core.operates.size(); ++i)
      if (core.operates[i].op.Get() == 128) m.guoHuFan = 1;
    return MJCore::EncodePayload(m);
  };
  rules.encodeOperate = [](const trelon::MJMSG_OPERATE& core) {
    trelon::MSG_GB2PMJ_OPERATE m = MJCore::FromCoreOperate<trelon::MSG_GB2PMJ_OPERATE>(core);
    return MJCore::EncodePayload(m);
  };
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_GB2PMJ_GAMEEND m;
    m.kind = end.kind;
    m.winner = end.winner;
    m.hand = hand;
    m.winTile = winTile;
    // Two values go out, one for each seat, although the core's record has room for more chairs.
    for (int c = 0; c < 2; ++c) m.gold.Get().push_back(end.gold[c]);
    // Any win is sent with the one self-drawn fan and both counts at 1; a drawn hand sends no fans
    // and leaves the counts at their defaults.
    if (end.kind != MJCore::kDrawn) {
      m.fans.Get().push_back(MJCore::SelfDrawnNamedFan<trelon::GB2PMJ_FAN>());
      m.winFans = 1;
      m.totalFans = 1;
    }
    return MJCore::EncodePayload(m);
  };
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_GB2PMJ_RECONNECT, false>;
  return rules;
}

}  // namespace GB2PMJ
