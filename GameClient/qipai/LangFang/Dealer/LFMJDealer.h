// The scripted hand's server side in Langfang's own messages (the rules of the
// core's MJHandDealer), for the tests and the desktop host's --play 6007.
#pragma once

#include "MJHandDealer.h"

namespace LFMJ {

MJCore::DealerRules MakeDealerRules();

}  // namespace LFMJ
