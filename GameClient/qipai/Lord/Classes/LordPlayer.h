// The three seat views of the Dou Di Zhu table: CLordPlayer shows one seated
// player (head, name, gold, VIP badge, ready and lord marks), the clock of a turn,
// the call sign, the pass sign and the played cards; views 1 (right) and 2 (left)
// also show a face-down card with the number of cards left. What the climbing
// games' seats show alike is CClimbSeat's (CardCommon). CLordPlayer0, the
// local player's view at the bottom, also holds the hand (CardHand), the call and
// play buttons and automatic play, and sends the game's requests itself.
//
// The local seat owns the rule object (CTipHelp), fresh at every Reset; the other
// seats record every play they show in it (SetLocalSeat links them), so that the
// local player's hints and checks are made against the last play of another
// player. The table drives the views through the virtual operations below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CardHand.h"
#include "ClimbSeat.h"
#include "LordTipHelp.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "tproto/Message.h"

class CAsynUserHead;
class CGameHeadGold;
class CLordCallBtn;
class CLordCard;
class CLordPlayer0;
class CLordPushBtn;
class CSeatClock;
class CButton;
class ITablePlayer;

class CLordPlayer : public CClimbSeat {
 public:
  // The class of the view (0, 1 or 2), initialised and autoreleased; null for
  // another view id.
  static CLordPlayer* create(int viewId);
  virtual bool initWithView(int viewId);
  ~CLordPlayer() override;

  virtual void Reset();
  virtual void OnGameStart();
  virtual void OnUserCall(bool called, int phase);
  virtual void OnNextCall(int phase);
  virtual void OnNextPushCard(bool leads, bool cannotBeat);
  virtual void SetHandCard(const Cards& bytes, int count);
  virtual void AddHandCard(const Cards& bytes, int count);
  // flag is passed by the table but never read.
  virtual void PushCard(const Cards& bytes, int count, bool flag, bool fromHand);
  virtual void PassCard();
  virtual void SetIsAuto(bool on);
  virtual void OnGameEnd();
  virtual void SetIsLord(bool lord);

  // The local seat whose rule object records the plays this seat shows.
  void SetLocalSeat(CLordPlayer0* local) { m_local = local; }

  engine::Sprite* GetLordMark() const { return m_lord; }

 protected:
  CCardSprite* CreateCard(uint8_t card) override;
  engine::Point GetClockPos() override;
  void RemoveSeatSprites() override;
  CTipHelp* Rules();

  engine::Sprite* m_lord = nullptr;
  CLordPlayer0* m_local = nullptr;
};

class CLordPlayer0 : public CLordPlayer {
 public:
  // How the seat's requests leave; the network manager's table send unless a
  // test or the desktop host sets another.
  typedef std::function<void(tproto::MessageWithOpcode&)> Sender;

  bool initWithView(int viewId) override;

  void Reset() override;
  void OnGameStart() override;
  void OnUserCall(bool called, int phase) override;
  void OnNextCall(int phase) override;
  void OnNextPushCard(bool leads, bool cannotBeat) override;
  void SetHandCard(const Cards& bytes, int count) override;
  void AddHandCard(const Cards& bytes, int count) override;
  void PushCard(const Cards& bytes, int count, bool flag, bool fromHand) override;
  void PassCard() override;
  void SetIsAuto(bool on) override;
  void ResetPushCardPos() override;
  void CleanHandCard() override;
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetHandCardPos() override;
  engine::Point GetPushCardPos() override;
  engine::Point GetPassCardPos() override;
  engine::Point GetCallSignPos() override;

  // The selected cards: the hand's, then the dragged ones.
  Cards GetSelectCards() const;
  void SelectCards(const Cards& bytes);
  void UnSelectCard();
  void UnShadowCard();
  // The hand's cards in display order, then the dragged ones.
  Cards GetHandCards() const;
  void OnSelCardChanged() {}
  void CannotPushEffect(const char* image);

  void OnCallBtnClick();
  void OnCallPassClick();
  // True when the selection was sent.
  bool OnPushBtnClick();
  void OnPassBtnClick();
  void OnTipBtnClick();
  void OnAutoClick();
  void PassRocket();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  CTipHelp* GetTipHelp() { return m_tipHelp.get(); }
  CardHand& Hand() { return *m_hand; }
  void SetSender(const Sender& sender) { m_sender = sender; }
  bool IsAuto() const { return m_auto; }
  bool IsHandEnabled() const { return m_handEnabled; }
  bool MayPush() const { return m_mayPush; }
  bool Leads() const { return m_leads; }
  CLordCallBtn* GetCallButtons() const { return m_callBtn; }
  CLordPushBtn* GetPushButtons() const { return m_pushBtn; }
  CButton* GetAutoButton() const { return m_autoBtn; }
  engine::Node* GetAutoShade() const { return m_autoShade; }
  engine::Sprite* GetNoBigPrompt() const { return m_noBig; }

 protected:
  float PushCardScale() override;

 private:
  void RemoveCallButtons();
  void RemovePushButtons();
  void RemoveAutoShade();
  void SendCall(bool call);
  void SendPush(const Cards& cards);
  void Send(tproto::MessageWithOpcode& message);

  std::unique_ptr<CardHand> m_hand;
  CLordCallBtn* m_callBtn = nullptr;
  CLordPushBtn* m_pushBtn = nullptr;
  engine::LayerColor* m_autoShade = nullptr;
  CButton* m_autoBtn = nullptr;
  // The pending automatic pass of the cannot-beat prompt; a reset removes it.
  engine::Sprite* m_noBig = nullptr;
  bool m_handEnabled = false;
  bool m_mayPush = false;
  bool m_leads = false;
  bool m_auto = false;
  std::unique_ptr<CTipHelp> m_tipHelp;
  Sender m_sender;
};

class CLordPlayer1 : public CLordPlayer {
 public:
  void ResetPushCardPos() override;
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetHandCardPos() override;
  engine::Point GetPushCardPos() override;
  engine::Point GetPassCardPos() override;
  engine::Point GetCallSignPos() override;
};

class CLordPlayer2 : public CLordPlayer {
 public:
  void ResetPushCardPos() override;
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetHandCardPos() override;
  engine::Point GetPushCardPos() override;
  engine::Point GetPassCardPos() override;
  engine::Point GetCallSignPos() override;
};
