/*
 * Builds the local seat's two button rows through the shared ClimbPanels helpers, which place the
 * row and fill m_buttons. Create returns a finished row or null, and the owner then attaches its
 * actions with SetCallBack, so the callback slots are still empty while the buttons are made.
 */
#include "LordButtons.h"

#include "ClimbPanels.h"
#include "UI/Button.h"

using ClimbPanels::PlaceRow;

CLordCallBtn* CLordCallBtn::Create(int phase) {
  return engine::createWith<CLordCallBtn>(&CLordCallBtn::initWithPhase, phase);
}

bool CLordCallBtn::initWithPhase(int phase) {
  if (!engine::Layer::init()) return false;
  m_phase = phase;
  PlaceRow(this);
  const bool calling = phase == 1;
  // The order of pictures and places must match BTN_TYPE, as the same index later picks the button
  // and its callback: 0 stands at 150, 1 at -150.
  const char* const images[2] = {calling ? "game/Lord/btn/call_lord.png" : "game/Lord/btn/grab_lord.png",
                                 calling ? "game/Lord/btn/call_pass.png" : "game/Lord/btn/grab_pass.png"};
  const float places[2] = {150, -150};
  return ClimbPanels::AddButtons(this, 2, images, places, m_buttons, m_callbacks);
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
  return ClimbPanels::AddButtons(this, 3, images, places, m_buttons, m_callbacks);
}

void CLordPushBtn::SetCallBack(BTN_TYPE type, const Callback& callback) { m_callbacks[type] = callback; }

void CLordPushBtn::SetBtnEnabled(int type, bool enabled) {
  // The type is a plain int here, so it is checked before it indexes the three buttons.
  if (type < 0 || type > 2) return;
  m_buttons[type]->setEnabled(enabled);
}
