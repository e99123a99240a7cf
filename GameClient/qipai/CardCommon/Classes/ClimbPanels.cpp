/*
 * Builds the button rows, end panel frame and gold change shown over a card table. A row is placed
 * with PlaceRow and filled by AddButtons, whose buttons look up their callback at click time,
 * while the end panel's buttons carry their own copies. Sizes and distances are multiplied by the
 * screen scale, and nodes are handed to a parent or returned for the caller to add.
 */
#include "ClimbPanels.h"

#include <cstdio>
#include <cstdlib>

#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace ClimbPanels {

void PlaceRow(engine::Layer* row) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  row->setPosition(win.width / 2, 230 * s);
  row->setScale(s);
}

// The offset is scaled here and again by a row set up with PlaceRow: at scale 2, a dx of 100
// becomes 200 in the row and 400 on the screen.
CButton* RowButton(const char* image, float dx, const std::function<void()>& click) {
  CButton* button = CButton::createOrNull(image);
  if (button == nullptr) return nullptr;
  const float s = uikit::ScreenScale();
  button->m_nPressStyle = 2;
  button->setScale(s);
  button->setPosition(dx * s, 0);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
  return button;
}

// The buttons keep addresses into callbacks, so that array must outlive them; its entries may be
// set or changed later. On failure the buttons already made stay in the row.
bool AddButtons(engine::Layer* row, size_t n, const char* const* images, const float* places,
                CButton** buttons, std::function<void()>* callbacks) {
  for (size_t type = 0; type < n; ++type) {
    if (images[type] == nullptr) continue;
    std::function<void()>* callback = &callbacks[type];
    buttons[type] = RowButton(images[type], places[type], [callback] {
      const std::function<void()> call = *callback;
      if (call) call();
    });
    if (buttons[type] == nullptr) return false;
    row->addChild(buttons[type]);
  }
  return true;
}

bool InitEndPanel(engine::LayerColor* panel, const EndButton (&buttons)[4], float y) {
  // Touches reach the panel before the table; its buttons before the panel.
  constexpr int kPanelPriority = -1000;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (!panel->initWithColor(engine::Color4B(0, 0, 0, 127), win.width, win.height)) return false;
  const float s = uikit::ScreenScale();
  for (const EndButton& item : buttons) {
    CButton* button = CButton::create(item.image);
    button->m_nPressStyle = 2;
    button->setScale(s);
    button->setPosition(win.width / 2 + item.dx * s, y * s);
    // Priority -1001 is asked before the panel's own -1000.
    button->setPriority(kPanelPriority - 1);
    const std::function<void()> click = item.click;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
    panel->addChild(button);
  }
  panel->setTouchMode(engine::TouchMode::OneByOne);
  panel->setTouchPriority(kPanelPriority);
  panel->setTouchEnabled(true);
  return true;
}

engine::Node* GoldItem(int32_t change, const GoldItemLook& look) {
  // A change of 0 is no gain: it shows the minus sign, "0" and the losing digits. A change of -5
  // shows minus and "5".
  const bool gain = change >= 1;
  engine::Layer* item = engine::Layer::create();
  item->setCascadeOpacityEnabled(true);
  engine::Sprite* sign = engine::Sprite::create(gain ? look.plus : look.minus);
  float signWidth = 0;
  if (sign != nullptr) {
    sign->setAnchorPoint(engine::Point(0, 0));
    sign->setPosition(0, 0);
    item->addChild(sign);
    signWidth = sign->getContentSize().width;
  }
  // The magnitude of any 32-bit change, the most negative one included.
  char text[24];
  // Widening comes before taking the magnitude, because 2147483648 does not fit in 32 bits.
  std::snprintf(text, sizeof text, "%lld", std::llabs(static_cast<long long>(change)));
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(text, gain ? look.winDigits : look.loseDigits, 23, 31, '0');
  float digitsWidth = 0;
  if (digits != nullptr) {
    digits->setOpacityModifyRGB(false);
    digits->setAnchorPoint(engine::Point(0, 0));
    digits->setPosition(23, 0);
    item->addChild(digits);
    digitsWidth = digits->getContentSize().width;
  }
  // Makes the anchor the caller sets count when the item is placed.
  item->ignoreAnchorPointForPosition(false);
  item->setContentSize(engine::Size(signWidth + digitsWidth, 31));
  item->setScale(uikit::ScreenScale());
  return item;
}

}  // namespace ClimbPanels
