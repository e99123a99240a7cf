// The scripted hand's server side in Handan's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6017.
#pragma once

#include "MJHandDealer.h"

namespace HDMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace HDMJ
