/*
 * Builds the scripted dealer's rules from the core's one-winner set, then sets the encoder for
 * Xingtai's own reconnect message.
 */
#include "XTMJDealer.h"

#include "XTMJRules.h"
#include "MJEncode.h"

namespace XTMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules =
      MJCore::OneWinnerDealerRules<trelon::MSG_XTMJ_GAMESTART, trelon::MSG_XTMJ_GAMEEND, false, true>(
          Traits(), 0);
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_XTMJ_RECONNECT, false>;
  return rules;
}

}  // namespace XTMJ
