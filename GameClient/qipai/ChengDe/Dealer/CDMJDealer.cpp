#include "CDMJDealer.h"

#include "CDMJRules.h"
#include "MJEncode.h"

namespace CDMJ {

MJCore::DealerRules MakeDealerRules() {
  return MJCore::GangScoreDealerRules<trelon::MSG_CDMJ_GAMESTART, trelon::MSG_CDMJ_GAMEEND>(Traits(), 5);
}

}  // namespace CDMJ
