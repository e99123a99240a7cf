// UIKIT_ASSERT_LOG writes the engine's assertion line (source file, function,
// line) and lets the caller carry on.
#pragma once

#include "engine/Log.h"

#define UIKIT_ASSERT_LOG() ::engine::log("%s function:%s line:%d", __FILE__, __func__, __LINE__)
