// The scripted hand's server side in Shijiazhuang's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6012.
#pragma once

#include "MJHandDealer.h"

namespace SJZMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace SJZMJ
