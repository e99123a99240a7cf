/*
 * Puts the two seats of a table on screen and turns table events and touches into sprite changes
 * and requests. A tap on the board goes through onTouchBegan to the rules core, which decides
 * whether a move request is sent; the sprite moves later, when MoveStone is called and the core
 * accepts the move. The turn clocks run in a keyed schedule that OnMoveStone starts and StopRound
 * ends, while the countdown runs in update(), and both draw on the same clock icon. Child nodes
 * are held by raw pointers that must be nulled when the node is removed, since null is how the
 * code tells that a part is not there.
 */
#include "ChessPlayer.h"

#include <cmath>
#include <cstdio>

#include "ChessBoardGeometry.h"
#include "ChessGame.h"
#include "ChessPanels.h"
#include "ChessStone.h"
#include "ChineseChess/chess_messages.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/ITablePlayer.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/Utf8.h"
#include "util/Checked.h"

namespace CCHESS {

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

// OnMoveStone schedules and StopRound unschedules under this key, so both must use the same string
// or the turn clock would keep running.
const char kRoundTimer[] = "CChessPlayer.round";
const int kShakeTag = 0x5a4b;
constexpr float kSlideSeconds = 0.3f;
// Drawing order of the stones on the local layer; a moving stone goes one up.
constexpr int kStoneOrder = 10;

void PlaySound(const char* file) { IGameEngine::shareGameEngine()->PlaySndEffect(file); }

void SendToTable(tproto::MessageWithOpcode& message) { INetManage::shareNetMgr()->SendToTable(message); }

// Takes the pointer by reference so that the caller's field becomes null together with the
// removal. Null input is fine. Children leave with their parent, so pointers to them have to be
// cleared by the caller.
template <class T>
void RemoveNode(T*& node) {
  if (node != nullptr) node->removeFromParent();
  node = nullptr;
}

// Zero or less prints 00:00. Minutes are not carried into hours: 1200 gives 20:00, 75 gives 01:15
// and 3600 gives 60:00.
std::string MinutesText(const char* prefix, float seconds) {
  const int whole = seconds > 0 ? Kestov::ClampTo<int>(seconds) : 0;
  char text[48];
  std::snprintf(text, sizeof text, "%s %02d:%02d", prefix, whole / 60, whole % 60);
  return text;
}

}  // namespace

// ---- CChessPlayer ----

