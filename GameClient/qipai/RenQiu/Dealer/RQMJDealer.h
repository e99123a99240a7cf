// The scripted hand's server side in Renqiu's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6014.
#pragma once

#include "MJHandDealer.h"

namespace RQMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace RQMJ
