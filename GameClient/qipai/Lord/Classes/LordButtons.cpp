#include "LordButtons.h"

#include "UI/Button.h"
#include "UI/UiScale.h"

namespace {

void PlaceRow(engine::Layer* row) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = uikit::ScreenScale();
  row->setPosition(win.width / 2, 230 * s);
  row->setScale(s);
}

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

// Adds one button per picture, at its place; each calls the callback of its type.
template <size_t N>
bool AddButtons(engine::Layer* row, const char* const (&images)[N], const float (&places)[N],
                CButton* (&buttons)[N], std::function<void()> (&callbacks)[N]) {
  for (size_t type = 0; type < N; ++type) {
    std::function<void()>* callback = &callbacks[type];
    buttons[type] = RowButton(images[type], places[type], [callback] {
      // A copy: the callback may remove this row.
      const std::function<void()> call = *callback;
      if (call) call();
    });
    if (buttons[type] == nullptr) return false;
    row->addChild(buttons[type]);
  }
  return true;
}

}  // namespace

CLordCallBtn* CLordCallBtn::Create(int phase) {
  return engine::createWith<CLordCallBtn>(&CLordCallBtn::initWithPhase, phase);
}

bool CLordCallBtn::initWithPhase(int phase) {
  if (!engine::Layer::init()) return false;
  m_phase = phase;
  PlaceRow(this);
  const bool calling = phase == 1;
  const char* const images[2] = {calling ? "game/Lord/btn/call_lord.png" : "game/Lord/btn/grab_lord.png",
                                 calling ? "game/Lord/btn/call_pass.png" : "game/Lord/btn/grab_pass.png"};
  const float places[2] = {150, -150};
  return AddButtons(this, images, places, m_buttons, m_callbacks);
}

void CLordCallBtn::SetCallBack(BTN_TYPE type, const Callback& callback) { m_callbacks[type] = callback; }

CLordPushBtn* CLordPushBtn::Create() {
  CLordPushBtn* created = new CLordPushBtn();
  if (created->init()) {
    created->autorelease();
    return created;
  }
  delete created;
  return nullptr;
}

bool CLordPushBtn::init() {
  if (!engine::Layer::init()) return false;
  PlaceRow(this);
  const char* const images[3] = {"game/Lord/btn/lord_pass_btn.png", "game/Lord/btn/lord_tip_btn.png",
                                 "game/Lord/btn/lord_push_btn.png"};
  const float places[3] = {-200, 0, 200};
  return AddButtons(this, images, places, m_buttons, m_callbacks);
}

void CLordPushBtn::SetCallBack(BTN_TYPE type, const Callback& callback) { m_callbacks[type] = callback; }

void CLordPushBtn::SetBtnEnabled(int type, bool enabled) {
  if (type < 0 || type > 2) return;
  m_buttons[type]->setEnabled(enabled);
}
