// The scripted hand's server side in Xingtai's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6020.
#pragma once

#include "MJHandDealer.h"

namespace XTMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace XTMJ
