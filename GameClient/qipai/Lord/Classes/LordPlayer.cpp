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
#include "SeatClock.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

// Every turn, calling or playing, lasts this long on the clock.
constexpr float kTurnSeconds = 15;

CCardSprite* MakeLordCard(uint8_t card) { return CLordCard::CreateCard(card); }

}  // namespace

// ---- CLordPlayer ----

namespace {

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
};

}  // namespace

CLordPlayer* CLordPlayer::create(int viewId) {
  CLordPlayer* created = nullptr;
  switch (viewId) {
    case 0:
      created = new CLordPlayer0();
      break;
    case 1:
      created = new CLordPlayer1();
      break;
    case 2:
      created = new CLordPlayer2();
      break;
    default:
      return nullptr;
  }
  if (!created->initWithView(viewId)) {
    delete created;
    return nullptr;
  }
  created->autorelease();
  return created;
}

CLordPlayer::~CLordPlayer() = default;

bool CLordPlayer::initWithView(int viewId) { return initSeat(viewId, kLook); }

CTipHelp* CLordPlayer::Rules() { return m_local != nullptr ? m_local->GetTipHelp() : nullptr; }

CCardSprite* CLordPlayer::CreateCard(uint8_t card) { return CLordCard::CreateCard(card); }

engine::Point CLordPlayer::GetClockPos() {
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
  RemoveNode(m_lord);
}

void CLordPlayer::OnGameStart() { CleanCallSign(); }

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

void CLordPlayer::OnNextCall(int) {
  CleanCallSign();
  StartTimer(kTurnSeconds);
}

void CLordPlayer::OnNextPushCard(bool leads, bool) {
  StartTimer(kTurnSeconds);
  if (!leads) CleanPushCard();
}

void CLordPlayer::SetHandCard(const Cards&, int count) { ShowCardCount(count); }

void CLordPlayer::AddHandCard(const Cards&, int count) { AddCardCount(count); }

void CLordPlayer::PushCard(const Cards& bytes, int count, bool, bool fromHand) {
  CleanTimer();
  CleanPushCard();
  if (fromHand) AddHandCard(Cards(), -count);
  ShowPushCards(bytes);
  if (CTipHelp* rules = Rules()) rules->SetPushCard(bytes);
}

void CLordPlayer::PassCard() {
  CleanPushCard();
  CleanTimer();
  m_passSign = SignAt(m_look->pass, GetPassCardPos());
}

void CLordPlayer::SetIsAuto(bool) {}

void CLordPlayer::OnGameEnd() { CleanTimer(); }

void CLordPlayer::SetIsLord(bool lord) {
  if (!lord) {
    RemoveNode(m_lord);
  } else if (m_lord == nullptr) {
    const engine::Point head = GetHeadPos();
    m_lord = SignAt("game/Lord/head_lord.png", engine::Point(head.x + 23 * S(), head.y + 23 * S()));
  }
}

// ---- views 1 (right) and 2 (left) ----

void CLordPlayer1::ResetPushCardPos() {
  const float k = PushCardScale();
  const float c = 110 * k;
  const float e = 40 * k;
  const size_t n = m_pushCards.size();
  const float x0 = W() - c / 2 - e * static_cast<float>(std::min<size_t>(n == 0 ? 0 : n - 1, 9)) - 170 * S();
  CardRows::LayoutRowsOfTen(m_pushCards, x0, H() - 240 * S(), 50 * S(), k);
}
engine::Point CLordPlayer1::GetReadyPos() { return engine::Point(W() - 250 * S(), H() - 250 * S()); }
engine::Point CLordPlayer1::GetHeadBKPos() { return engine::Point(W() - 67 * S(), H() - 225 * S()); }
engine::Point CLordPlayer1::GetHeadPos() { return GetHeadBKPos(); }
engine::Point CLordPlayer1::GetHandCardPos() { return engine::Point(W() - 145 * S(), H() - 255 * S()); }
engine::Point CLordPlayer1::GetPushCardPos() { return engine::Point(W() - 145 * S(), H() - 200 * S()); }
engine::Point CLordPlayer1::GetPassCardPos() { return engine::Point(W() - 250 * S(), H() - 250 * S()); }
engine::Point CLordPlayer1::GetCallSignPos() { return engine::Point(W() - 250 * S(), H() - 250 * S()); }

