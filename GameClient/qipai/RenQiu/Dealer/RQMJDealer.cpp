#include "RQMJDealer.h"

#include <string>

#include "RQMJRules.h"
#include "MJEncode.h"

namespace RQMJ {

MJCore::DealerRules MakeDealerRules() {
  // A self-drawn win shows twelve XianMeng tiles, the first of them a meng.
  const auto xianMeng = [](trelon::MSG_RQMJ_GAMEEND& m, const MJCore::GameEnd& end) {
    if (end.kind != MJCore::kSelfDrawn) return;
    m.xianMeng = std::string("\x01\x11\x21\x31\x02\x12\x22\x32\x03\x13\x23\x33", 12);
    m.meng.Get().push_back(0);
  };
  MJCore::DealerRules rules =
      MJCore::OneWinnerDealerRules<trelon::MSG_RQMJ_GAMESTART, trelon::MSG_RQMJ_GAMEEND, true, true>(
          Traits(), 0, xianMeng);
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_RQMJ_RECONNECT, true>;
  return rules;
}

}  // namespace RQMJ
