// Screen scale of the widgets that size themselves by it (message box, toast,
// waiting layer). It belongs to engine services; until they plug their own
// provider in, the scale is computed the same way from the window: the shorter
// side divided by 768.
#pragma once

#include <functional>

namespace uikit {

using ScreenScaleProvider = std::function<float()>;

// Installs the provider; an empty one restores the window-derived default.
void SetScreenScaleProvider(ScreenScaleProvider provider);
float ScreenScale();

}  // namespace uikit
