#include "TSMJDealer.h"

#include "TSMJRules.h"
#include "MJEncode.h"

namespace TSMJ {

MJCore::DealerRules MakeDealerRules() {
  return MJCore::GangScoreDealerRules<trelon::MSG_TSMJ_GAMESTART, trelon::MSG_TSMJ_GAMEEND>(Traits(), 1);
}

}  // namespace TSMJ