void CLordPlayer2::ResetPushCardPos() {
  const float k = PushCardScale();
  CardRows::LayoutRowsOfTen(m_pushCards, 170 * S() + 110 * k / 2, H() - 240 * S(), 50 * S(), k);
}
engine::Point CLordPlayer2::GetReadyPos() { return engine::Point(250 * S(), H() - 250 * S()); }
engine::Point CLordPlayer2::GetHeadBKPos() { return engine::Point(67 * S(), H() - 225 * S()); }
engine::Point CLordPlayer2::GetHeadPos() { return GetHeadBKPos(); }
engine::Point CLordPlayer2::GetHandCardPos() { return engine::Point(145 * S(), H() - 255 * S()); }
engine::Point CLordPlayer2::GetPushCardPos() { return engine::Point(30 * S(), H() - 250 * S()); }
engine::Point CLordPlayer2::GetPassCardPos() { return engine::Point(250 * S(), H() - 250 * S()); }
engine::Point CLordPlayer2::GetCallSignPos() { return engine::Point(250 * S(), H() - 250 * S()); }

// ---- CLordPlayer0: the local player ----

bool CLordPlayer0::initWithView(int viewId) {
  if (!CLordPlayer::initWithView(viewId)) return false;
  m_hand.reset(new CardHand(this, MakeLordCard, S(), W()));
  m_tipHelp.reset(new CTipHelp());
  m_local = this;
  m_sender = [](tproto::MessageWithOpcode& message) { INetManage::shareNetMgr()->SendToTable(message); };
  return true;
}

void CLordPlayer0::Send(tproto::MessageWithOpcode& message) {
  if (m_sender) m_sender(message);
}

void CLordPlayer0::SendCall(bool call) {
  trelon::MSG_LORD_CALL_REQUEST request;
  request.call = call;
  Send(request);
}

void CLordPlayer0::SendPush(const Cards& cards) {
  trelon::MSG_LORD_PUSHCARD_REQUEST request;
  request.cards = std::string(cards.begin(), cards.end());
  Send(request);
}

engine::Point CLordPlayer0::GetReadyPos() { return engine::Point(W() / 2, H() / 2 - 100 * S()); }
engine::Point CLordPlayer0::GetHeadBKPos() { return engine::Point(65 * S(), 252 * S()); }
engine::Point CLordPlayer0::GetHeadPos() { return GetHeadBKPos(); }
engine::Point CLordPlayer0::GetHandCardPos() { return engine::Point(); }
engine::Point CLordPlayer0::GetPushCardPos() { return engine::Point(); }
engine::Point CLordPlayer0::GetPassCardPos() { return engine::Point(W() / 2, 300 * S()); }
engine::Point CLordPlayer0::GetCallSignPos() { return engine::Point(W() / 2, H() / 2 - 100 * S()); }

float CLordPlayer0::PushCardScale() { return 0.8f * S(); }

void CLordPlayer0::RemoveCallButtons() { RemoveNode(m_callBtn); }
void CLordPlayer0::RemovePushButtons() { RemoveNode(m_pushBtn); }

void CLordPlayer0::RemoveAutoShade() {
  RemoveNode(m_autoShade);
  RemoveNode(m_autoBtn);
}

void CLordPlayer0::Reset() {
  CLordPlayer::Reset();
  m_handEnabled = false;
  m_mayPush = false;
  m_leads = false;
  m_auto = false;
  m_hand->CleanCatchCard(false);
  RemoveAutoShade();
  RemoveCallButtons();
  RemovePushButtons();
  // The cannot-beat prompt's pass belongs to the hand that is over: removing the
  // prompt with its actions cancels it.
  RemoveNode(m_noBig);
  m_tipHelp.reset(new CTipHelp());
}

void CLordPlayer0::OnGameStart() {
  CLordPlayer::OnGameStart();
  RemoveCallButtons();
  m_handEnabled = true;
}

void CLordPlayer0::OnUserCall(bool called, int phase) {
  CLordPlayer::OnUserCall(called, phase);
  RemoveCallButtons();
}

