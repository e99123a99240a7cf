/*
 * Builds and clears the sprites of one seat and keeps the player, card count and touch state
 * behind them. initSeat comes first, because it stores the look the pictures are taken from.
 * OnUserEnter then fills the seat at points given by the virtual getters, and OnUserLeave empties
 * it. In play, OnNextPushCard starts the clock, and PushCard or PassCard stops it and replaces
 * what the seat last showed. The view's children hold the nodes, and a null member means that part
 * is not shown.
 */
#include "ClimbSeat.h"

#include <algorithm>
#include <cstdio>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "SeatClock.h"
#include "UI/UiScale.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/Director.h"
#include "util/Utf8.h"

namespace {

float S() { return uikit::ScreenScale(); }

// Every play turn lasts this long on the clock.
constexpr float kTurnSeconds = 15;

}  // namespace

// With wx 0.5, sx -100, a window 1280 wide and scale 1.5, x is 640 - 150 = 490.
engine::Point ClimbPlace::At() const {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float s = S();
  return engine::Point(wx * win.width + sx * s, hy * win.height + sy * s);
}

CClimbSeat::~CClimbSeat() = default;

// The look is kept as a pointer, so it must outlive the view. On false the look is still unset and
// the view must not be used.
bool CClimbSeat::initSeat(int viewId, const Look& look) {
  if (!engine::Layer::init()) return false;
  m_viewId = viewId;
  m_look = &look;
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

void CClimbSeat::PlayEffect(const char* file) { IGameEngine::shareGameEngine()->PlaySndEffect(file); }

void CClimbSeat::ReAddChild(engine::Node* node) { CardRows::ReAddChild(node); }

engine::Sprite* CClimbSeat::SignAt(const char* image, const engine::Point& at) {
  engine::Sprite* sign = engine::Sprite::create(image);
  if (sign == nullptr) return nullptr;
  sign->setScale(S());
  sign->setPosition(at);
  addChild(sign);
  return sign;
}

// Played cards, the card count and the call sign are left alone, so they survive a player entering
// again. The nulled pointers make the timer and gold calls do nothing and the head test fail.
void CClimbSeat::RemoveSeatSprites() {
  RemoveNode(m_headBack);
  RemoveNode(m_head);
  RemoveNode(m_clock);
  RemoveNode(m_vip);
  RemoveNode(m_gold);
  RemoveNode(m_goldBack);
  RemoveNode(m_name);
  RemoveNode(m_ready);
}

void CClimbSeat::OnUserEnter(ITablePlayer* player) {
  // A view entered twice (a welcome after a reconnect) shows one head, not two.
  RemoveSeatSprites();
  // Entering with null leaves an empty seat: the old sprites are already gone.
  m_player = player;
  if (player == nullptr) return;
  const float s = S();
  const engine::Point head = GetHeadPos();
  const char* headBack = m_look->headBack[HeadBackKind() == 0 ? 0 : 1];
  // Children added later are drawn on top, so the background is added on one side of the head or
  // the other, depending on the look.
  if (!m_look->headUnderBack) m_headBack = SignAt(headBack, GetHeadBKPos());
  m_head = CAsynUserHead::create(player->GetHead(), player->GetLocalHead());
  if (m_head != nullptr) {
    m_head->setScale(m_look->headScale);
    m_head->setPosition(head);
    addChild(m_head);
  }
  if (m_look->headUnderBack) m_headBack = SignAt(headBack, GetHeadBKPos());
  m_clock =
      CSeatClock::create(m_look->clock, m_look->clockDigits, m_look->clockCellWidth, m_look->clockCellHeight);
  if (m_clock != nullptr) {
    m_clock->setScale(m_look->clockScale * s);
    m_clock->SetDigitsPlace(m_look->clockDigitsAt, m_look->clockDigitsScale);
    m_clock->setPosition(GetClockPos());
    const char* tick = m_look->lastSeconds;
    m_clock->SetTick([this, tick] { PlayEffect(tick); });
    // Order 100 keeps the clock above the parts added without an order, such as cards played
    // later.
    addChild(m_clock, 100);
  }
  m_vip = SignAt(m_look->vip, engine::Point(head.x - 25 * s, head.y + 39 * s));
  if (m_vip != nullptr) m_vip->setVisible(player->IsVip());
  const engine::Point gold(head.x, head.y - m_look->goldDy * s);
  // The ground is added before the amount so that it lies behind the digits.
  m_goldBack = SignAt(m_look->goldGround, gold);
  m_gold = CGameHeadGold::create();
  if (m_gold != nullptr) {
    m_gold->setScale(0.8f * s);
    m_gold->setPosition(gold);
    addChild(m_gold);
  }
  ShowGold();
  m_name = engine::LabelTTF::create(NameToShortName(player->GetNickName()), "arial", 22 * s);
  m_name->setColor(player->IsVip() ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 240, 190));
  m_name->setPosition(head.x, head.y + m_look->nameDy * s);
  addChild(m_name);
}

