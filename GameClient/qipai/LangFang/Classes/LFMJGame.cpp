/*
 * Puts a five-second choice in front of the hand. OnGameStartHook keeps the decoded start and
 * shows two buttons, and when the timer runs out OnXiaGaTimer passes the kept start on to
 * ProcessGameStartMsg. In between, a local yes or a notice from the server puts a sign on a seat.
 * A reset or a reconnect cancels the timer, hides the buttons and removes the signs, so a waiting
 * start cannot run over the new state.
 */
#include "LFMJGame.h"

#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"
#include "engine/Director.h"

using namespace engine;

namespace LFMJ {

namespace {

// Scheduling, cancelling and the pending test find the timer by this key, so they must share it.
const char* const kXiaGaTimer = "lfmj.xiaGaTimer";
// No pointer to a sign is kept; it is found again by this tag, so no other child of a seat may use
// the same value.
const int kXiaGaSignTag = 0x1A6A;
const int kXiaGaZ = 210;

float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }

CButton* XiaGaButton(Node* parent, const char* image, Point at, const std::function<void()>& click) {
  CButton* button = CButton::createOrNull(image);
  if (button == nullptr) return nullptr;
  button->m_nPressStyle = 2;
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
  parent->addChild(button, kXiaGaZ);
  return button;
}

}  // namespace

// The cast is there because the child lookup is not const; the seat is not changed. A null seat or
// a seat without a sign gives null.
engine::Node* GetXiaGaSign(const MJPlayer* seat) {
  return seat != nullptr ? const_cast<MJPlayer*>(seat)->getChildByTag(kXiaGaSignTag) : nullptr;
}

void ShowXiaGaSign(MJPlayer* seat) {
  // A seat that has its sign is left alone, so a local yes followed by the server's notice for the
  // same chair shows one sign.
  if (seat == nullptr || GetXiaGaSign(seat) != nullptr) return;
  Sprite* sign = Sprite::create("game/lfmj/XiaGaSign.png");
  if (sign == nullptr) return;
  const float s = S();
  Size head(0, 0);
  if (seat->GetHeadBK() != nullptr) head = seat->GetHeadBK()->getContentSize();
  const float x = seat->GetViewId() == 0 ? 184 * s : seat->GetViewId() == 1 ? 0 : 81 * s;
  // The point starts from the head's position, goes back by half its size and up by its full
  // height. For a 100 by 120 head at scale 1 on view 0 that is 134 right and 62 up, where the
  // sign's top left corner goes. Without a head background the size counts as zero.
  const Point at =
      seat->GetHeadBKPos() - Point(head.width / 2, head.height / 2) + Point(x, 2 * s + head.height);
  sign->setAnchorPoint(Point(0, 1));
  sign->setScale(s);
  sign->setPosition(at);
  sign->setTag(kXiaGaSignTag);
  seat->addChild(sign);
}

LFMJGame* LFMJGame::create() { return MJConstructCreate<LFMJGame>(); }

LFMJGame::LFMJGame() {
  ListenRuleMessages(&Decode, &Decode, &Decode);
  ListenMessage<trelon::MSG_LFMJ_XIAGA_NOTIFY>(
      [this](trelon::MSG_LFMJ_XIAGA_NOTIFY& m) { OnXiaGaNotifyMsg(m); });
  ListenMessage<trelon::MSG_LFMJ_XIAGA_TIMEOUT>(
      [this](trelon::MSG_LFMJ_XIAGA_TIMEOUT&) { OnXiaGaTimeoutMsg(); });
}

bool LFMJGame::init() {
  if (!MJGame::init()) return false;
  const Size win = Director::getInstance()->getWinSize();
  xiaGaBg_ = Sprite::create("game/lfmj/operBtn/autoBg.png");
  if (xiaGaBg_ != nullptr) {
    xiaGaBg_->setAnchorPoint(Point(0, 0));
    xiaGaBg_->setPosition(Point(0, 0));
    // The factor is a tenth of the window's width, for example 128 for a width of 1280, which
    // makes an image 10 wide span the window.
    xiaGaBg_->setScaleX(win.width / 10);
    xiaGaBg_->setScaleY(S());
    addChild(xiaGaBg_, kXiaGaZ);
  }
  xiaGaYes_ =
      XiaGaButton(this, "game/lfmj/XiaGa.png", Point(win.width / 2 + 130, 160), [this] { OnXiaGaYes(); });
  xiaGaNo_ =
      XiaGaButton(this, "game/lfmj/NoXiaGa.png", Point(win.width / 2 - 130, 160), [this] { OnXiaGaNo(); });
  SetXiaGaVisible(false);
  return true;
}

