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
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "util/Utf8.h"

namespace {

float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

// Every turn, calling or playing, lasts this long on the clock.
constexpr float kTurnSeconds = 15;

template <class T>
void RemoveNode(T*& node) {
  if (node != nullptr) node->removeFromParent();
  node = nullptr;
}

engine::Sprite* SignAt(engine::Node* view, const char* image, const engine::Point& at) {
  engine::Sprite* sign = engine::Sprite::create(image);
  if (sign == nullptr) return nullptr;
  sign->setScale(S());
  sign->setPosition(at);
  view->addChild(sign);
  return sign;
}

CCardSprite* MakeLordCard(uint8_t card) { return CLordCard::CreateCard(card); }

}  // namespace

// ---- CLordPlayer ----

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

bool CLordPlayer::initWithView(int viewId) {
  if (!engine::Layer::init()) return false;
  m_viewId = viewId;
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

CTipHelp* CLordPlayer::Rules() { return m_local != nullptr ? m_local->GetTipHelp() : nullptr; }

void CLordPlayer::PlayEffect(const char* file) { IGameEngine::shareGameEngine()->PlaySndEffect(file); }

void CLordPlayer::ReAddChild(engine::Node* node) { CardRows::ReAddChild(node); }

void CLordPlayer::Reset() {
  CleanHandCard();
  CleanPushCard();
  CleanCallSign();
  SetIsLord(false);
}

void CLordPlayer::RemoveSeatSprites() {
  RemoveNode(m_headBack);
  RemoveNode(m_head);
  RemoveNode(m_clock);
  RemoveNode(m_vip);
  RemoveNode(m_gold);
  RemoveNode(m_goldBack);
  RemoveNode(m_name);
  RemoveNode(m_lord);
  RemoveNode(m_ready);
}

void CLordPlayer::OnUserEnter(ITablePlayer* player) {
  // A view entered twice (a welcome after a reconnect) shows one head, not two.
  RemoveSeatSprites();
  m_player = player;
  if (player == nullptr) return;
  const float s = S();
  const engine::Point head = GetHeadPos();
  m_headBack =
      SignAt(this, m_viewId == 0 ? "game/Lord/head_bk_0.png" : "game/Lord/head_bk_1.png", GetHeadBKPos());
  m_head = CAsynUserHead::create(player->GetHead(), player->GetLocalHead());
  if (m_head != nullptr) {
    m_head->setScale(0.7f);
    m_head->setPosition(head);
    addChild(m_head);
  }
  const float clockDx[3] = {110, -135, 135};
  m_clock = CSeatClock::create("game/Lord/clock.png", "game/Lord/timerRes.png", 25, 37);
  if (m_clock != nullptr) {
    m_clock->setScale(s);
    m_clock->setPosition(head.x + clockDx[m_viewId] * s, head.y - 20 * s);
    m_clock->SetTick([this] { PlayEffect("GameSound/lord/effect/last3s.mp3"); });
    addChild(m_clock, 100);
  }
  m_vip = SignAt(this, "game/Lord/head_vip.png", engine::Point(head.x - 25 * s, head.y + 39 * s));
  if (m_vip != nullptr) m_vip->setVisible(player->IsVip());
  m_goldBack = SignAt(this, "game/Lord/goldground.png", engine::Point(head.x, head.y - 80 * s));
  m_gold = CGameHeadGold::create();
  if (m_gold != nullptr) {
    m_gold->setScale(0.8f * s);
    m_gold->setPosition(head.x, head.y - 80 * s);
    addChild(m_gold);
  }
  ShowGold();
  m_name = engine::LabelTTF::create(NameToShortName(player->GetNickName()), "arial", 22 * s);
  m_name->setColor(player->IsVip() ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 240, 190));
  m_name->setPosition(head.x, head.y + 75 * s);
  addChild(m_name);
}

void CLordPlayer::ShowGold() {
  if (m_player == nullptr || m_gold == nullptr) return;
  switch (m_player->GetHeadShowType()) {
    case 1:
      m_gold->SetShowCoinType(1);
      m_gold->SetNum(m_player->GetMatchScore(), true);
      break;
    case 2:
      m_gold->SetShowCoinType(1);
      m_gold->SetNum(m_player->GetQipaiScore(), true);
      break;
    default:
      m_gold->SetNum(m_player->GetGold(), true);
      break;
  }
}

void CLordPlayer::UpdateGold() { ShowGold(); }

void CLordPlayer::OnUserLeave() {
  m_player = nullptr;
  RemoveSeatSprites();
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
  if (image != nullptr) m_callSign = SignAt(this, image, GetCallSignPos());
}

void CLordPlayer::OnNextCall(int) {
  CleanCallSign();
  StartTimer(kTurnSeconds);
}

void CLordPlayer::OnNextPushCard(bool leads, bool) {
  StartTimer(kTurnSeconds);
  if (!leads) CleanPushCard();
}