// Does nothing for an empty seat, so UpdateGold may be called at any time. Show type 1 gives the
// match score, 2 the qipai score and other values the gold.
void CClimbSeat::ShowGold() {
  if (m_player == nullptr || m_gold == nullptr) return;
  const int showType = m_player->GetHeadShowType();
  if (!m_look->coinForEveryShow) {
    m_gold->SetNumByShowType(showType, m_player->GetGold(), m_player->GetMatchScore(),
                             m_player->GetQipaiScore());
    return;
  }
  // The same amounts by show type, the coin left beside each of them.
  switch (showType) {
    case 1:
      m_gold->SetNum(m_player->GetMatchScore(), true);
      break;
    case 2:
      m_gold->SetNum(m_player->GetQipaiScore(), true);
      break;
    default:
      m_gold->SetNum(m_player->GetGold(), true);
      break;
  }
}

void CClimbSeat::UpdateGold() { ShowGold(); }

void CClimbSeat::OnUserLeave() {
  m_player = nullptr;
  RemoveSeatSprites();
}

void CClimbSeat::ShowCardCount(int count) {
  // This also sets m_cardCount to 0, so the new count has to be stored after it.
  CleanHandCard();
  m_cardCount = std::max(0, count);
  m_backCard = CreateCard(0);
  if (m_backCard != nullptr) {
    m_backCard->setScale(0.3f * S());
    m_backCard->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_backCard->setPosition(GetHandCardPos());
    addChild(m_backCard);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_cardCount);
  m_countLabel = engine::LabelAtlas::create(text, m_look->countDigits, 15, 19, '0');
  if (m_countLabel != nullptr) {
    m_countLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_countLabel->setScale(S());
    m_countLabel->setPosition(GetHandCardPos());
    addChild(m_countLabel);
  }
}

// The count is kept even when its label could not be made. Taking 3 from a count of 2 gives 0, not
// -1.
void CClimbSeat::AddCardCount(int count) {
  m_cardCount = std::max(0, m_cardCount + count);
  if (m_countLabel != nullptr) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_cardCount);
    m_countLabel->setString(text);
  }
}

float CClimbSeat::PushCardScale() { return 0.5f * S(); }

// Sorting comes before the layout, which places the sprites in list order. A card whose sprite
// cannot be made is left out, so fewer sprites than bytes may lie there.
void CClimbSeat::ShowPushCards(const Cards& bytes) {
  CleanPushCard();
  for (uint8_t byte : bytes) {
    CCardSprite* card = CreateCard(byte);
    if (card == nullptr) continue;
    card->setScale(PushCardScale());
    addChild(card);
    m_pushCards.push_back(card);
  }
  CardRows::SortCard(m_pushCards, CARD_SORT_BY_COUNT);
  ResetPushCardPos();
}

bool CClimbSeat::IsUserExist() { return m_player != nullptr; }
int CClimbSeat::GetUserId() { return m_player != nullptr ? m_player->GetUserId() : 0; }
int CClimbSeat::GetViewId() { return m_viewId; }
int CClimbSeat::GetChairId() { return m_player != nullptr ? m_player->GetChairId() : -1; }
bool CClimbSeat::IsMale() { return m_player == nullptr || m_player->IsMale(); }
std::string CClimbSeat::GetNickName() { return m_player != nullptr ? m_player->GetNickName() : ""; }