CChessPlayer* CChessPlayer::create(int viewId, CChessGame* table) {
  // An id other than 0 or 1 leaves this null and nothing is built. A view whose init fails has not
  // been autoreleased yet, so it is deleted directly; a good one belongs to the autorelease pool
  // until the caller adds or retains it.
  CChessPlayer* view = nullptr;
  if (viewId == 0) view = new CChessPlayer0();
  if (viewId == 1) view = new CChessPlayer1();
  if (view == nullptr) return nullptr;
  if (view->init(table)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool CChessPlayer::init(CChessGame* table) {
  if (!engine::Layer::init()) return false;
  m_table = table;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  return true;
}

// Clears the state of a game but not of the seat: the player, the head and the ready mark stay.
// 1200 and 60 repeat the starting values of the clock fields in the header, so change them
// together.
void CChessPlayer::Reset() {
  StopRound();
  CleanTimer();
  RemoveRequire();
  m_standby = false;
  SetRoundAndStepTimer(1200, 60);
}

void CChessPlayer::OnUserEnter(ITablePlayer* player) {
  // A view entered twice (a welcome after a reconnect) shows one head.
  RemoveHead();
  m_player = player;
  // A null player leaves an empty seat: the old head is already gone and nothing new is built.
  if (player == nullptr) return;
  const float s = S();
  const engine::Point head = GetHeadPos();
  const float hx = head.x, hy = head.y;
  // The local seat lays its parts out to the right of the head, the other seat below it. With the
  // head at (hx, hy), the gold goes to (hx + 120, hy) for view 0 and to (hx, hy - 120) for view 1.
  const bool local = m_viewId == 0;
  m_headBack =
      engine::Sprite::create(local ? "game/chinesechess/head_bk_0.png" : "game/chinesechess/head_bk_1.png");
  if (m_headBack != nullptr) {
    m_headBack->setPosition(GetHeadBKPos());
    addChild(m_headBack);
  }
  m_head = CAsynUserHead::create(player->GetHead(), player->GetLocalHead());
  if (m_head != nullptr) {
    m_head->setScale(0.6f);
    m_head->setPosition(head);
    addChild(m_head);
  }
  m_clock = engine::Sprite::create("game/chinesechess/clock.png");
  if (m_clock != nullptr) {
    m_clock->setPosition(local ? engine::Point(W() / 2, 100) : engine::Point(W() / 2, H() - 220));
    // Hidden at first; updateRound or ShowCountdownSeconds shows it once 30 seconds or fewer are
    // left.
    m_clock->setVisible(false);
    addChild(m_clock, 100);
    m_clockDigits = engine::LabelAtlas::create("00", "game/chinesechess/timerRes.png", 25, 37, '0');
    m_clockDigits->setAnchorPoint(engine::Point(0, 0));
    m_clockDigits->setPosition(20, 25);
    // As a child of the icon the digits shake, hide and disappear with it, and their position is
    // relative to it.
    m_clock->addChild(m_clockDigits);
  }
  m_gameTimeLabel = engine::LabelTTF::create(MinutesText("局时", m_gameTime), "arial", 26);
  m_gameTimeLabel->setColor(engine::Color3B(255, 240, 190));
  m_gameTimeLabel->setAnchorPoint(local ? engine::Point(0, 0.5f) : engine::Point(1, 0.5f));
  m_gameTimeLabel->setPosition(local ? engine::Point(hx + 70, hy - 35) : engine::Point(hx + 50, hy - 150));
  addChild(m_gameTimeLabel);
  m_stepTimeLabel = engine::LabelTTF::create(MinutesText("步时", m_stepTime), "arial", 26);
  m_stepTimeLabel->setColor(engine::Color3B(195, 252, 61));
  m_stepTimeLabel->setAnchorPoint(engine::Point(0, 0));
  m_stepTimeLabel->setPosition(local ? engine::Point(130, 0) : engine::Point(-130, 0));
  // Placed relative to the game time label and removed with it, which is why RemoveHead clears
  // this pointer without removing the node.
  m_gameTimeLabel->addChild(m_stepTimeLabel);
  m_vip = engine::Sprite::create("game/chinesechess/head_vip.png");
  if (m_vip != nullptr) {
    m_vip->setPosition(hx - 25, hy + 39);
    m_vip->setVisible(player->IsVip());
    addChild(m_vip);
  }
  const engine::Point goldAt = local ? engine::Point(hx + 120, hy) : engine::Point(hx, hy - 120);
  m_goldBack = engine::Sprite::create("game/chinesechess/goldground.png");
  if (m_goldBack != nullptr) {
    m_goldBack->setPosition(goldAt);
    addChild(m_goldBack);
  }
  m_gold = CGameHeadGold::create();
  if (m_gold != nullptr) {
    m_gold->setScale(0.65f);
    m_gold->setPosition(goldAt);
    addChild(m_gold);
  }
  UpdateGold();
  m_nameBack = engine::Sprite::create("game/chinesechess/nicheng_diwen.png");
  if (m_nameBack != nullptr) {
    m_nameBack->setAnchorPoint(local ? engine::Point(0, 0.5f) : engine::Point(1, 0.5f));
    m_nameBack->setPosition(local ? engine::Point(hx + 60, hy + 35) : engine::Point(hx + 120, hy - 83));
    addChild(m_nameBack);
  }
  m_name = engine::LabelTTF::create(NameToShortName(player->GetNickName()), "arial", 22);
  if (player->IsVip()) m_name->setColor(engine::Color3B(255, 0, 0));
  m_name->setAnchorPoint(local ? engine::Point(0, 0.5f) : engine::Point(1, 0.5f));
  m_name->setPosition(local ? engine::Point(hx + 70, hy + 35) : engine::Point(hx + 50, hy - 83));
  addChild(m_name);
  (void)s;
  // Starts the per-frame update() that OnUserLeave stops. StartTimer schedules it as well, so a
  // countdown does not depend on a player having entered.
  scheduleUpdate();
}

void CChessPlayer::RemoveHead() {
  RemoveNode(m_headBack);
  RemoveNode(m_head);
  // The digits go with the clock below, so just the pointer is cleared. Left set, it would dangle,
  // and ShowClockSeconds tests this pointer alone before writing.
  m_clockDigits = nullptr;
  RemoveNode(m_clock);
  m_stepTimeLabel = nullptr;
  RemoveNode(m_gameTimeLabel);
  RemoveNode(m_vip);
  RemoveNode(m_goldBack);
  RemoveNode(m_gold);
  RemoveNode(m_nameBack);
  RemoveNode(m_name);
  RemoveNode(m_readyMark);
}

// The game and step times are kept; the next OnUserEnter prints them in its new labels.
void CChessPlayer::OnUserLeave() {
  m_player = nullptr;
  StopRound();
  unscheduleUpdate();
  m_countdown = 0;
  RemoveHead();
}

// An empty seat answers -1 for both ids, an empty nickname, and true for IsMale.
int CChessPlayer::GetUserId() const { return m_player != nullptr ? m_player->GetUserId() : -1; }
int CChessPlayer::GetChairId() const { return m_player != nullptr ? m_player->GetChairId() : -1; }
bool CChessPlayer::IsMale() const { return m_player == nullptr || m_player->IsMale(); }
std::string CChessPlayer::GetNickName() const { return m_player != nullptr ? m_player->GetNickName() : ""; }

void CChessPlayer::UpdateGold() {
  if (m_player == nullptr || m_gold == nullptr) return;
  m_gold->SetNumByShowType(m_player->GetHeadShowType(), m_player->GetGold(), m_player->GetMatchScore(),
                           m_player->GetQipaiScore());
}

// Builds the head's box from the back sprite's position, anchor and scaled size, then tests the
// point in this layer's coordinates. At scale 1, a 100 wide sprite at x 65 with anchor 0.5 covers
// 15 to 115. An empty seat is not hit.
bool CChessPlayer::HitTestHead(const engine::Point& point) const {
  if (m_player == nullptr || m_headBack == nullptr) return false;
  const float s = S();
  const engine::Size size = m_headBack->getContentSize();
  const engine::Point at = m_headBack->getPosition();
  const engine::Point anchor = m_headBack->getAnchorPoint();
  const engine::Rect box(at.x - size.width * s * anchor.x, at.y - size.height * s * anchor.y, size.width * s,
                         size.height * s);
  return box.containsPoint(convertToNodeSpace(point));
}

bool CChessPlayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  m_headTouched = HitTestHead(touch->getLocation());
  return m_headTouched;
}

void CChessPlayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // A click needs both the press and the release on the head, so dragging off it cancels. The
  // callback may be unset.
  if (m_headTouched && HitTestHead(touch->getLocation()) && m_clickHead) m_clickHead(m_viewId);
  m_headTouched = false;
}