void CLordPlayer::SetHandCard(const Cards&, int count) {
  CleanHandCard();
  m_cardCount = std::max(0, count);
  m_backCard = CLordCard::CreateCard(0);
  if (m_backCard != nullptr) {
    m_backCard->setScale(0.3f * S());
    m_backCard->setPosition(GetHandCardPos());
    addChild(m_backCard);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_cardCount);
  m_countLabel = engine::LabelAtlas::create(text, "game/Lord/head_goldnum.png", 15, 19, '0');
  if (m_countLabel != nullptr) {
    m_countLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_countLabel->setScale(S());
    m_countLabel->setPosition(GetHandCardPos());
    addChild(m_countLabel);
  }
}

void CLordPlayer::AddHandCard(const Cards&, int count) {
  m_cardCount = std::max(0, m_cardCount + count);
  if (m_countLabel != nullptr) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_cardCount);
    m_countLabel->setString(text);
  }
}

float CLordPlayer::PushCardScale() { return 0.5f * S(); }

void CLordPlayer::PushCard(const Cards& bytes, int count, bool, bool fromHand) {
  CleanTimer();
  CleanPushCard();
  if (fromHand) AddHandCard(Cards(), -count);
  for (uint8_t byte : bytes) {
    CLordCard* card = CLordCard::CreateCard(byte);
    if (card == nullptr) continue;
    card->setScale(PushCardScale());
    addChild(card);
    m_pushCards.push_back(card);
  }
  CardRows::SortCard(m_pushCards, CARD_SORT_BY_COUNT);
  ResetPushCardPos();
  if (CTipHelp* rules = Rules()) rules->SetPushCard(bytes);
}

void CLordPlayer::PassCard() {
  CleanPushCard();
  CleanTimer();
  m_passSign = SignAt(this, "game/Lord/tip/pass_card.png", GetPassCardPos());
}

void CLordPlayer::SetIsAuto(bool) {}

void CLordPlayer::OnGameEnd() { CleanTimer(); }

bool CLordPlayer::IsUserExist() { return m_player != nullptr; }
int CLordPlayer::GetUserId() { return m_player != nullptr ? m_player->GetUserId() : 0; }
int CLordPlayer::GetViewId() { return m_viewId; }
int CLordPlayer::GetChairId() { return m_player != nullptr ? m_player->GetChairId() : -1; }
bool CLordPlayer::IsMale() { return m_player == nullptr || m_player->IsMale(); }
std::string CLordPlayer::GetNickName() { return m_player != nullptr ? m_player->GetNickName() : ""; }

bool CLordPlayer::HitTestHead(const engine::Point& point) {
  if (m_player == nullptr || m_headBack == nullptr) return false;
  return m_headBack->boundingBox().containsPoint(convertToNodeSpace(point));
}

void CLordPlayer::SetIsReady(bool ready) {
  if (!ready) {
    RemoveNode(m_ready);
  } else if (m_ready == nullptr) {
    m_ready = SignAt(this, "game/Lord/head_ok.png", GetReadyPos());
  }
}

void CLordPlayer::SetIsLord(bool lord) {
  if (!lord) {
    RemoveNode(m_lord);
  } else if (m_lord == nullptr) {
    const engine::Point head = GetHeadPos();
    m_lord = SignAt(this, "game/Lord/head_lord.png", engine::Point(head.x + 23 * S(), head.y + 23 * S()));
  }
}

void CLordPlayer::StartTimer(float seconds) {
  if (m_clock != nullptr) m_clock->Start(seconds);
}

void CLordPlayer::CleanTimer() {
  if (m_clock != nullptr) m_clock->Clean();
}

void CLordPlayer::ResetPushCardPos() {}

void CLordPlayer::CleanCallSign() { RemoveNode(m_callSign); }

void CLordPlayer::CleanHandCard() {
  RemoveNode(m_backCard);
  RemoveNode(m_countLabel);
  m_cardCount = 0;
}

void CLordPlayer::CleanPushCard() {
  for (CCardSprite* card : m_pushCards) card->removeFromParent();
  m_pushCards.clear();
  RemoveNode(m_passSign);
}

void CLordPlayer::SetClickHeadCallback(const HeadClick& callback) { m_headClick = callback; }

bool CLordPlayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  m_touchOnHead = HitTestHead(touch->getLocation());
  return m_touchOnHead;
}

void CLordPlayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const bool onHead = m_touchOnHead && HitTestHead(touch->getLocation());
  m_touchOnHead = false;
  if (onHead && m_headClick) {
    const HeadClick click = m_headClick;
    click(m_viewId);
  }
}

engine::Point CLordPlayer::GetReadyPos() { return engine::Point(); }
engine::Point CLordPlayer::GetHeadBKPos() { return engine::Point(); }
engine::Point CLordPlayer::GetHeadPos() { return engine::Point(); }
engine::Point CLordPlayer::GetHandCardPos() { return engine::Point(); }
engine::Point CLordPlayer::GetPushCardPos() { return engine::Point(); }
engine::Point CLordPlayer::GetPassCardPos() { return engine::Point(); }
engine::Point CLordPlayer::GetCallSignPos() { return engine::Point(); }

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
