// The scripted hand's server side in Bazhou's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6011.
#pragma once

#include "MJHandDealer.h"

namespace BZMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace BZMJ