void CChessPlayer::SetIsReady(bool ready) {
  if (!ready) {
    RemoveNode(m_readyMark);
    return;
  }
  // A repeated ready keeps the mark that is already there, so marks do not stack.
  if (m_readyMark != nullptr) return;
  m_readyMark = engine::Sprite::create("game/chinesechess/head_ok.png");
  if (m_readyMark == nullptr) return;
  m_readyMark->setPosition(GetReadyPos());
  m_readyMark->setScale(S());
  addChild(m_readyMark);
}

void CChessPlayer::OnGameStart() { CleanTimer(); }

void CChessPlayer::OnNextCall() {}

// Starts this side's turn; no stone is moved here. The step limit is picked once, at the start, so
// game time running out in mid-turn does not shorten the current step. The game time carries on
// from where the last turn left it.
void CChessPlayer::OnMoveStone() {
  m_stepTime = m_gameTime > 0 ? 60 : 30;
  SetRoundAndStepTimer(m_gameTime, m_stepTime);
  m_roundRunning = true;
  schedule([this](float dt) { updateRound(dt); }, kRoundTimer);
}

void CChessPlayer::StopRound() {
  m_roundRunning = false;
  unschedule(kRoundTimer);
}

// A completed move ends the mover's turn clock; the arguments matter just to the board view's
// override.
void CChessPlayer::MoveStone(int, int, int, int, bool, bool) { StopRound(); }

void CChessPlayer::SetGoBack() { StopRound(); }

void CChessPlayer::OnGameEnd() {
  RemoveRequire();
  StopRound();
  CleanTimer();
  m_standby = false;
}

