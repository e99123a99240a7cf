/*
 * Builds the table's three button rows (declare or pass, the kick answers, and pass, hint or play)
 * and passes their presses on. Each row hands ClimbPanels::AddButtons parallel arrays of images,
 * places and click handlers, and gets its buttons in m_buttons under the same indexes. A press
 * runs the row's On... method, which looks up the callback set by SetCallBack and calls it with
 * the row itself; with none set, the press does nothing.
 */
#include "TsdcButtons.h"

#include "ClimbPanels.h"
#include "UI/Button.h"

namespace TSDC {

namespace {

// A stage outside 1..5 has no image, which makes initWithStage fail rather than show a row without
// its declare button.
const char* DeclareImage(int stage) {
  switch (stage) {
    case 1:
      return "game/tsdc/btn/mengxuan_0.png";
    case 2:
      return "game/tsdc/btn/mengchuai_0.png";
    case 3:
      return "game/tsdc/btn/pingxuan_0.png";
    case 4:
      return "game/tsdc/btn/jiuchu_0.png";
    case 5:
      return "game/tsdc/btn/chengchu_0.png";
    default:
      return nullptr;
  }
}

// Calls a row's callback with the row; a copy, since the callback may remove it.
template <class Row>
void Call(const std::function<void(Row*)>& callback, Row* row) {
  const std::function<void(Row*)> call = callback;
  if (call) call(row);
}

}  // namespace

// ---- declaring ----

CTsdcCallBtn* CTsdcCallBtn::Create(int stage, bool enabled) {
  return engine::createWith<CTsdcCallBtn>(&CTsdcCallBtn::initWithStage, stage, enabled);
}

bool CTsdcCallBtn::initWithStage(int stage, bool enabled) {
  if (!engine::Layer::init()) return false;
  const char* declare = DeclareImage(stage);
  if (declare == nullptr) return false;
  m_stage = static_cast<uint8_t>(stage);
  m_enabled = enabled;
  // The stage doubles as the node's tag, so the row can also be found or told apart by it.
  setTag(stage);
  ClimbPanels::PlaceRow(this);
  m_clicks[BTN_CALL] = [this] { OnCall(); };
  m_clicks[BTN_PASS] = [this] { OnCancel(); };
  const char* const images[2] = {declare, "game/tsdc/btn/call_pass.png"};
  const float places[2] = {150, -150};
  if (!ClimbPanels::AddButtons(this, 2, images, places, m_buttons, m_clicks)) return false;
  // Has to follow AddButtons, which fills m_buttons. Only the declare button can start disabled;
  // passing stays possible.
  m_buttons[BTN_CALL]->setEnabled(enabled);
  return true;
}

void CTsdcCallBtn::SetCallBack(BTN_TYPE type, const Callback& callback) { m_callbacks[type] = callback; }
void CTsdcCallBtn::OnCall() { Call(m_callbacks[BTN_CALL], this); }
void CTsdcCallBtn::OnCancel() { Call(m_callbacks[BTN_PASS], this); }

// ---- kick answers ----

CTsdcChuaiBtn* CTsdcChuaiBtn::Create(int stage, bool flag, int count) {
  return engine::createWith<CTsdcChuaiBtn>(&CTsdcChuaiBtn::initWithStage, stage, flag, count);
}

bool CTsdcChuaiBtn::initWithStage(int stage, bool flag, int count) {
  if (!engine::Layer::init()) return false;
  m_stage = static_cast<uint8_t>(stage);
  m_flag = flag;
  // Any count other than 2 is taken as 3.
  m_count = count == 2 ? 2 : 3;
  setTag(stage);
  ClimbPanels::PlaceRow(this);
  m_clicks[BTN_PING] = [this] { OnPingClick(); };
  m_clicks[BTN_CHUAI] = [this] { OnChuaiClick(); };
  m_clicks[BTN_TOU] = [this] { OnTouClick(); };
  // Stage 8 turns the first button into a pass, and stage 7 changes the middle one's picture. With
  // a count of 2 the middle image is null, which leaves that place empty while the outer buttons
  // keep indexes 0 and 2.
  const char* const images[3] = {
      stage == 8 ? "game/tsdc/btn/call_pass.png" : "game/tsdc/btn/pingda_0.png",
      m_count == 2 ? nullptr : (stage == 7 ? "game/tsdc/btn/genchuai.png" : "game/tsdc/btn/pingchuai.png"),
      "game/tsdc/btn/touxiang.png"};
  const float three[3] = {-200, 0, 200};
  // The middle place is not used here; it only keeps the indexes in line with the images.
  const float two[3] = {-150, 0, 150};
  return ClimbPanels::AddButtons(this, 3, images, m_count == 2 ? two : three, m_buttons, m_clicks);
}

void CTsdcChuaiBtn::SetCallBack(BTN_TYPE type, const Callback& callback) { m_callbacks[type] = callback; }

void CTsdcChuaiBtn::SetBtnEnabled(int type, bool enabled) {
  // The null check covers the middle button, absent in a two-button row.
  if (type < 0 || type > 2 || m_buttons[type] == nullptr) return;
  m_buttons[type]->setEnabled(enabled);
}

void CTsdcChuaiBtn::Raise(BTN_TYPE type) { Call(m_callbacks[type], this); }
void CTsdcChuaiBtn::OnPingClick() { Raise(BTN_PING); }
void CTsdcChuaiBtn::OnChuaiClick() { Raise(BTN_CHUAI); }
void CTsdcChuaiBtn::OnTouClick() { Raise(BTN_TOU); }

// ---- playing ----

CTsdcPushBtn* CTsdcPushBtn::Create() {
  // The row is handed to the autorelease pool only once init has succeeded; a failed one is
  // deleted directly. The caller gets a row it does not own and must add it to a parent or retain
  // it to keep it.
  CTsdcPushBtn* created = new CTsdcPushBtn();
  if (created->init()) {
    created->autorelease();
    return created;
  }
  delete created;
  return nullptr;
}

bool CTsdcPushBtn::init() {
  if (!engine::Layer::init()) return false;
  ClimbPanels::PlaceRow(this);
  m_clicks[BTN_PASS] = [this] { OnPassClick(); };
  m_clicks[BTN_TIP] = [this] { OnTipClick(); };
  m_clicks[BTN_PUSH] = [this] { OnPushClick(); };
  const char* const images[3] = {"game/tsdc/btn/lord_pass_btn.png", "game/tsdc/btn/lord_tip_btn.png",
                                 "game/tsdc/btn/lord_push_btn.png"};
  const float places[3] = {-200, 0, 200};
  return ClimbPanels::AddButtons(this, 3, images, places, m_buttons, m_clicks);
}

void CTsdcPushBtn::SetCallBack(BTN_TYPE type, const Callback& callback) { m_callbacks[type] = callback; }

void CTsdcPushBtn::SetBtnEnabled(int type, bool enabled) {
  // No null check as in the kick row: all three images are given here, so no place is left empty
  // on purpose.
  if (type < 0 || type > 2) return;
  m_buttons[type]->setEnabled(enabled);
}

void CTsdcPushBtn::Raise(BTN_TYPE type) { Call(m_callbacks[type], this); }
void CTsdcPushBtn::OnPassClick() { Raise(BTN_PASS); }
void CTsdcPushBtn::OnTipClick() { Raise(BTN_TIP); }
void CTsdcPushBtn::OnPushClick() { Raise(BTN_PUSH); }

}  // namespace TSDC
