// Building blocks the knock-out sheets and pop-ups share: the dark framed sheet
// with its close button, the stage ladder and the window geometry.
#pragma once

#include <functional>
#include <string>

#include "component/KMatch/KMatchRecords.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Types.h"

class CButton;
class CSprite9;

namespace kmatch {

// Pictures of the in-table knock-out screens live here.
std::string TablePicture(const char* name);

// The window size (w x h) and its centre.
engine::Size WinSize();
engine::Point WinCenter();

// A label in "arial".
engine::LabelTTF* MakeLabel(const std::string& text, float size, const engine::Color3B& colour);

// The message box's nine-slice panel ("common/tip/...") of the given size.
CSprite9* CreateTipPanel(const engine::Size& size);

// The frame of the sign-up sheet and the table's rules panel, on a window-sized
// layer: black at opacity 127, the 835 x 465 nine-slice panel centred and the
// close button at (+400, +215) from the centre. Returns the close button.
CButton* BuildSheetFrame(engine::LayerColor* sheet, const std::function<void()>& onClose);

// Which qualifier counts the ladder shows: at most five boxes around the
// current round, the entry at round - highlightBack highlighted; -1 when none.
struct LadderEntries {
  std::vector<int32_t> counts;
  int highlighted = -1;
};
LadderEntries LadderFor(const KMATCH_STATE& state, int32_t skipBack, int32_t highlightBack);

// The ladder row, anchored at its centre and placed at (w/2, 200).
engine::Node* CreateStageLadder(const KMATCH_STATE& state, int32_t skipBack, int32_t highlightBack);

// The digits of value for a character atlas that holds only '0' to '9'; a
// negative value (hostile input) is logged and drawn as 0.
std::string AtlasDigits(int32_t value);

// A number drawn with a character atlas of 80 x 75 cells starting at '0'.
engine::LabelAtlas* MakeStageNumber(const char* atlas, int32_t value);

}  // namespace kmatch