// Both clocks fall side by side and are held at 0. Reaching 0 sends nothing from here and does not
// end the schedule.
void CChessPlayer::updateRound(float dt) {
  if (m_gameTime > 0) m_gameTime = std::max(0.0f, m_gameTime - dt);
  if (m_stepTime > 0) m_stepTime = std::max(0.0f, m_stepTime - dt);
  if (m_gameTimeLabel != nullptr) m_gameTimeLabel->setString(GetGameTimeText());
  if (m_stepTimeLabel != nullptr) m_stepTimeLabel->setString(GetStepTimeText());
  if (m_clock == nullptr) return;
  const int whole = Kestov::ClampTo<int>(m_stepTime);
  // The icon shows for step times above 0 and up to 30, so a turn that starts with 30 seconds
  // shows it from its first frame, and it hides again at 0.
  m_clock->setVisible(m_stepTime <= 30 && m_stepTime > 0);
  ShowClockSeconds(whole);
}

void CChessPlayer::SetRoundAndStepTimer(float gameSeconds, float stepSeconds) {
  m_gameTime = std::max(0.0f, gameSeconds);
  m_stepTime = std::max(0.0f, stepSeconds);
  if (m_gameTimeLabel != nullptr) m_gameTimeLabel->setString(GetGameTimeText());
  if (m_stepTimeLabel != nullptr) m_stepTimeLabel->setString(GetStepTimeText());
}

std::string CChessPlayer::GetGameTimeText() const { return MinutesText("局时", m_gameTime); }
std::string CChessPlayer::GetStepTimeText() const { return MinutesText("步时", m_stepTime); }

std::string CChessPlayer::GetClockDigits() const {
  return m_clockDigits != nullptr ? m_clockDigits->getString() : std::string();
}

