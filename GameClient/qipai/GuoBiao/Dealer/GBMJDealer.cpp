/*
 * Fills the dealer's rule table, whose encoders turn core records into this game's wire messages.
 * Start and reconnect use core templates directly, while draw and game end need small lambdas. It
 * shares its traits with the client.
 */
#include "GBMJDealer.h"

#include <string>

#include "GBMJRules.h"
#include "MJEncode.h"

namespace GBMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  rules.encodeStart = MJCore::EncodeGameStart<trelon::MSG_GBMJ_GAMESTART, false>;  // the east wind
  rules.encodePick = [](const trelon::MJMSG_PICKCARD& pick) {
    trelon::MSG_GBMJ_PICKCARD m = MJCore::FromCorePick<trelon::MSG_GBMJ_PICKCARD>(pick);
    return MJCore::EncodePayload(m);
  };
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_GBMJ_GAMEEND m;
    MJCore::FillGameEnd(m, end, winTile, hand);
    m.discarder = end.discarder;
    MJCore::FillRows<false>(m, end);
    // A drawn hand carries no fan; any other end gets one self-drawn fan.
    if (end.kind != MJCore::kDrawn) {
      m.fans.Get().push_back(MJCore::SelfDrawnNamedFan<trelon::GBMJ_FAN>());
    }
    return MJCore::EncodePayload(m);
  };
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_GBMJ_RECONNECT, false>;
  return rules;
}

}  // namespace GBMJ