void CLordPlayer0::OnNextCall(int phase) {
  CLordPlayer::OnNextCall(phase);
  RemoveCallButtons();
  m_callBtn = CLordCallBtn::Create(phase);
  if (m_callBtn == nullptr) return;
  m_callBtn->SetCallBack(CLordCallBtn::BTN_CALL, [this] { OnCallBtnClick(); });
  m_callBtn->SetCallBack(CLordCallBtn::BTN_PASS, [this] { OnCallPassClick(); });
  addChild(m_callBtn);
}

void CLordPlayer0::OnCallBtnClick() {
  SendCall(true);
  RemoveCallButtons();
}

void CLordPlayer0::OnCallPassClick() {
  SendCall(false);
  RemoveCallButtons();
}

void CLordPlayer0::OnNextPushCard(bool leads, bool cannotBeat) {
  CLordPlayer::OnNextPushCard(leads, cannotBeat);
  m_leads = leads;
  m_handEnabled = true;
  m_mayPush = true;
  RemovePushButtons();
  m_pushBtn = CLordPushBtn::Create();
  if (m_pushBtn != nullptr) {
    m_pushBtn->SetCallBack(CLordPushBtn::BTN_PASS, [this] { OnPassBtnClick(); });
    m_pushBtn->SetCallBack(CLordPushBtn::BTN_TIP, [this] { OnTipBtnClick(); });
    m_pushBtn->SetCallBack(CLordPushBtn::BTN_PUSH, [this] { OnPushBtnClick(); });
    addChild(m_pushBtn);
  }
  if (leads) {
    if (m_pushBtn != nullptr) {
      m_pushBtn->SetBtnEnabled(CLordPushBtn::BTN_PASS, false);
      m_pushBtn->SetBtnEnabled(CLordPushBtn::BTN_TIP, false);
    }
    return;
  }
  if (cannotBeat) {
    CannotPushEffect("game/Lord/nobig.png");
    if (m_pushBtn != nullptr) m_pushBtn->setVisible(false);
  }
  m_tipHelp->CalcTip(GetHandCards());
}

void CLordPlayer0::SetHandCard(const Cards& bytes, int) {
  m_hand->Clear();
  m_hand->Add(bytes);
}

void CLordPlayer0::AddHandCard(const Cards& bytes, int) { m_hand->Add(bytes); }

void CLordPlayer0::PushCard(const Cards& bytes, int, bool, bool fromHand) {
  m_mayPush = false;
  CleanTimer();
  RemovePushButtons();
  CleanPushCard();
  if (fromHand) m_hand->CleanCatchCard(false);
  for (uint8_t byte : bytes) {
    CCardSprite* card = fromHand ? m_hand->Remove(byte) : nullptr;
    if (card != nullptr) {
      card->hideShadow();
      card->SetIsSelect(false);
    } else {
      card = CLordCard::CreateCard(byte);
      if (card == nullptr) continue;
      addChild(card);
    }
    card->setScale(PushCardScale());
    m_pushCards.push_back(card);
  }
  if (fromHand) m_hand->SortHandCard();
  CardRows::SortCard(m_pushCards, CARD_SORT_BY_COUNT);
  ResetPushCardPos();
}

void CLordPlayer0::ResetPushCardPos() {
  const float k = PushCardScale();
  CardRows::LayoutCentred(m_pushCards, W(), 340 * S(), 40 * k, k, 0);
}

void CLordPlayer0::PassCard() {
  CLordPlayer::PassCard();
  RemovePushButtons();
}

void CLordPlayer0::CleanHandCard() {
  CLordPlayer::CleanHandCard();
  if (m_hand) m_hand->Clear();
}

CLordPlayer::Cards CLordPlayer0::GetSelectCards() const { return m_hand->SelectedBytes(); }
CLordPlayer::Cards CLordPlayer0::GetHandCards() const { return m_hand->Bytes(); }
void CLordPlayer0::SelectCards(const Cards& bytes) {
  m_hand->SelectCards(bytes);
  OnSelCardChanged();
}
void CLordPlayer0::UnSelectCard() {
  m_hand->UnSelectCard();
  OnSelCardChanged();
}
void CLordPlayer0::UnShadowCard() { m_hand->UnShadowCard(); }

