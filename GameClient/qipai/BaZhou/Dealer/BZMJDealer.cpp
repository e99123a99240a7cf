/*
 * Builds the scripted dealer's rules from the core's one-winner template, then sets the reconnect
 * encoder to Bazhou's own message.
 */
#include "BZMJDealer.h"

#include "BZMJRules.h"
#include "MJEncode.h"

namespace BZMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules =
      MJCore::OneWinnerDealerRules<trelon::MSG_BZMJ_GAMESTART, trelon::MSG_BZMJ_GAMEEND, true, false>(
          Traits(), 0);
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_BZMJ_RECONNECT, true>;
  return rules;
}

}  // namespace BZMJ
