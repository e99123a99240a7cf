// Pieces of the climbing games' panels: the button rows of the local seat, the
// frame of the end panels with their four buttons, and their floating gold change.
//
// A button row stands at (w / 2, 230 s), scaled by s; each of its buttons (press
// style 2) is scaled by s again, stands at (dx s, 0) and acts on a click by calling
// the callback of its type, when one is set (a copy of it: the callback may remove
// the row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Layer.h"
#include "engine/Node.h"

class CButton;

namespace ClimbPanels {

void PlaceRow(engine::Layer* row);
// Null when the picture cannot be loaded.
CButton* RowButton(const char* image, float dx, const std::function<void()>& click);

// One button per picture at its place, added to the row; false when a picture is
// missing. A null picture leaves its type without a button.
bool AddButtons(engine::Layer* row, size_t n, const char* const* images, const float* places,
                CButton** buttons, std::function<void()>* callbacks);

// An end panel's frame: a black shade of opacity 127 over the window, modal at
// touch priority -1000, with its four buttons (share, back, change table, continue)
// one priority before it, each pressed with style 2, scaled by s and standing at
// (w / 2 + dx s, y s). False when the shade cannot be made.
struct EndButton {
  const char* image;
  float dx;
  std::function<void()> click;
};
bool InitEndPanel(engine::LayerColor* panel, const EndButton (&buttons)[4], float y);

// The pictures of a floating gold change: its sign ("+" for a change of at least 1,
// else "-") and the digit atlas of each (glyphs 23 x 31 from "0").
struct GoldItemLook {
  const char* plus;
  const char* minus;
  const char* winDigits;
  const char* loseDigits;
};

// A layer with cascading opacity: the sign at its origin and, 23 units to its right,
// the magnitude of the change; sized (sign width + digits width, 31), scaled by s.
// The caller sets the anchor and the place.
engine::Node* GoldItem(int32_t change, const GoldItemLook& look);

}  // namespace ClimbPanels