void CLordPlayer0::CannotPushEffect(const char* image) {
  const float s = S();
  engine::Sprite* effect = engine::Sprite::create(image);
  if (effect == nullptr) return;
  effect->setAnchorPoint(engine::Point(0.5f, 0.5f));
  effect->setScale(1.2f * s);
  const bool noBig = std::string(image) == "game/Lord/nobig.png";
  effect->setPosition(W() / 2, H() / 2 - (noBig ? 160 : 20) * s);
  addChild(effect);
  if (noBig) {
    RemoveNode(m_noBig);
    m_noBig = effect;
    effect->runAction(engine::Sequence::create(engine::FadeOut::create(1.5f),
                                               engine::CallFunc::create([this] { PassRocket(); })));
  } else {
    effect->runAction(engine::Sequence::create(engine::FadeOut::create(1.5f), engine::RemoveSelf::create()));
  }
}

void CLordPlayer0::PassRocket() {
  RemoveNode(m_noBig);
  PassCard();
  SendPush(Cards());
}

bool CLordPlayer0::OnPushBtnClick() {
  const Cards selected = GetSelectCards();
  bool ok;
  if (m_leads) {
    uint8_t key = 0;
    ok = !selected.empty() && CTipHelp::GetCardType(selected, key) != LORD_CT_INVALID;
  } else {
    ok = m_tipHelp->CheckWithCard(selected);
  }
  if (!ok) {
    CannotPushEffect("game/Lord/cannotpush.png");
    return false;
  }
  SendPush(selected);
  return true;
}

void CLordPlayer0::OnPassBtnClick() {
  m_mayPush = false;
  UnSelectCard();
  SendPush(Cards());
}

void CLordPlayer0::OnTipBtnClick() {
  Cards hint;
  if (m_tipHelp->Tip(hint)) {
    UnSelectCard();
    SelectCards(hint);
  } else {
    // Nothing in the hand beats the last play: the hint passes.
    OnPassBtnClick();
  }
}

void CLordPlayer0::OnAutoClick() {
  trelon::MSG_LORD_AUTO_REQUEST request;
  request.on = false;
  Send(request);
}

void CLordPlayer0::SetIsAuto(bool on) {
  if (!on) {
    m_auto = false;
    RemoveAutoShade();
    return;
  }
  m_auto = true;
  const float s = S();
  if (m_autoShade == nullptr) {
    m_autoShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), W(), 150 * s);
    addChild(m_autoShade, 100);
  }
  if (m_autoBtn == nullptr) {
    m_autoBtn = CButton::createOrNull("game/Lord/btn/auto.png");
    if (m_autoBtn != nullptr) {
      m_autoBtn->setPosition(W() / 2, 70 * s);
      m_autoBtn->setScale(s);
      m_autoBtn->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnAutoClick(); });
      addChild(m_autoBtn, 100);
    }
  }
  for (CCardSprite* card : m_hand->Dragged()) card->SetIsSelect(false);
  m_hand->CleanCatchCard(false);
  m_hand->UnSelectCard();
  m_hand->SortHandCard();
  m_hand->UnShadowCard();
  m_mayPush = false;
}

bool CLordPlayer0::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (CLordPlayer::onTouchBegan(touch, event)) return true;
  if (m_auto || !m_handEnabled) return false;
  return m_hand->TouchBegan(touch->getLocation());
}

void CLordPlayer0::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (m_touchOnHead || m_auto || !m_handEnabled) return;
  m_hand->TouchMoved(touch->getLocation());
}

void CLordPlayer0::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (m_touchOnHead) {
    CLordPlayer::onTouchEnded(touch, event);
    return;
  }
  if (m_auto || !m_handEnabled) return;
  const CardHand::TouchEnd end = m_hand->TouchEnded(touch->getLocation());
  if (end == CardHand::kToggled) OnSelCardChanged();
  if (end != CardHand::kDropToPlay) return;
  if (!m_mayPush || !OnPushBtnClick()) m_hand->SortHandCard();
}
