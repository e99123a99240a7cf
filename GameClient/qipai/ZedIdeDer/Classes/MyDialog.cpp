/*
 * Builds the table's dialogs and keeps at most one registered dialog per id. onEnter and onExit
 * maintain the shared map _dialogs, through which removeByMask closes dialogs. MyDialog is a panel
 * with a text and a row of buttons: both are set before it is added to a scene, because the row is
 * laid out on entering. A click closes the dialog first and then raises the button's tag as an
 * event.
 */
#include "MyDialog.h"

#include "ZHZCommon.h"

namespace ZedIdeDer {

namespace {

const char* const kButtonImages[] = {"ui/bt_orange.png", "ui/bt_green.png", "ui/bt_blue.png",
                                     "ui/bt_yellow.png", "ui/bt_gray.png"};

}  // namespace

CButton* ui_createButton(const std::string& face, int kind) {
  const std::string background =
      kind >= 1 && kind <= 5 ? ZHZ_resPath(kButtonImages[kind - 1]) : std::string();
  CButton* button = CButton::create(background.empty() ? nullptr : background.c_str());
  button->m_nPressStyle = 2;
  if (engine::Sprite* faceSprite = engine::Sprite::create(ZHZ_resPath(face.c_str()))) {
    const engine::Size& size = button->getContentSize();
    faceSprite->setPosition(size.width / 2, size.height / 2);
    button->addChild(faceSprite);
  }
  return button;
}

// ---- MyDialogBase ----

std::map<int, MyDialogBase*> MyDialogBase::_dialogs;

void MyDialogBase::onEnter() {
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  ClickOutsideToCloseT<KeyBackLayerT<engine::LayerColor>>::onEnter();
  // Ids act as bits: an open dialog sharing a bit with this id or the excluded mask is closed.
  // This dialog is registered afterwards, so it cannot close itself, and an older one with the
  // same id is gone first.
  removeByMask(getId() | getExcludedMask());
  _dialogs[getId()] = this;
}

void MyDialogBase::onExit() {
  auto it = _dialogs.find(getId());
  // A newer dialog of the same id may own the entry, and then it must stay.
  if (it != _dialogs.end() && it->second == this) _dialogs.erase(it);
  ClickOutsideToCloseT<KeyBackLayerT<engine::LayerColor>>::onExit();
}

void MyDialogBase::removeByMask(int mask) {
  // Works on a copy, because a removal runs onExit, which erases from _dialogs while the walk goes
  // on.
  const std::map<int, MyDialogBase*> open = _dialogs;
  for (const auto& entry : open) {
    if ((entry.first & mask) == 0) continue;
    // An earlier removal in this walk may have closed it already.
    auto it = _dialogs.find(entry.first);
    if (it == _dialogs.end() || it->second != entry.second) continue;
    entry.second->removeFromParentAndCleanup(true);
  }
}

MyDialogBase* MyDialogBase::find(int id) {
  auto it = _dialogs.find(id);
  return it == _dialogs.end() ? nullptr : it->second;
}

// ---- MyDialog ----

MyDialog* MyDialog::create() {
  MyDialog* dialog = new MyDialog();
  if (dialog->init()) {
    dialog->autorelease();
    return dialog;
  }
  delete dialog;
  return nullptr;
}

bool MyDialog::init() {
  const Screen s = ZHZ_screen();
  if (!initWithColor(engine::Color4B(0, 0, 0, 180), s.W, s.H)) return false;
  m_panel = engine::Sprite::create(ZHZ_resPath("ui/panel.png"));
  if (m_panel == nullptr) return false;
  m_panel->setPosition(s.cx, s.cy + 51 * s.sy);
  addChild(m_panel);
  return true;
}

void MyDialog::setText(const std::string& text, float size, const engine::Color3B& colour) {
  if (m_text != nullptr) m_text->removeFromParent();
  m_textValue = text;
  m_text = engine::LabelTTF::create(text, "arial", size);
  m_text->setColor(colour);
  m_text->setPosition(m_panel->getContentSize().width / 2, 260);
  m_panel->addChild(m_text);
}

CButton* MyDialog::addButton(const std::string& face, int kind, int id) {
  CButton* button = ui_createButton(face, kind);
  button->setTag(id);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [this, button](CButton::BtEvent) { onClickButton(button); });
  m_panel->addChild(button);
  m_buttons.push_back(button);
  return button;
}

void MyDialog::onClickButton(CButton* button) {
  const int id = button->getTag();
  // Keep this alive through the event: a listener may open the next dialog.
  engine::RefPtr<MyDialog> self(this);
  removeFromParentAndCleanup(true);
  // A tag of 0 makes a button that just closes the dialog.
  if (id != 0) Events().DispatchEvent(id);
}

void MyDialog::onEnter() {
  MyDialogBase::onEnter();
  if (m_buttons.empty()) return;
  const float panelWidth = m_panel->getContentSize().width;
  const size_t n = m_buttons.size();
  // A single button is centred, which also keeps n - 1 from dividing by zero below.
  if (n == 1) {
    m_buttons[0]->setPosition(panelWidth / 2, 64);
    return;
  }
  const float w = m_buttons[0]->getContentSize().width;
  // Leaves 62 units free at both sides and takes all buttons to be as wide as the first. With a
  // panel of 600, w = 180 and three buttons the step is (600 - 124 - 180) / 2 = 148, giving x =
  // 152, 300 and 448.
  const float step = (panelWidth - 124 - w) / static_cast<float>(n - 1);
  for (size_t i = 0; i < n; ++i) m_buttons[i]->setPosition(62 + w / 2 + step * static_cast<float>(i), 64);
}

}  // namespace ZedIdeDer
