/*
 * Makes the shared frame of a centred panel and tests whether a touch fell outside one.
 */
#include "component/panelkit/CentredPanel.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace panelkit {

namespace {

// Listed row by row from the top left; CreateTipFrame copies them index by index, so the order
// here decides which image fills which slice.
const char* const kTipImages[9] = {
    "common/tip/topLeft.png",    "common/tip/topMid.png",    "common/tip/topRight.png",
    "common/tip/midLeft.png",    "common/tip/mid.png",       "common/tip/midRight.png",
    "common/tip/bottomLeft.png", "common/tip/bottomMid.png", "common/tip/bottomRight.png",
};

}  // namespace

CSprite9* CreateTipFrame(const engine::Size& size) {
  SPRITE9_INFO info;
  info.size = size;
  for (int i = 0; i < 9; ++i) info.images[i] = kTipImages[i];
  return CSprite9::create(info);
}

bool IsOutsideCentredPanel(const engine::Node* node, const engine::Touch* touch, const engine::Size& size,
                           float scale) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float w = size.width * scale;
  const float h = size.height * scale;
  // A 400 by 300 panel at scale 0.5 in an 800 by 600 window spans 300 to 500 across and 225 to 375
  // upwards.
  const engine::Rect panel((win.width - w) / 2, (win.height - h) / 2, w, h);
  return !panel.containsPoint(node->convertTouchToNodeSpace(touch));
}

}  // namespace panelkit
