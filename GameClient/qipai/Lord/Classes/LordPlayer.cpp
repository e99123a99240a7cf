/*
 * Adds the lord mark, the call signs and the calling turn to the shared climbing seat. The table
 * calls the virtual operations; the base version updates what every view shows, and the local seat
 * extends it with its call buttons and requests. A click only sends the answer: the sign appears
 * when OnUserCall is called. All three views reach one rule object through m_local, which the
 * local seat points at itself during its initialisation.
 */
#include "LordPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/ITablePlayer.h"
#include "Lord/lord_messages.h"
#include "LordButtons.h"
#include "LordCardSprite.h"
#include "ClimbLocalSeatImpl.h"
#include "SeatClock.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace {

float S() { return uikit::ScreenScale(); }

// Every turn, calling or playing, lasts this long on the clock.
constexpr float kTurnSeconds = 15;

}  // namespace

// ---- CLordPlayer ----

namespace {

// One look for all three views. The values are positional, so their order must follow the fields
// of CClimbSeat::Look.
const CClimbSeat::Look kLook = {
    {"game/Lord/head_bk_0.png", "game/Lord/head_bk_1.png"},
    0.7f,
    "game/Lord/clock.png",
    "game/Lord/timerRes.png",
    25,
    37,
    1.0f,
    engine::Point(20, 25),
    1.0f,
    "game/Lord/head_vip.png",
    "game/Lord/goldground.png",
    80,
    75,
    "game/Lord/head_ok.png",
    "game/Lord/tip/pass_card.png",
    "game/Lord/head_goldnum.png",
    "GameSound/lord/effect/last3s.mp3",
    false,  // the head over its background
    false,  // the coin beside the gold only
};

}  // namespace

CLordPlayer* CLordPlayer::create(int viewId) {
  // Stays null for an id other than 0, 1 or 2, and InitView is then handed that null.
  CLordPlayer* view = nullptr;
  if (viewId == 0) view = new CLordPlayer0();
  if (viewId == 1) view = new CLordPlayer1();
  if (viewId == 2) view = new CLordPlayer2();
  return InitView(view, viewId);
}

CLordPlayer::~CLordPlayer() = default;

bool CLordPlayer::initWithView(int viewId) { return initSeat(viewId, kLook); }

// Null until a local seat is linked, so callers must check. The object is looked up afresh each
// time because the local seat replaces it at every Reset; do not keep the pointer.
CTipHelp* CLordPlayer::Rules() { return m_local != nullptr ? m_local->GetTipHelp() : nullptr; }

CCardSprite* CLordPlayer::CreateCard(uint8_t card) { return CLordCard::CreateCard(card); }

engine::Point CLordPlayer::GetClockPos() {
  // Indexed by view id, which must be 0, 1 or 2. The clock stands to the right of the head for
  // views 0 and 2 and to the left for view 1, which sits at the right edge.
  const float clockDx[3] = {110, -135, 135};
  const engine::Point head = GetHeadPos();
  return engine::Point(head.x + clockDx[m_viewId] * S(), head.y - 20 * S());
}

void CLordPlayer::Reset() {
  CleanHandCard();
  CleanPushCard();
  CleanCallSign();
  SetIsLord(false);
}

void CLordPlayer::RemoveSeatSprites() {
  CClimbSeat::RemoveSeatSprites();
  // SetIsLord adds a mark only while m_lord is null, so the pointer must not outlast the sprite.
  RemoveNode(m_lord);
}

void CLordPlayer::OnGameStart() { CleanCallSign(); }

// Phase 1 shows the calling signs and phase 16 the grabbing ones: phase 16 with called false shows
// grab_pass.png. Any other phase still stops the clock and clears the old sign, but puts up no new
// one.
void CLordPlayer::OnUserCall(bool called, int phase) {
  CleanTimer();
  CleanCallSign();
  const char* image = nullptr;
  if (phase == 1) {
    image = called ? "game/Lord/tip/call_lord.png" : "game/Lord/tip/call_pass.png";
  } else if (phase == 16) {
    image = called ? "game/Lord/tip/grab_lord.png" : "game/Lord/tip/grab_pass.png";
  }
  if (image != nullptr) m_callSign = SignAt(image, GetCallSignPos());
}

// The phase does not matter here; the local seat uses it to choose its buttons.
void CLordPlayer::OnNextCall(int) {
  CleanCallSign();
  StartTimer(kTurnSeconds);
}

// The card bytes are ignored: this version shows only how many cards are left.
void CLordPlayer::SetHandCard(const Cards&, int count) { ShowCardCount(count); }

// Without a linked local seat the play is not recorded, and later hints would not know of it.
void CLordPlayer::RecordPlay(const Cards& bytes) {
  if (CTipHelp* rules = Rules()) rules->SetPushCard(bytes);
}