void CChessPlayer::ShowClockSeconds(int seconds) {
  if (m_clockDigits == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%02d", seconds);
  m_clockDigits->setString(text);
}

void CChessPlayer::StartTimer(float seconds) {
  m_countdown = seconds > 0 ? seconds : 0;
  scheduleUpdate();
}

void CChessPlayer::CleanTimer() {
  m_countdown = 0;
  if (m_clock == nullptr) return;
  // The shake may be cut off while the icon is tilted, so the angle is put back too. The turn
  // clock is not stopped here: if it is running, updateRound sets the icon's visibility again on
  // its next frame.
  m_clock->setRotation(0);
  m_clock->stopAllActions();
  m_clock->setVisible(false);
}

void CChessPlayer::update(float dt) {
  if (m_countdown <= 0) return;
  // The display changes only when the whole second does. StartTimer(9) followed by a 0.016 s frame
  // goes from 9 to 8.984, so before is 9, now is 8, and 8 is the first number shown.
  const int before = static_cast<int>(m_countdown);
  m_countdown = std::max(0.0f, m_countdown - dt);
  const int now = static_cast<int>(m_countdown);
  if (now != before) ShowCountdownSeconds(before, now);
  // The end comes after the seconds: one long frame that crosses seconds and
  // reaches 0 ends as a run of short frames would.
  if (m_countdown > 0) return;
  // A countdown that ends with a dialog open closes it without sending an answer to the table.
  if (m_require != nullptr) {
    RemoveRequire();
    if (m_clock != nullptr) m_clock->setVisible(false);
  } else if (m_clock != nullptr) {
    m_clock->setRotation(0);
    m_clock->stopAllActions();
  }
}

void CChessPlayer::ShowCountdownSeconds(int before, int now) {
  if (m_require != nullptr) {
    m_require->SetTimerRefuse(std::to_string(now));
    return;
  }
  if (m_clock == nullptr) return;
  // A longer countdown stays off the icon at first: started at 40, it appears when the whole
  // seconds reach 30.
  if (now < 31) m_clock->setVisible(true);
  ShowClockSeconds(now);
  // Leaving second 4 starts the shake, which then repeats until it is stopped. The four turns of
  // 12, -12, -12 and 12 degrees add up to 0, so each 0.16 s round ends upright and the icon does
  // not drift.
  if (before == 4 && now <= 3) {
    using namespace engine;
    m_clock->stopAllActions();
    Action* shake = RepeatForever::create(
        Sequence::create(RotateBy::create(0.04f, 12), RotateBy::create(0.04f, -12),
                         RotateBy::create(0.04f, -12), RotateBy::create(0.04f, 12), nullptr));
    shake->setTag(kShakeTag);
    m_clock->runAction(shake);
  }
  // One tick for each change from 4, 3 and 2; with short frames the step from 1 to 0 is silent.
  if (before == 4 || before == 3 || before == 2) PlaySound("GameSound/chinesechess/effect/last3s.mp3");
}

CChessRequire* CChessPlayer::OpenRequire(int kind, const std::string& text,
                                         const std::function<void(int)>& onEvent) {
  RemoveRequire();
  m_require = CChessRequire::create();
  if (m_require == nullptr) return nullptr;
  m_require->SetRequire(onEvent, kind, text);
  // 1000 puts the dialog above the stones (10) and the clock (100), but below the two button bars,
  // which are added at 100000.
  addChild(m_require, 1000);
  return m_require;
}

void CChessPlayer::RemoveRequire() { RemoveNode(m_require); }

// ---- CChessPlayer0: the local side and its board ----

engine::Point CChessPlayer0::GetReadyPos() const { return engine::Point(W() / 2, 70 * S()); }
engine::Point CChessPlayer0::GetHeadBKPos() const { return engine::Point(65 * S(), 70 * S()); }
engine::Point CChessPlayer0::GetHeadPos() const { return GetHeadBKPos(); }

engine::Point CChessPlayer1::GetReadyPos() const { return engine::Point(W() / 2, H() - 100 * S()); }
// Measured from the top right corner, where the local seat uses the bottom left. At scale 1 in a
// 720 by 1280 window this is (653, 1190).
engine::Point CChessPlayer1::GetHeadBKPos() const { return engine::Point(W() - 67 * S(), H() - 90 * S()); }
engine::Point CChessPlayer1::GetHeadPos() const { return GetHeadBKPos(); }

void CChessPlayer0::RemoveBars() {
  RemoveNode(m_callBtn);
  RemoveNode(m_pushBtn);
}

void CChessPlayer0::Reset() {
  CChessPlayer::Reset();
  ClearStone();
  m_rules.Reset();
  RemoveBars();
}

void CChessPlayer0::OnGameStart() {
  CChessPlayer::OnGameStart();
  RemoveNode(m_callBtn);
}

void CChessPlayer0::OnNextCall() {
  RemoveNode(m_callBtn);
  m_callBtn = CChessCallBtn::Create();
  if (m_callBtn != nullptr) {
    m_callBtn->SetCallBack([this](int button) { OnColourButton(button); });
    addChild(m_callBtn, 100000);
  }
  // Starts even if the bar could not be created. It runs on the clock icon unless a dialog is
  // open.
  StartTimer(30);
}

void CChessPlayer0::OnColourButton(int button) {
  if (button == 0) {
    // The table's change of table resets this view, bar included.
    if (m_table != nullptr) m_table->ChangeTable(true);
    // ChangeTable can remove the bar whose button is reporting, so nothing of the bar is used
    // after it.
    return;
  }
  MSG_CHESS_SELECT_REQUEST request;
  // 1 asks for red; other non-zero values send false. The bar goes away right after sending, so
  // the choice is made once.
  request.red = button == 1;
  SendToTable(request);
  CleanTimer();
  RemoveNode(m_callBtn);
}

void CChessPlayer0::OnNextPushCard(bool) {
  RemoveNode(m_pushBtn);
  m_pushBtn = CChessPushBtn::Create();
  if (m_pushBtn == nullptr) return;
  m_pushBtn->SetCallBack([this](int button) { OnPushButton(button); });
  // Button 2, take back, starts disabled. MoveStone enables it once the core reports a move that
  // can be taken back, and OnGoBackMove disables it again.
  m_pushBtn->SetBtnEnabled(2, false);
  addChild(m_pushBtn, 100000);
}

void CChessPlayer0::OnPushButton(int button) {
  // The range check also guards the kTexts index below. The flag is cleared as soon as the dialog
  // opens, so a second press is ignored; cancelling sets it again, while confirming leaves it
  // cleared until SetCanClick, OnGoBackMove or another setter restores it.
  if (!m_rules.IsRequestAllowed() || button < 0 || button > 2) return;
  m_rules.SetRequestAllowed(false);
  static const char* const kTexts[3] = {"您确定本局认输吗？", "您确定本局求和吗？", "您确定要悔棋吗？"};
  OpenRequire(button, kTexts[button], [this, button](int event) {
    RemoveRequire();
    if (event != CChessRequire::kSure) {
      m_rules.SetRequestAllowed(true);
      return;
    }
    if (button == 0) {
      MSG_CCHESS_SELECT_GIVEUP_REQUEST request;
      request.agree = true;
      SendToTable(request);
    } else if (button == 1) {
      MSG_CCHESS_PEACE_REQUEST request;
      SendToTable(request);
    } else {
      MSG_CCHESS_GOBACK_REQUEST request;
      SendToTable(request);
    }
  });
}

namespace {

// An answer dialog: refuse sends the answer with 0, agree with 1.
template <class Answer>
std::function<void(int)> AnswerWith(CChessPlayer0* view, std::function<void()> close) {
  (void)view;
  return [close](int event) {
    // Other events leave the dialog open and its countdown running.
    if (event != CChessRequire::kRefuse && event != CChessRequire::kAgree) return;
    Answer answer;
    answer.agree = event == CChessRequire::kAgree;
    SendToTable(answer);
    close();
  };
}

}  // namespace

void CChessPlayer0::OnShowGoBackMsg(bool withCountdown) {
  m_rules.SetRequestAllowed(false);
  OpenRequire(5, "对手请求悔棋，您同意吗？",
              AnswerWith<MSG_CCHESS_SELECT_GOBACK_REQUEST>(this, [this] { RemoveRequire(), CleanTimer(); }));
  // The nine seconds count down on the dialog's refuse button, because ShowCountdownSeconds
  // prefers an open dialog to the clock icon.
  if (withCountdown) StartTimer(9);
}

void CChessPlayer0::OnShowPeaceMsg() {
  m_rules.SetRequestAllowed(false);
  OpenRequire(5, "对手请求和棋，您同意吗？",
              AnswerWith<MSG_CCHESS_SELECT_PEACE_REQUEST>(this, [this] { RemoveRequire(), CleanTimer(); }));
  StartTimer(9);
}

// Unlike the draw request, this starts no countdown of its own; one that is already running would
// still close the dialog at 0.
void CChessPlayer0::OnShowGiveUpMsg() {
  m_rules.SetRequestAllowed(false);
  OpenRequire(5, "对手请求认输，您同意吗？",
              AnswerWith<MSG_CCHESS_SELECT_GIVEUP_REQUEST>(this, [this] { RemoveRequire(), CleanTimer(); }));
}

void CChessPlayer0::SetCanClick() { m_rules.SetRequestAllowed(true); }

// The stones stay on the board so the final position can be seen; InitStone, ReconnectInitStone or
// Reset clears them.
void CChessPlayer0::OnGameEnd() {
  CChessPlayer::OnGameEnd();
  m_rules.SetGoBack();
  RemoveTargets();
}

// ---- the board ----

void CChessPlayer0::ClearStone() {
  for (Stone*& stone : m_stones) RemoveNode(stone);
  RemoveTargets();
  m_rules.ClearStone();
}

// Copies the core's state of a slot to its sprite, hiding a dead stone and showing a live one. It
// calls no setPosition: BuildSprites places the sprite, and Slide animates it to the new spot. An
// empty or out-of-range slot is skipped.
void CChessPlayer0::SyncStone(int slot) {
  Stone* stone = GetStone(slot);
  const StoneState* state = m_rules.GetSlot(slot);
  if (stone == nullptr || state == nullptr) return;
  stone->setX(state->x);
  stone->setY(state->y);
  stone->setID(state->ID);
  stone->setisDead(state->isDead);
  stone->setisRed(state->isRed);
  stone->setVisible(!state->isDead);
}

void CChessPlayer0::BuildSprites() {
  // Indexes m_stones by the core's slot count, which must therefore not exceed kStoneSlots. A
  // sprite that cannot be created leaves its slot null, and the loops over the stones allow for
  // that.
  for (int slot = 0; slot < m_rules.GetSlotCount(); ++slot) {
    const StoneState* state = m_rules.GetSlot(slot);
    m_stones[slot] = Stone::create(state->type, state->isRed);
    if (m_stones[slot] == nullptr) continue;
    SyncStone(slot);
    m_stones[slot]->setPosition(m_stones[slot]->getRealX(), m_stones[slot]->getRealY());
    addChild(m_stones[slot], kStoneOrder);
  }
}

// The order matters: old sprites go first, then the core loads the position, and BuildSprites
// reads it back from the core. ReconnectInitStone differs only in loading from records.
void CChessPlayer0::InitStone(const std::vector<int>& boardList, bool isRed) {
  ClearStone();
  m_isRed = isRed;
  m_rules.InitStone(boardList, isRed);
  BuildSprites();
}

void CChessPlayer0::ReconnectInitStone(const std::string& records, bool isRed) {
  ClearStone();
  m_isRed = isRed;
  m_rules.ReconnectInitStone(records, isRed);
  BuildSprites();
}

// A slot outside the array, such as a negative one, becomes null in GetStone.
Stone* CChessPlayer0::GetStoneByXY(int x, int y) const { return GetStone(m_rules.GetStoneSlotByXY(x, y)); }

void CChessPlayer0::RemoveTargets() {
  for (engine::Sprite* marker : m_markers) marker->removeFromParent();
  m_markers.clear();
}

void CChessPlayer0::ShowTargets() {
  RemoveTargets();
  for (const BoardPoint& p : m_rules.GetTargetList()) {
    engine::Sprite* marker = engine::Sprite::create("game/chinesechess/playing/point.png");
    if (marker == nullptr) continue;
    marker->setPosition(PointCentreX(W(), p.x), PointCentreY(H(), p.y));
    // 15 is above both a resting stone (10) and a sliding one (11), so a marker on a stone that
    // can be taken stays visible.
    addChild(marker, kStoneOrder + 5);
    m_markers.push_back(marker);
  }
}

void CChessPlayer0::HideAllSelectMarks() {
  for (Stone* stone : m_stones)
    if (stone != nullptr) stone->ShowSelectMark(false);
}

// Tries the head first, then an own stone, then a board point for the selected stone. A touch on
// an opposing stone falls through the loop and is handled as a point, which is how a capture is
// asked for.
bool CChessPlayer0::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (CChessPlayer::onTouchBegan(touch, event)) return true;
  if (!m_rules.IsMyTurn()) return false;
  const engine::Point at = touch->getLocation();
  // An own stone under the touch: select or unselect it.
  for (int slot = 0; slot < m_rules.GetSlotCount(); ++slot) {
    Stone* stone = m_stones[slot];
    const StoneState* state = m_rules.GetSlot(slot);
    if (stone == nullptr || !stone->isVisible() || state->isDead || state->ID < 0 ||
        state->isRed != m_rules.IsLocalRed())
      continue;
    // In the stone's own space its position and scale are already accounted for, so the plain
    // content size is the right limit.
    const engine::Point inside = stone->convertToNodeSpace(at);
    const engine::Size size = stone->getContentSize();
    if (inside.x < 0 || inside.y < 0 || inside.x > size.width || inside.y > size.height) continue;
    HideAllSelectMarks();
    // The core decides whether the touch selects or unselects; the mark, the flag and the target
    // points all follow its answer.
    const bool selected = m_rules.TouchOwnStone(slot);
    stone->ShowSelectMark(selected);
    stone->SetIsSelect(selected);
    if (selected) {
      ShowTargets();
    } else {
      RemoveTargets();
    }
    for (int other = 0; other < kStoneSlots; ++other)
      if (other != slot && m_stones[other] != nullptr) m_stones[other]->SetIsSelect(false);
    PlaySound("GameSound/chinesechess/select.mp3");
    return true;
  }
  if (!m_rules.IsSelectionActive()) return false;
  int x = 0, y = 0;
  if (!CheckTouchPositionStone(W(), H(), at.x, at.y, x, y)) return false;
  // Read before TapPoint, so the request does not depend on what the tap leaves selected in the
  // core.
  const int selectedID = m_rules.GetSelectedID();
  if (m_rules.TapPoint(x, y) != ChessRules::TapResult::kSend) {
    PlaySound("GameSound/chinesechess/goerror.mp3");
    return false;
  }
  MSG_CHESS_MOVESTONE_REQUEST request;
  request.stoneId = selectedID;
  request.toX = x;
  request.toY = y;
  request.field4 = 0;
  // Nothing moves yet: the sprite stays where it is until MoveStone is called.
  SendToTable(request);
  return true;
}

