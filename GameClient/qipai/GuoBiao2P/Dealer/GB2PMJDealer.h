// The scripted hand's server side in the game's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6001.
#pragma once

#include "MJHandDealer.h"

namespace GB2PMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace GB2PMJ
