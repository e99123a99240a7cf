// The generated message catalogue (namespace trelon) as the services use it.
#pragma once

#include "protocol/trelon_messages.h"
