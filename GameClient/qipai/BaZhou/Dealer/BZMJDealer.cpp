#include "BZMJDealer.h"

#include "BZMJRules.h"
#include "MJEncode.h"

namespace BZMJ {

MJCore::DealerRules MakeDealerRules() {
  return MJCore::OneWinnerDealerRules<trelon::MSG_BZMJ_GAMESTART, trelon::MSG_BZMJ_GAMEEND, true, false>(
      Traits(), 0);
}

}  // namespace BZMJ
