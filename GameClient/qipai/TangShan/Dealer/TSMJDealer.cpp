/*
 * Builds the dealer's rules on the core's gang-score set and then plugs in the encoder for
 * Tangshan's own reconnect message.
 */
#include "TSMJDealer.h"

#include "TSMJRules.h"
#include "MJEncode.h"

namespace TSMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules =
      MJCore::GangScoreDealerRules<trelon::MSG_TSMJ_GAMESTART, trelon::MSG_TSMJ_GAMEEND>(Traits(), 1);
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_TSMJ_RECONNECT, true>;
  return rules;
}

}  // namespace TSMJ