// The target is the head's background, not the picture. The touch point is converted to view space
// because the bounding box is given in the parent's coordinates.
bool CClimbSeat::HitTestHead(const engine::Point& point) {
  if (m_player == nullptr || m_headBack == nullptr) return false;
  return m_headBack->boundingBox().containsPoint(convertToNodeSpace(point));
}

void CClimbSeat::SetIsReady(bool ready) {
  if (!ready) {
    RemoveNode(m_ready);
  } else if (m_ready == nullptr) {
    m_ready = SignAt(m_look->ready, GetReadyPos());
  }
}

void CClimbSeat::StartTimer(float seconds) {
  if (m_clock != nullptr) m_clock->Start(seconds);
}

void CClimbSeat::CleanTimer() {
  if (m_clock != nullptr) m_clock->Clean();
}

void CClimbSeat::ResetPushCardPos() {}

void CClimbSeat::CleanCallSign() { RemoveNode(m_callSign); }

void CClimbSeat::CleanHandCard() {
  RemoveNode(m_backCard);
  RemoveNode(m_countLabel);
  m_cardCount = 0;
}

// The pass sign goes too: a seat shows either its cards or its pass.
void CClimbSeat::CleanPushCard() {
  for (CCardSprite* card : m_pushCards) card->removeFromParent();
  m_pushCards.clear();
  RemoveNode(m_passSign);
}

void CClimbSeat::SetClickHeadCallback(const HeadClick& callback) { m_headClick = callback; }

// A leader's earlier cards are left lying here. The second argument matters only to views that
// override this.
void CClimbSeat::OnNextPushCard(bool leads, bool) {
  StartTimer(kTurnSeconds);
  if (!leads) CleanPushCard();
}

void CClimbSeat::AddHandCard(const Cards&, int count) { AddCardCount(count); }

void CClimbSeat::PushCard(const Cards& bytes, int count, bool, bool fromHand) {
  CleanTimer();
  CleanPushCard();
  // A negative count goes through the virtual AddHandCard, so the number shown falls by count,
  // whatever the length of bytes.
  if (fromHand) AddHandCard(Cards(), -count);
  ShowPushCards(bytes);
  RecordPlay(bytes);
}

// The cleaning must come before the new sign, since it removes m_passSign; two passes in a row
// therefore leave one sign.
void CClimbSeat::PassCard() {
  CleanPushCard();
  CleanTimer();
  m_passSign = SignAt(m_look->pass, GetPassCardPos());
}

void CClimbSeat::SetIsAuto(bool) {}

void CClimbSeat::OnGameEnd() { CleanTimer(); }

// The touch is claimed only when it starts on the head; other touches are left to whoever comes
// next.
bool CClimbSeat::onTouchBegan(engine::Touch* touch, engine::Event*) {
  m_touchOnHead = HitTestHead(touch->getLocation());
  return m_touchOnHead;
}

// A click must both begin and end on the head, so sliding off cancels it.
void CClimbSeat::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const bool onHead = m_touchOnHead && HitTestHead(touch->getLocation());
  m_touchOnHead = false;
  if (onHead && m_headClick) {
    // The call runs on a copy, so the callback may replace m_headClick while it runs.
    const HeadClick click = m_headClick;
    click(m_viewId);
  }
}

// These defaults give the origin. A view overrides the getters of the parts it shows; otherwise
// they land in the view's corner.
engine::Point CClimbSeat::GetReadyPos() { return engine::Point(); }
engine::Point CClimbSeat::GetHeadBKPos() { return engine::Point(); }
engine::Point CClimbSeat::GetHeadPos() { return engine::Point(); }
engine::Point CClimbSeat::GetHandCardPos() { return engine::Point(); }
engine::Point CClimbSeat::GetPushCardPos() { return engine::Point(); }
engine::Point CClimbSeat::GetPassCardPos() { return engine::Point(); }
engine::Point CClimbSeat::GetCallSignPos() { return engine::Point(); }