void CChessPlayer0::OnMoveStone() {
  CChessPlayer::OnMoveStone();
  m_rules.OnMoveStone();
}

void CChessPlayer0::SetGoBack() {
  CChessPlayer::SetGoBack();
  m_rules.SetGoBack();
  RemoveTargets();
}

void CChessPlayer0::Slide(int slot, const std::function<void()>& done) {
  Stone* stone = GetStone(slot);
  if (stone == nullptr) return;
  using namespace engine;
  stone->stopAllActions();
  // Raised by one so the moving stone passes over the others. The done callbacks, StoneMoveEnd,
  // StoneBackFirstEnd and StoneBackEnd, each lower it again; a new one must do the same or the
  // order would creep up.
  stone->setLocalZOrder(stone->getLocalZOrder() + 1);
  stone->runAction(Sequence::create(
      MoveTo::create(kSlideSeconds,
                     Point(static_cast<float>(stone->getRealX()), static_cast<float>(stone->getRealY()))),
      CallFunc::create(done), nullptr));
}

void CChessPlayer0::MoveStone(int fromX, int fromY, int toX, int toY, bool capture, bool ownMove) {
  CChessPlayer::MoveStone(fromX, fromY, toX, toY, capture, ownMove);
  RemoveTargets();
  ChessRules::Applied applied;
  // By now the turn clock has stopped and the markers are gone, even if the core refuses the move.
  // A refusal leaves the stones as they are.
  if (!m_rules.MoveStone(fromX, fromY, toX, toY, capture, ownMove, &applied)) return;
  if (m_pushBtn != nullptr && m_rules.CanTakeBack()) m_pushBtn->SetBtnEnabled(2, true);
  // The captured stone disappears at once, before the slide begins.
  if (applied.captured >= 0) SyncStone(applied.captured);
  if (applied.stone < 0) return;
  // Must come before Slide, which reads its end point from the stone's own coordinates.
  SyncStone(applied.stone);
  if (Stone* stone = GetStone(applied.stone)) stone->SetIsSelect(false);
  const int slot = applied.stone;
  Slide(slot, [this, slot] { StoneMoveEnd(slot); });
}

