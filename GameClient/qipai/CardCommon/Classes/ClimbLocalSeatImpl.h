// The members of CClimbLocalSeat (ClimbLocalSeat.h). A game includes this file in
// the one source file that instantiates the template for its kit
// (template class CClimbLocalSeat<Kit>;), after the headers of the kit's pieces.
#pragma once

#include <string>

#include "ClimbLocalSeat.h"
#include "GameEngine/INetManage.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace climb_local_seat {

// The scale and window size are read again on each call. The hand is the exception here:
// initLocalSeat passes it the scale and width of that moment.
inline float S() { return uikit::ScreenScale(); }
inline float W() { return engine::Director::getInstance()->getWinSize().width; }
inline float H() { return engine::Director::getInstance()->getWinSize().height; }

}  // namespace climb_local_seat

// The look and the places are kept as pointers, so both must outlive the seat. Call this before
// dealing, resetting or touching: those paths use m_hand without testing it.
template <class Kit>
bool CClimbLocalSeat<Kit>::initLocalSeat(const ClimbLocalLook& look, const ClimbSeatPlaces& places) {
  using climb_local_seat::S;
  using climb_local_seat::W;
  m_localLook = &look;
  m_places = &places;
  // The hand makes its sprites through this seat's CreateCard, so it must not be used after the
  // seat is gone.
  m_hand.reset(new CardHand(
      this, [this](uint8_t card) { return this->CreateCard(card); }, S(), W()));
  // Requests leave through this function rather than directly, so it can be replaced; while it is
  // empty, Send drops the message.
  m_sender = [](tproto::MessageWithOpcode& message) { INetManage::shareNetMgr()->SendToTable(message); };
  return true;
}

template <class Kit>
void CClimbLocalSeat<Kit>::Send(tproto::MessageWithOpcode& message) {
  if (m_sender) m_sender(message);
}

// Plays and passes share this request: an empty list is a pass. The bytes are copied by range, so
// a zero byte would not cut the string short.
template <class Kit>
void CClimbLocalSeat<Kit>::SendPush(const Cards& cards) {
  typename Kit::PushRequest request;
  request.cards = std::string(cards.begin(), cards.end());
  Send(request);
}

template <class Kit>
float CClimbLocalSeat<Kit>::PushCardScale() {
  return 0.8f * climb_local_seat::S();
}

template <class Kit>
void CClimbLocalSeat<Kit>::RemovePushButtons() {
  CClimbSeat::RemoveNode(m_pushBtn);
}

template <class Kit>
void CClimbLocalSeat<Kit>::RemoveAutoShade() {
  CClimbSeat::RemoveNode(m_autoShade);
  CClimbSeat::RemoveNode(m_autoBtn);
}

// With m_handEnabled false, touches on the hand are refused until OnGameStart or OnNextPushCard
// sets it again.
template <class Kit>
void CClimbLocalSeat<Kit>::Reset() {
  Seat::Reset();
  m_handEnabled = false;
  m_mayPush = false;
  m_leads = false;
  m_auto = false;
  m_hand->CleanCatchCard(false);
  RemoveAutoShade();
  RemovePushButtons();
  // The cannot-beat prompt's pass belongs to the hand that is over: removing the
  // prompt with its actions cancels it.
  CClimbSeat::RemoveNode(m_noBig);
}

template <class Kit>
void CClimbLocalSeat<Kit>::OnGameStart() {
  Seat::OnGameStart();
  m_handEnabled = true;
}

// Opens this player's turn. m_leads decides later how OnPushBtnClick judges the selection, and
// m_mayPush lets a drop on the table play cards.
template <class Kit>
void CClimbLocalSeat<Kit>::OnNextPushCard(bool leads, bool cannotBeat) {
  Seat::OnNextPushCard(leads, cannotBeat);
  m_leads = leads;
  m_handEnabled = true;
  m_mayPush = true;
  // The row of an earlier turn goes first; otherwise it would stay on the view with no pointer
  // left to remove it. If the new row cannot be made, the turn goes on and cards can still be
  // played by dropping them.
  RemovePushButtons();
  m_pushBtn = PushBtn::Create();
  if (m_pushBtn != nullptr) {
    // The rows call back with or without themselves.
    m_pushBtn->SetCallBack(PushBtn::BTN_PASS, [this](auto...) { OnPassBtnClick(); });
    m_pushBtn->SetCallBack(PushBtn::BTN_TIP, [this](auto...) { OnTipBtnClick(); });
    m_pushBtn->SetCallBack(PushBtn::BTN_PUSH, [this](auto...) { OnPushBtnClick(); });
    this->addChild(m_pushBtn);
  }
  // A leader has no play to beat, so passing and hints are disabled and no hints are calculated.
  if (leads) {
    if (m_pushBtn != nullptr) {
      m_pushBtn->SetBtnEnabled(PushBtn::BTN_PASS, false);
      m_pushBtn->SetBtnEnabled(PushBtn::BTN_TIP, false);
    }
    return;
  }
  Rules* rules = LocalRules();
  if (rules == nullptr) return;
  rules->CalcTip(GetHandCards());
  // cannotBeat alone brings up the prompt unless noBigOnlyWithoutHint is set; then the hints just
  // calculated must be empty too. With that flag set and one hint found, the buttons stay in use.
  if (cannotBeat && (!m_localLook->noBigOnlyWithoutHint || rules->GetTipCards().empty())) {
    CannotPushEffect(m_localLook->noBig);
    if (m_pushBtn != nullptr) m_pushBtn->setVisible(false);
  }
}

