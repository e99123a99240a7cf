// CLottery: the daily roulette of the lobby: twelve prize slots, a pointer the
// player starts once per turn, the consecutive login days and five login-day
// gifts. The server draws the prize; the pointer speeds up, waits for the result,
// then slows down onto the prize's slot and the prize sheet shows what was won.
//
// Use (whatever opens it; no lobby control does today):
//   if (CLottery* roulette = CLottery::create()) lobbyLayer->addChild(roulette, 1000);
// It asks for its details at once and closes with a message when they do not come
// within 3 s, or when a started turn has no usable result within 10 s of full
// speed. The close button and the back key close it, but not while it spins.
// The local gold is locked from a start until the prize sheet goes, and every
// close unlocks it.
#pragma once

#include <functional>
#include <memory>

#include "GameEngine/Catalogue.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "util/EventDispatcher.h"

class CButton;
class CLotteryItem;
class CLotteryItemEx;

class CLottery : public KeyBackLayerT<engine::LayerColor> {
 public:
  enum State { NoDetails = 0, FreeReady = 1, VipReady = 2, PaidReady = 3, Spinning = 4 };
  enum Phase { SpeedingUp = 0, WaitingForResult = 1, SlowingDown = 2, Stopped = 3 };
  enum TurnType { FreeTurn = 0, VipTurn = 1, PaidTurn = 2 };

  ENGINE_CREATE_FUNC(CLottery)
  CLottery();
  ~CLottery() override;
  bool init() override;
  void setCallback(const std::function<void()>& callback) { m_closeCallback = callback; }

  void update(float dt) override;
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
  void onBackKeyClicked() override { OnCloseClick(); }

  void OnRouletteDetailReply(const trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY& reply);
  void OnRouletteTurnReply(const trelon::MSG_LOBBY_ROULETTE_TURN_REPLY& reply);
  void createBK();
  void updateGoReq(int turnType);
  void updateRightGift(int turnType);
  void ShowItemLight();
  void updateRotateOnStart(float dt);
  void updateRotateOnWaitting(float dt);
  void updateRotateOnStoping(float dt);
  void OnGoClick();
  void OnCloseClick();
  void OnClosedAction();
  void OnRotateAniFinished();
  void initTimeout(float dt);

  // The slot the pointer lights: ahead by 30 degrees at a speed above 3, else 5.
  static int LitSlotFor(float rotation, float speed);
  // The last turn onto the target: a full turn plus the way from where it is.
  static float FinalTurnDegrees(float rotation, int target);

  int getState() const { return m_state; }
  int getPhase() const { return m_phase; }
  int getLitSlot() const { return m_litSlot; }
  int getTargetSlot() const { return m_targetSlot; }
  int getTurnType() const { return m_turnType; }
  engine::Sprite* getPointer() const { return m_pPointer; }
  engine::Speed* getSpinAction() const { return m_spinAction.get(); }
  engine::LabelTTF* getSlotLabel(int k) const { return k >= 0 && k < 12 ? m_slotLabels[k] : nullptr; }
  CLotteryItemEx* getGift(int k) const { return k >= 0 && k < 5 ? m_gifts[k] : nullptr; }
  engine::LabelTTF* getLoginDays() const { return m_pLoginDays; }
  engine::Node* getStartBadge() const { return m_pStartBadge; }
  CButton* getStartButton() const { return m_pStart; }

 private:
  using engine::LayerColor::init;
  void startSpin(engine::ActionInterval* rotation, float speed);
  void popupOnParent(const char* text);
  void setLitSlotFromPointer();

  engine::Layer* m_pContent = nullptr;
  std::unique_ptr<trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY> m_details;
  std::unique_ptr<trelon::MSG_LOBBY_ROULETTE_TURN_REPLY> m_result;
  engine::LabelTTF* m_slotLabels[12] = {};
  CLotteryItem* m_slots[12] = {};
  CLotteryItemEx* m_gifts[5] = {};
  engine::Sprite* m_highlights[12] = {};
  engine::Sprite* m_pPointer = nullptr;
  CButton* m_pStart = nullptr;
  engine::Sprite* m_pGlow = nullptr;
  engine::Node* m_pStartBadge = nullptr;
  engine::LabelTTF* m_pLoginDays = nullptr;
  int m_state = NoDetails;
  int m_phase = SpeedingUp;
  // Read every frame, also after the action manager let go of a finished one.
  engine::RefPtr<engine::Speed> m_spinAction;
  float m_phaseTime = 0;
  int m_litSlot = 0;
  int m_targetSlot = 0;
  bool m_resultReceived = false;
  int m_turnType = FreeTurn;
  bool m_detailsReceived = false;
  bool m_closing = false;
  std::function<void()> m_closeCallback;
  Kestov::WeakHost m_weakHost;
};
