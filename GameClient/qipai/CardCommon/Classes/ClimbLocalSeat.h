// CClimbLocalSeat: the local player's seat view of a climbing game's table (Dou Di
// Zhu, the Tangshan game), laid on the game's own seat view: the hand (CardHand)
// and what touches do to it, the play buttons of a turn (pass, hint, play), the
// check of a selection against the rule object before it is sent, the cannot-beat
// prompt with its automatic pass, taking played cards out of the hand, and
// automatic play with its shade and button. The game's local seat derives from it
// and adds its declaring or calling panels and its places.
//
// Kit names a game's pieces:
//   Seat        its seat view (derived from CClimbSeat) with the virtual turn
//               operations Reset, OnGameStart, OnNextPushCard, SetHandCard,
//               AddHandCard, PushCard, PassCard, SetIsAuto and CleanHandCard;
//   PushBtn     its play-button row: Create (), SetCallBack (type, callback),
//               SetBtnEnabled (type, on), with the types BTN_PASS, BTN_TIP, BTN_PUSH;
//   Rules       its rule object: static GetCardType (cards, key), 0 for a refused
//               play, CheckWithCard, CalcTip, Tip and GetTipCards;
//   PushRequest and AutoRequest, its play request {cards} and automatic-play
//               request {on}.
// The game gives the rule object (LocalRules) and its pictures and variants
// (ClimbLocalLook). The members are defined in ClimbLocalSeatImpl.h, which a game
// includes in the one source file that instantiates the template explicitly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "CardHand.h"
#include "ClimbSeat.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "tproto/Message.h"

class CButton;

// A game's pictures and where its local seat plays differently.
struct ClimbLocalLook {
  const char* noBig;       // the cannot-beat prompt, before its automatic pass
  const char* cannotPush;  // a refused play
  const char* autoButton;  // leaves automatic play
  // The cannot-beat prompt runs only when the hints found nothing to beat with.
  bool noBigOnlyWithoutHint;
  // The automatic pass after the prompt shows the pass sign itself.
  bool noBigShowsPass;
  // Switching automatic play on also clears the cards' shadows.
  bool autoClearsShadows;
  // A play that empties the hand leaves automatic play.
  bool autoOffWhenPlayedOut;
};

template <class Kit>
class CClimbLocalSeat : public Kit::Seat {
 public:
  typedef typename Kit::Seat Seat;
  typedef typename Kit::PushBtn PushBtn;
  typedef typename Kit::Rules Rules;
  typedef CClimbSeat::Cards Cards;
  // How the seat's requests leave; the network manager's table send unless a test
  // or the desktop host sets another.
  typedef std::function<void(tproto::MessageWithOpcode&)> Sender;

  void Reset() override;
  void OnGameStart() override;
  void OnNextPushCard(bool leads, bool cannotBeat) override;
  void SetHandCard(const Cards& bytes, int count) override;
  void AddHandCard(const Cards& bytes, int count) override;
  void PushCard(const Cards& bytes, int count, bool flag, bool fromHand) override;
  void PassCard() override;
  void SetIsAuto(bool on) override;
  void ResetPushCardPos() override;
  void CleanHandCard() override;
  engine::Point GetReadyPos() override { return PlaceOf(&ClimbSeatPlaces::ready); }
  engine::Point GetHeadBKPos() override { return PlaceOf(&ClimbSeatPlaces::headBack); }
  engine::Point GetHeadPos() override { return PlaceOf(&ClimbSeatPlaces::headBack); }
  engine::Point GetHandCardPos() override { return PlaceOf(&ClimbSeatPlaces::hand); }
  engine::Point GetPushCardPos() override { return PlaceOf(&ClimbSeatPlaces::push); }
  engine::Point GetPassCardPos() override { return PlaceOf(&ClimbSeatPlaces::pass); }
  engine::Point GetCallSignPos() override { return PlaceOf(&ClimbSeatPlaces::callSign); }

  // The selected cards: the hand's, then the dragged ones.
  Cards GetSelectCards() const { return m_hand->SelectedBytes(); }
  void SelectCards(const Cards& bytes);
  void UnSelectCard();
  void UnShadowCard() { m_hand->UnShadowCard(); }
  // The hand's cards in display order, then the dragged ones.
  Cards GetHandCards() const { return m_hand->Bytes(); }
  void OnSelCardChanged() {}
  void CannotPushEffect(const char* image);

  // True when the selection was sent.
  bool OnPushBtnClick();
  void OnPassBtnClick();
  void OnTipBtnClick();
  void OnAutoClick();
  void PassRocket();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  CardHand& Hand() { return *m_hand; }
  void SetSender(const Sender& sender) { m_sender = sender; }
  bool IsAuto() const { return m_auto; }
  bool IsHandEnabled() const { return m_handEnabled; }
  bool MayPush() const { return m_mayPush; }
  bool Leads() const { return m_leads; }
  PushBtn* GetPushButtons() const { return m_pushBtn; }
  CButton* GetAutoButton() const { return m_autoBtn; }
  engine::Node* GetAutoShade() const { return m_autoShade; }
  engine::Sprite* GetNoBigPrompt() const { return m_noBig; }

 protected:
  engine::Point PlaceOf(ClimbPlace ClimbSeatPlaces::*place) const {
    return m_places != nullptr ? (m_places->*place).At() : engine::Point();
  }
  // After the seat's own init: the hand, the table send and the seat's places.
  bool initLocalSeat(const ClimbLocalLook& look, const ClimbSeatPlaces& places);
  // The rule object the selection is checked and hinted with; null while none.
  virtual Rules* LocalRules() = 0;
  float PushCardScale() override;

  void RemovePushButtons();
  void RemoveAutoShade();
  void SendPush(const Cards& cards);
  void Send(tproto::MessageWithOpcode& message);

  const ClimbLocalLook* m_localLook = nullptr;
  const ClimbSeatPlaces* m_places = nullptr;
  std::unique_ptr<CardHand> m_hand;
  PushBtn* m_pushBtn = nullptr;
  engine::LayerColor* m_autoShade = nullptr;
  CButton* m_autoBtn = nullptr;
  // The pending automatic pass of the cannot-beat prompt; a reset removes it.
  engine::Sprite* m_noBig = nullptr;
  bool m_handEnabled = false;
  bool m_mayPush = false;
  bool m_leads = false;
  bool m_auto = false;
  Sender m_sender;
};
