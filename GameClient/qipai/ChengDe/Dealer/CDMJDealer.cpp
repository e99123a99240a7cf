/*
 * Builds the scripted dealer's rules from Chengde's traits and message types, then sets the
 * encoder for its own reconnect message.
 */
#include "CDMJDealer.h"

#include "CDMJRules.h"
#include "MJEncode.h"

namespace CDMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules =
      MJCore::GangScoreDealerRules<trelon::MSG_CDMJ_GAMESTART, trelon::MSG_CDMJ_GAMEEND>(Traits(), 5);
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_CDMJ_RECONNECT, true>;
  return rules;
}

}  // namespace CDMJ