template <class Kit>
void CClimbLocalSeat<Kit>::SetHandCard(const Cards& bytes, int) {
  m_hand->Clear();
  m_hand->Add(bytes);
}

template <class Kit>
void CClimbLocalSeat<Kit>::AddHandCard(const Cards& bytes, int) {
  m_hand->Add(bytes);
}

// Shows this seat's play. Clearing m_mayPush first keeps a later drop from sending a second play
// in the same turn.
template <class Kit>
void CClimbLocalSeat<Kit>::PushCard(const Cards& bytes, int, bool, bool fromHand) {
  m_mayPush = false;
  this->CleanTimer();
  RemovePushButtons();
  this->CleanPushCard();
  if (fromHand) m_hand->CleanCatchCard(false);
  for (uint8_t byte : bytes) {
    // A card found in the hand keeps its sprite, which is already on the view. One the hand does
    // not hold gets a new sprite, which must be added, so the play is still shown when the hand
    // differs.
    CCardSprite* card = fromHand ? m_hand->Remove(byte) : nullptr;
    if (card != nullptr) {
      card->hideShadow();
      card->SetIsSelect(false);
    } else {
      card = this->CreateCard(byte);
      if (card == nullptr) continue;
      this->addChild(card);
    }
    card->setScale(PushCardScale());
    this->m_pushCards.push_back(card);
  }
  if (fromHand) m_hand->SortHandCard();
  CardRows::SortCard(this->m_pushCards, CARD_SORT_BY_COUNT);
  ResetPushCardPos();
  // Dragged cards are checked as well, because a card being dragged still counts as unplayed.
  if (m_localLook->autoOffWhenPlayedOut && m_hand->Sprites().empty() && m_hand->Dragged().empty()) {
    SetIsAuto(false);
  }
}

// The distances follow the card scale: at screen scale 1, k is 0.8 and 40 * k is 32, while the
// height stays 340.
template <class Kit>
void CClimbLocalSeat<Kit>::ResetPushCardPos() {
  const float k = PushCardScale();
  CardRows::LayoutCentred(this->m_pushCards, climb_local_seat::W(), 340 * climb_local_seat::S(), 40 * k, k,
                          0);
}

template <class Kit>
void CClimbLocalSeat<Kit>::PassCard() {
  Seat::PassCard();
  RemovePushButtons();
}

// The hand is tested, so this also works before initLocalSeat has made one.
template <class Kit>
void CClimbLocalSeat<Kit>::CleanHandCard() {
  Seat::CleanHandCard();
  if (m_hand) m_hand->Clear();
}

template <class Kit>
void CClimbLocalSeat<Kit>::SelectCards(const Cards& bytes) {
  m_hand->SelectCards(bytes);
  OnSelCardChanged();
}

template <class Kit>
void CClimbLocalSeat<Kit>::UnSelectCard() {
  m_hand->UnSelectCard();
  OnSelCardChanged();
}

// Shows a fading picture for 1.5 s. The picture is recognised by its text, not its pointer: the
// noBig one stands 160 s below the centre and ends in a pass, while others stand 20 s below and
// just remove themselves.
template <class Kit>
void CClimbLocalSeat<Kit>::CannotPushEffect(const char* image) {
  using climb_local_seat::H;
  using climb_local_seat::W;
  const float s = climb_local_seat::S();
  engine::Sprite* effect = engine::Sprite::create(image);
  if (effect == nullptr) return;
  effect->setAnchorPoint(engine::Point(0.5f, 0.5f));
  effect->setScale(1.2f * s);
  const bool noBig = std::string(image) == m_localLook->noBig;
  effect->setPosition(W() / 2, H() / 2 - (noBig ? 160 : 20) * s);
  this->addChild(effect);
  if (noBig) {
    // An earlier prompt is removed with its pending action, so two prompts cannot send two passes.
    CClimbSeat::RemoveNode(m_noBig);
    m_noBig = effect;
    effect->runAction(engine::Sequence::create(engine::FadeOut::create(1.5f),
                                               engine::CallFunc::create([this] { PassRocket(); })));
  } else {
    effect->runAction(engine::Sequence::create(engine::FadeOut::create(1.5f), engine::RemoveSelf::create()));
  }
}

