/*
 * Builds the scripted dealer's rules from the core's one-winner template with Langfang's message
 * types. A callback gives each of the four chairs a false XiaGa flag, and the reconnect encoder is
 * set afterwards.
 */
#include "LFMJDealer.h"

#include "LFMJRules.h"
#include "MJEncode.h"

namespace LFMJ {

MJCore::DealerRules MakeDealerRules() {
  // No chair took XiaGa.
  const auto noXiaGa = [](trelon::MSG_LFMJ_GAMEEND& m, const MJCore::GameEnd&) {
    for (int c = 0; c < 4; ++c) m.xiaGa.Get().push_back(false);
  };
  MJCore::DealerRules rules =
      MJCore::OneWinnerDealerRules<trelon::MSG_LFMJ_GAMESTART, trelon::MSG_LFMJ_GAMEEND, true, false>(
          Traits(), 0, noXiaGa);
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_LFMJ_RECONNECT, true>;
  return rules;
}

}  // namespace LFMJ