// Can be repeated: a second true keeps the existing mark instead of adding another.
void CLordPlayer::SetIsLord(bool lord) {
  if (!lord) {
    RemoveNode(m_lord);
  } else if (m_lord == nullptr) {
    const engine::Point head = GetHeadPos();
    m_lord = SignAt("game/Lord/head_lord.png", engine::Point(head.x + 23 * S(), head.y + 23 * S()));
  }
}

// ---- views 1 (right) and 2 (left) ----

namespace {

// ready, head, face-down card, played cards' place, pass sign, call sign, played rows.
const ClimbSeatPlaces kRightPlaces = {
    {1, -250, 1, -250}, {1, -67, 1, -225},  {1, -145, 1, -255}, {1, -145, 1, -200},
    {1, -250, 1, -250}, {1, -250, 1, -250}, {1, -170, 1, -240}, true};
// Mirrors the right view, with edge 1 turned into 0 and -250 into 250, except for the played
// cards' place, which has offsets of its own, and the closing flag.
const ClimbSeatPlaces kLeftPlaces = {
    {0, 250, 1, -250}, {0, 67, 1, -225},  {0, 145, 1, -255}, {0, 30, 1, -250},
    {0, 250, 1, -250}, {0, 250, 1, -250}, {0, 170, 1, -240}, false};

}  // namespace

CLordPlayer1::CLordPlayer1() : CClimbSideSeat(kRightPlaces) {}
CLordPlayer2::CLordPlayer2() : CClimbSideSeat(kLeftPlaces) {}

// ---- CLordPlayer0: the local player ----

namespace {

const ClimbLocalLook kLocalLook = {
    "game/Lord/nobig.png",
    "game/Lord/cannotpush.png",
    "game/Lord/btn/auto.png",
    false,  // the prompt whenever the server says nothing beats the last play
    true,   // its pass shows the pass sign
    true,   // automatic play clears the shadows
    false,
};

// ready, head, no face-down card or played cards' place, pass sign, call sign.
const ClimbSeatPlaces kLocalPlaces = {
    {0.5f, 0, 0.5f, -100}, {0, 65, 0, 252},       {0, 0, 0, 0}, {0, 0, 0, 0},
    {0.5f, 0, 0, 300},     {0.5f, 0, 0.5f, -100}, {0, 0, 0, 0}, false};

}  // namespace

// Matches the extern template in the header: the template's code is generated here, where its
// implementation and the complete button and message types are included. Other files only link to
// it.
template class CClimbLocalSeat<CLordLocalKit>;

bool CLordPlayer0::initWithView(int viewId) {
  // The rule object is made after both steps, so LocalRules returns null while they run and after
  // a failure.
  if (!CLordPlayer::initWithView(viewId) || !initLocalSeat(kLocalLook, kLocalPlaces)) return false;
  m_tipHelp.reset(new CTipHelp());
  m_local = this;
  return true;
}

void CLordPlayer0::SendCall(bool call) {
  trelon::MSG_LORD_CALL_REQUEST request;
  request.call = call;
  Send(request);
}

void CLordPlayer0::RemoveCallButtons() { RemoveNode(m_callBtn); }

void CLordPlayer0::Reset() {
  CClimbLocalSeat::Reset();
  RemoveCallButtons();
  // A fresh object forgets the plays of the last hand.
  m_tipHelp.reset(new CTipHelp());
}

void CLordPlayer0::OnGameStart() {
  CClimbLocalSeat::OnGameStart();
  // Play has begun, so an unanswered call must no longer be possible.
  RemoveCallButtons();
}

void CLordPlayer0::OnUserCall(bool called, int phase) {
  CLordPlayer::OnUserCall(called, phase);
  // Needed besides the removal in the click handlers, for a call that arrives without a click
  // here.
  RemoveCallButtons();
}

void CLordPlayer0::OnNextCall(int phase) {
  CLordPlayer::OnNextCall(phase);
  // The old buttons go first, or the new pointer would overwrite theirs and leave them on screen.
  RemoveCallButtons();
  m_callBtn = CLordCallBtn::Create(phase);
  // With no buttons for this phase, the clock started above still runs.
  if (m_callBtn == nullptr) return;
  m_callBtn->SetCallBack(CLordCallBtn::BTN_CALL, [this] { OnCallBtnClick(); });
  m_callBtn->SetCallBack(CLordCallBtn::BTN_PASS, [this] { OnCallPassClick(); });
  addChild(m_callBtn);
}

void CLordPlayer0::OnCallBtnClick() {
  SendCall(true);
  // Removed at once, so that a second click cannot send another answer, and last, because the
  // callback of one of these buttons is still running.
  RemoveCallButtons();
}

void CLordPlayer0::OnCallPassClick() {
  SendCall(false);
  RemoveCallButtons();
}
