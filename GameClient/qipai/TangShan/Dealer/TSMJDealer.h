// The scripted hand's server side in Tangshan's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6015.
#pragma once

#include "MJHandDealer.h"

namespace TSMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace TSMJ
