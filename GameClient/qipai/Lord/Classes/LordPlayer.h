// The three seat views of the Dou Di Zhu table: CLordPlayer shows one seated
// player (head, name, gold, VIP badge, ready and lord marks), the clock of a turn,
// the call sign, the pass sign and the played cards; views 1 (right) and 2 (left)
// also show a face-down card with the number of cards left. CLordPlayer0, the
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
#include "LordTipHelp.h"
#include "engine/engine.h"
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

class CLordPlayer : public engine::Layer {
 public:
  typedef std::vector<uint8_t> Cards;
  typedef std::function<void(int viewId)> HeadClick;

  // The class of the view (0, 1 or 2), initialised and autoreleased; null for
  // another view id.
  static CLordPlayer* create(int viewId);
  virtual bool initWithView(int viewId);
  ~CLordPlayer() override;

  virtual void Reset();
  // Shows the player; a view that already shows one replaces its sprites.
  virtual void OnUserEnter(ITablePlayer* player);
  virtual void OnUserLeave();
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
  virtual bool IsUserExist();
  virtual int GetUserId();
  virtual int GetViewId();
  // -1 while the seat is empty.
  virtual int GetChairId();
  // True while the seat is empty.
  virtual bool IsMale();
  virtual std::string GetNickName();
  virtual void UpdateGold();
  virtual bool HitTestHead(const engine::Point& point);
  virtual void SetIsReady(bool ready);
  virtual void SetIsLord(bool lord);
  virtual void StartTimer(float seconds);
  virtual void CleanTimer();
  virtual void ResetPushCardPos();
  virtual void CleanCallSign();
  virtual void CleanHandCard();
  virtual void CleanPushCard();
  virtual void SetClickHeadCallback(const HeadClick& callback);
  virtual engine::Point GetReadyPos();
  virtual engine::Point GetHeadBKPos();
  virtual engine::Point GetHeadPos();
  virtual engine::Point GetHandCardPos();
  virtual engine::Point GetPushCardPos();
  virtual engine::Point GetPassCardPos();
  virtual engine::Point GetCallSignPos();

  // The local seat whose rule object records the plays this seat shows.
  void SetLocalSeat(CLordPlayer0* local) { m_local = local; }
  // Moves a node to the top of the view's children.
  void ReAddChild(engine::Node* node);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // What tests and the desktop host read.
  ITablePlayer* GetPlayer() const { return m_player; }
  int GetCardCount() const { return m_cardCount; }
  const CardRows::Sprites& GetPushCards() const { return m_pushCards; }
  engine::Sprite* GetCallSign() const { return m_callSign; }
  engine::Sprite* GetPassSign() const { return m_passSign; }
  engine::Sprite* GetReadyMark() const { return m_ready; }
  engine::Sprite* GetLordMark() const { return m_lord; }
  CSeatClock* GetClock() const { return m_clock; }
  engine::LabelTTF* GetNameLabel() const { return m_name; }

 protected:
  // Played cards of this view (the local seat's are larger).
  virtual float PushCardScale();
  void RemoveSeatSprites();
  void ShowGold();
  void PlayEffect(const char* file);
  CTipHelp* Rules();

  ITablePlayer* m_player = nullptr;
  int m_viewId = 0;
  CSeatClock* m_clock = nullptr;
  engine::Sprite* m_ready = nullptr;
  engine::Sprite* m_goldBack = nullptr;
  engine::Sprite* m_headBack = nullptr;
  CAsynUserHead* m_head = nullptr;
  engine::LabelTTF* m_name = nullptr;
  engine::Sprite* m_vip = nullptr;
  CGameHeadGold* m_gold = nullptr;
  engine::Sprite* m_lord = nullptr;
  CLordCard* m_backCard = nullptr;
  engine::LabelAtlas* m_countLabel = nullptr;
  int m_cardCount = 0;
  CardRows::Sprites m_pushCards;
  engine::Sprite* m_passSign = nullptr;
  engine::Sprite* m_callSign = nullptr;
  HeadClick m_headClick;
  CLordPlayer0* m_local = nullptr;
  bool m_touchOnHead = false;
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
