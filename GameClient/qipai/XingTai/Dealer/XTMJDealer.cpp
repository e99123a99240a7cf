#include "XTMJDealer.h"

#include "XTMJRules.h"
#include "MJEncode.h"

namespace XTMJ {

MJCore::DealerRules MakeDealerRules() {
  return MJCore::OneWinnerDealerRules<trelon::MSG_XTMJ_GAMESTART, trelon::MSG_XTMJ_GAMEEND, false, true>(
      Traits(), 0);
}

}  // namespace XTMJ