bool LFMJGame::OnGameStartHook(const MJCore::GameStart& start) {
  // Kept in a member because the timer needs it five seconds after this call has returned.
  stored_ = start;
  SetXiaGaVisible(true);
  bk_->StartTimer(5);
  // Answering does not shorten the wait: both buttons leave this timer running, and the hand
  // starts when it fires.
  scheduleOnce([this](float) { OnXiaGaTimer(); }, 5.0f, kXiaGaTimer);
  return false;
}

// Pending means that the timer is still scheduled, not that the buttons are visible, so it remains
// true after an answer.
bool LFMJGame::IsXiaGaPending() const { return isScheduled(kXiaGaTimer); }

void LFMJGame::OnXiaGaTimer() {
  SetXiaGaVisible(false);
  bk_->StartTimer(0);
  ProcessGameStartMsg(stored_);
}

void LFMJGame::SetXiaGaVisible(bool on) {
  if (xiaGaBg_ != nullptr) xiaGaBg_->setVisible(on);
  if (xiaGaYes_ != nullptr) xiaGaYes_->setVisible(on);
  if (xiaGaNo_ != nullptr) xiaGaNo_->setVisible(on);
}

// The local sign appears at once, without waiting for a reply from the server.
void LFMJGame::OnXiaGaYes() {
  trelon::MSG_LFMJ_XIAGA_REQUEST request;
  request.xiaGa = true;
  SendTableRequest(request);
  SetXiaGaVisible(false);
  ShowXiaGaSign(seats_[0]);
}

// Declining sends nothing; a request goes out for a yes alone.
void LFMJGame::OnXiaGaNo() { SetXiaGaVisible(false); }

void LFMJGame::OnXiaGaNotifyMsg(const trelon::MSG_LFMJ_XIAGA_NOTIFY& m) {
  ShowXiaGaSign(GetPlayerByChairId(m.chair));
}

// This ends the choice on screen but leaves the scheduled start in place, so the hand still begins
// from OnXiaGaTimer.
void LFMJGame::OnXiaGaTimeoutMsg() {
  SetXiaGaVisible(false);
  bk_->StartTimer(0);
}

void LFMJGame::OnResetHook() {
  // Without this, a start kept from before the reset would still be processed when its five
  // seconds ran out.
  unschedule(kXiaGaTimer);
  SetXiaGaVisible(false);
  ClearXiaGaSigns();
}

void LFMJGame::ClearXiaGaSigns() {
  for (MJPlayer* seat : seats_)
    if (Node* sign = GetXiaGaSign(seat)) sign->removeFromParent();
}

void LFMJGame::OnReconnectHook(const MJCore::Reconnect& r) {
  unschedule(kXiaGaTimer);
  SetXiaGaVisible(false);
  // The seats were cleared for the rebuild: their signs go with them, and
  // only the chairs the message names show one.
  ClearXiaGaSigns();
  // The chair number in the message is turned into a view before the seat is looked up, because
  // the signs hang on seats by view. The limit of 4 keeps the index within the four chairs of the
  // record.
  for (int c = 0; c < traits_.seatCount && c < 4; ++c)
    if (r.chairs[c].xiaGa) ShowXiaGaSign(GetSeat(CalcViewId(c)));
}

}  // namespace LFMJ

// The module is a function-local static, so repeated calls return the same object and the caller
// must not delete it.
IGameModule* IGameModule_getModuleLangFang() {
  static MJGameModule<LFMJ::LFMJGame> module(LFMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(LFMJ::kGameId, IGameModule_getModuleLangFang);
