// The scripted hand's server side in Chengde's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6018.
#pragma once

#include "MJHandDealer.h"

namespace CDMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace CDMJ