// Runs when the prompt has faded. With noBigShowsPass the seat shows the pass at once, before the
// request goes out.
template <class Kit>
void CClimbLocalSeat<Kit>::PassRocket() {
  CClimbSeat::RemoveNode(m_noBig);
  if (m_localLook->noBigShowsPass) PassCard();
  SendPush(Cards());
}

// A leader needs any valid card type; a follower's cards must pass the rule object's check, and
// without that object the play is refused. Success only sends the request: the cards leave the
// hand in PushCard.
template <class Kit>
bool CClimbLocalSeat<Kit>::OnPushBtnClick() {
  const Cards selected = GetSelectCards();
  bool ok = false;
  if (m_leads) {
    uint8_t key = 0;
    ok = !selected.empty() && Rules::GetCardType(selected, key) != 0;
  } else if (Rules* rules = LocalRules()) {
    ok = rules->CheckWithCard(selected);
  }
  if (!ok) {
    CannotPushEffect(m_localLook->cannotPush);
    return false;
  }
  SendPush(selected);
  return true;
}

// m_mayPush is cleared before sending, so cards dropped after the pass are not played.
template <class Kit>
void CClimbLocalSeat<Kit>::OnPassBtnClick() {
  m_mayPush = false;
  UnSelectCard();
  SendPush(Cards());
}

template <class Kit>
void CClimbLocalSeat<Kit>::OnTipBtnClick() {
  Cards hint;
  Rules* rules = LocalRules();
  if (rules != nullptr && rules->Tip(hint)) {
    // The old selection is cleared first, so that only the hint's cards end up selected.
    UnSelectCard();
    SelectCards(hint);
  } else {
    // Nothing in the hand beats the last play: the hint passes.
    OnPassBtnClick();
  }
}

// Only asks for automatic play to end; the shade and button stay until SetIsAuto(false) is called.
template <class Kit>
void CClimbLocalSeat<Kit>::OnAutoClick() {
  typename Kit::AutoRequest request;
  request.on = false;
  Send(request);
}

// Switching on twice adds nothing new, since the shade and button are made only while their
// pointers are null. Switching off does not restore m_mayPush; that waits for the next
// OnNextPushCard.
template <class Kit>
void CClimbLocalSeat<Kit>::SetIsAuto(bool on) {
  using climb_local_seat::W;
  if (!on) {
    m_auto = false;
    RemoveAutoShade();
    return;
  }
  m_auto = true;
  const float s = climb_local_seat::S();
  if (m_autoShade == nullptr) {
    m_autoShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), W(), 150 * s);
    this->addChild(m_autoShade, 100);
  }
  if (m_autoBtn == nullptr) {
    m_autoBtn = CButton::createOrNull(m_localLook->autoButton);
    if (m_autoBtn != nullptr) {
      m_autoBtn->setPosition(W() / 2, 70 * s);
      m_autoBtn->setScale(s);
      m_autoBtn->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnAutoClick(); });
      this->addChild(m_autoBtn, 100);
    }
  }
  for (CCardSprite* card : m_hand->Dragged()) card->SetIsSelect(false);
  m_hand->CleanCatchCard(false);
  m_hand->UnSelectCard();
  m_hand->SortHandCard();
  if (m_localLook->autoClearsShadows) m_hand->UnShadowCard();
  m_mayPush = false;
}

// The head is tried before the hand. A touch that began there stays with the head through its
// moves and its end, even over the cards.
template <class Kit>
bool CClimbLocalSeat<Kit>::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (Seat::onTouchBegan(touch, event)) return true;
  if (m_auto || !m_handEnabled) return false;
  return m_hand->TouchBegan(touch->getLocation());
}

template <class Kit>
void CClimbLocalSeat<Kit>::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (this->m_touchOnHead || m_auto || !m_handEnabled) return;
  m_hand->TouchMoved(touch->getLocation());
}

template <class Kit>
void CClimbLocalSeat<Kit>::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (this->m_touchOnHead) {
    Seat::onTouchEnded(touch, event);
    return;
  }
  if (m_auto || !m_handEnabled) return;
  const CardHand::TouchEnd end = m_hand->TouchEnded(touch->getLocation());
  if (end == CardHand::kToggled) OnSelCardChanged();
  if (end != CardHand::kDropToPlay) return;
  // Out of turn the drop is not judged, so no refusal picture appears. An unplayed drop sorts the
  // cards back into the hand; after a sent play they are left as they are.
  if (!m_mayPush || !OnPushBtnClick()) m_hand->SortHandCard();
}
