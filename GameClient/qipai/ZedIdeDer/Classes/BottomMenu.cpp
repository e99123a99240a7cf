/*
 * Shows the board's bottom buttons according to a bit mask and turns their presses into events,
 * and draws a centred banner with one line of text. The menu keeps a pointer for each button it
 * has made and places the visible ones anew at every call.
 */
#include "BottomMenu.h"

#include "MyDialog.h"
#include "ZHZCommon.h"

namespace ZedIdeDer {

namespace {

// Both tables are indexed by the SAVE to GIVEUP values, so their order must match the enum.
const char* const kFaces[BottomMenu::kCount] = {"button/save.png", "button/load.png", "button/ready.png",
                                                "button/draw.png", "button/giveup.png"};
const int kKinds[BottomMenu::kCount] = {BUTTON_BLUE, BUTTON_BLUE, BUTTON_YELLOW, BUTTON_BLUE, BUTTON_GRAY};

}  // namespace

// Mask 24 is 8 + 16, bits 3 and 4, which leaves draw and give up; mask 0 removes them all.
void BottomMenu::showButtons(int mask) {
  const Screen s = ZHZ_screen();
  std::vector<CButton*> shown;
  for (int i = 0; i < kCount; ++i) {
    if ((mask & (1 << i)) != 0) {
      if (m_buttons[i] == nullptr) {
        CButton* button = ui_createButton(kFaces[i], kKinds[i]);
        button->setAnchorPoint(engine::Point(0.5f, 0));
        button->setPositionY(40 * s.sy);
        // Relies on the event ids following the button order without gaps.
        const int event = EVENT_LAYOUT_SAVE + i;
        button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                               [event](CButton::BtEvent) { Events().DispatchEvent(event); });
        m_board->addChild(button);
        m_buttons[i] = button;
      }
      shown.push_back(m_buttons[i]);
    } else if (m_buttons[i] != nullptr) {
      m_buttons[i]->removeFromParentAndCleanup(true);
      m_buttons[i] = nullptr;
    }
  }
  // Also guards shown[0] below.
  if (shown.empty()) return;
  const float n = static_cast<float>(shown.size());
  const float w = shown[0]->getContentSize().width;
  // Leaves 3d at both edges and 2d between buttons, taking the first button's width for all. With
  // W 640 and three buttons of 100, d is 340 / 10 = 34 and the centres are 152, 320 and 488.
  const float d = (s.W - n * w) / (2 * (n + 2));
  float x = w / 2 + 3 * d;
  for (CButton* button : shown) {
    button->setPositionX(x);
    x += w + 2 * d;
  }
}

StatusTip* StatusTip::create() {
  StatusTip* tip = new StatusTip();
  if (tip->init()) {
    tip->autorelease();
    return tip;
  }
  delete tip;
  return nullptr;
}

bool StatusTip::init() {
  if (!engine::Node::init()) return false;
  const Screen s = ZHZ_screen();
  m_background = engine::Scale9Sprite::create(ZHZ_resPath("ui/status_bg.png"), engine::Rect(0, 0, 49, 45),
                                              engine::Rect(24, 22, 1, 1));
  if (m_background == nullptr) return false;
  m_background->setContentSize(engine::Size(467, 169));
  m_background->setPosition(s.cx, s.cy);
  addChild(m_background);
  return true;
}

void StatusTip::setText(const std::string& text) {
  // Each text gets a new label, so the old one has to go first or both would show.
  if (m_label != nullptr) m_label->removeFromParent();
  m_textValue = text;
  m_label = engine::LabelTTF::create(text, "arial", 30);
  m_label->setColor(engine::Color3B(255, 255, 255));
  const engine::Size size = m_background->getContentSize();
  m_label->setPosition(size.width / 2, size.height / 2);
  m_background->addChild(m_label);
}

}  // namespace ZedIdeDer