void CChessPlayer0::StoneMoveEnd(int slot) {
  HideAllSelectMarks();
  Stone* stone = GetStone(slot);
  if (stone == nullptr) return;
  stone->setLocalZOrder(stone->getLocalZOrder() - 1);
  // The mark stays on the stone that has just moved, showing the last move until marks are next
  // cleared.
  stone->ShowSelectMark(true);
}

void CChessPlayer0::OnGoBackMove(int chair, bool twoMoves, const std::string& history) {
  if (m_pushBtn != nullptr) m_pushBtn->SetBtnEnabled(2, false);
  std::vector<ChessRules::Undone> undone;
  if (!m_rules.OnGoBackMove(chair, twoMoves, history, &undone)) {
    m_rules.SetRequestAllowed(true);
    return;
  }
  m_undone = undone;
  for (const ChessRules::Undone& u : undone)
    if (u.restored >= 0) SyncStone(u.restored);
  // The core has undone both moves at once; the sprites replay them one
  // after the other, the last move first.
  if (m_undone.empty() || m_undone[0].stone < 0) {
    if (m_undone.size() > 1) {
      // -1 stands for no stone: GetStone turns it into null, so the end steps still tidy up and
      // allow requests again without touching a sprite.
      StoneBackFirstEnd(-1);
    } else {
      StoneBackEnd(-1);
    }
    return;
  }
  const int slot = m_undone[0].stone;
  Stone* stone = GetStone(slot);
  if (stone != nullptr) {
    // The end point comes from the undone record, not from SyncStone, because the core already
    // holds the position with both moves undone. Syncing here would skip the state in between if
    // the stone also took part in the earlier move.
    stone->setX(m_undone[0].toX);
    stone->setY(m_undone[0].toY);
  }
  if (m_undone.size() > 1) {
    Slide(slot, [this, slot] { StoneBackFirstEnd(slot); });
  } else {
    Slide(slot, [this, slot] { StoneBackEnd(slot); });
  }
}

void CChessPlayer0::StoneBackFirstEnd(int slot) {
  if (Stone* stone = GetStone(slot)) stone->setLocalZOrder(stone->getLocalZOrder() - 1);
  if (m_undone.size() < 2 || m_undone[1].stone < 0) {
    StoneBackEnd(-1);
    return;
  }
  const int second = m_undone[1].stone;
  // With no further move to replay, the core's position is the right end point, so a plain sync is
  // enough.
  SyncStone(second);
  Slide(second, [this, second] { StoneBackEnd(second); });
}

void CChessPlayer0::StoneBackEnd(int slot) {
  HideAllSelectMarks();
  // Brings all the stones in line with the core once the replay is over, whatever the steps before
  // have set. Requests are allowed again only after that, so a new one cannot be started from the
  // bar during the slides.
  for (int i = 0; i < m_rules.GetSlotCount(); ++i) SyncStone(i);
  if (Stone* stone = GetStone(slot)) {
    stone->setLocalZOrder(stone->getLocalZOrder() - 1);
    stone->ShowSelectMark(true);
  }
  m_undone.clear();
  m_rules.SetRequestAllowed(true);
}

}  // namespace CCHESS
