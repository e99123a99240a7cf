// What the small modal panels of a table share: the nine "common/tip/" images
// of the message box as their frame, and the rule that a touch ending outside
// the panel closes it. The panels are drawn at the window centre, scaled by
// the screen scale, on a full-window layer whose own coordinates are the
// window's.
#pragma once

#include "UI/Sprite9.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace panelkit {

// A nine-slice frame of the size from the message box's images (not added).
CSprite9* CreateTipFrame(const engine::Size& size);

// Whether the touch lies outside the rectangle of size x scale centred in the
// window, in the node's own coordinates.
bool IsOutsideCentredPanel(const engine::Node* node, const engine::Touch* touch, const engine::Size& size,
                           float scale);

}  // namespace panelkit
