// CLordGame: the Dou Di Zhu table (game 5001, three chairs). It hears the game's
// messages (lord_messages.msg), checks each one (LordProtocol.h) and drives the
// three seat views (LordPlayer.h) and the panels: dealing, calling and grabbing
// the lord, the bottom cards, plays in turn, showing the hands, the game end with
// its spring effects and end panel, automatic play, the mission and reconnecting.
//
// A hand: waiting (ready marks) -> dealing (SENDCARD; the local cards arrive one
// every 0.05 s) -> calling (CALL until GAMESTART) -> playing (PUSHCARD) -> end
// (SHOWCARD shows the others' cards 1 s later; GAMEEND) -> continue, change table
// or leave. RECONNECT rebuilds the calling or playing state in one message.
//
// Timers that belong to a hand (the deal, the show-cards) are cancelled by every
// reset, by a new deal and by a reconnect's restored hand, so that nothing of one
// hand reaches the next.
#pragma once

#include <cstdint>
#include <vector>

#include "CardDealTimer.h"
#include "ClimbTable.h"
#include "GameEngine/CTableBase.h"
#include "engine/extensions.h"
#include "Lord/lord_messages.h"
#include "LordTipHelp.h"

class CLordGameEnd;
class CLordMission;
class CLordPlayer;
class CLordTop;
class CLordTopEvent;

class CLordGame : public CClimbTable<CLordPlayer, 3> {
 public:
  static CLordGame* create();
  CLordGame();
  ~CLordGame() override;

  bool init() override;
  void startBKMusic(float dt) override;
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUpdateTableBaseGold() override;
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventResetGame() override;
  void PumpChatDlg() override;
  engine::Point GetKMatchScorePos(int32_t viewId) override;

  // Before the next hand: clears the seats, panels and the hand's timers.
  void ResetGame() override;
  void SendHandCard(const std::vector<uint8_t>& cards, int count);
  void PlayStartEffect();
  void PlayGameEndEffect(bool win);
  void PlayCallEffect(bool male, bool callingPhase, bool called);
  void PlayPassEffect(bool male);
  void PlayPushEffect(bool male, const std::vector<uint8_t>& cards, int count);
  void PlayCardAniEffect(LORD_CARD_TYPE type);
  void OnTopEvent(const CLordTopEvent& event);
  void OnSendHandCardTimer(float dt);
  void OnLordShowCardTimer(float dt);
  void removeFeiji(engine::Node* node);
  // The end of an effect's first loop removes it.
  void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                      const std::string& name) override;
  // The rules sheet of the help button.
  void ShowRules();

  void OnSendCardMsg(trelon::MSG_LORD_SENDCARD& msg);
  void OnCallLordMsg(trelon::MSG_LORD_CALL& msg);
  void OnGameStartMsg(trelon::MSG_LORD_GAMESTART& msg);
  void OnPushCardMsg(trelon::MSG_LORD_PUSHCARD& msg);
  void OnShowCardMsg(trelon::MSG_LORD_SHOWCARD& msg);
  void OnGameEndMsg(trelon::MSG_LORD_GAMEEND& msg);
  void OnReconnectMsg(trelon::MSG_LORD_RECONNECT& msg);
  void OnAutoMsg(trelon::MSG_LORD_AUTO& msg);
  void OnTaskFinished(trelon::MSG_LORD_CHECK_TASK& msg);

  // What tests and the desktop host read.
  CLordTop* GetTop() const { return m_top; }
  CLordMission* GetMission() const { return m_mission; }
  CLordGameEnd* GetGameEnd() const { return m_gameEnd; }
  size_t PendingDeal() const { return m_deal.Pending(); }
  bool HasPendingShowCards() const { return !m_pendingShowCards.cardsByChair.empty(); }

 private:
  BubblePlace BubblePlaceOf(int32_t viewId) override;
  void ClearHandState();
  void RemovePanels();
  void AddMission(uint8_t type, uint16_t multiple, uint16_t value, const engine::Point& at);
  void OnGameEndEvent(int type);

  CLordTop* m_top = nullptr;
  CLordMission* m_mission = nullptr;
  CLordGameEnd* m_gameEnd = nullptr;
  trelon::MSG_LORD_SHOWCARD m_pendingShowCards;
  CardDealTimer m_deal;
  // The chair whose call turn starts when the deal animation ends (chair 0's only
  // then, the others' also at once); -1 when none. A call or the start of play
  // during the deal forgets it: the turn it would start again is over.
  int32_t m_firstCaller = -1;
};
