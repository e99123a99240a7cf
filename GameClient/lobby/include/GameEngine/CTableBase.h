// CTableBase: the base layer of every game table. It keeps the seats, maps the
// server's chairs onto the views of the screen (the local player at view 0), hears
// the framework messages of the lobby, scene, table and match services, and tells
// the game what happened through the virtual OnEvent... operations. Its second half
// (CTableBaseOverlays.cpp) carries the phrase, expression and voice chat, the
// player card and the timed-match and knock-out overlays.
//
// How a game derives from it:
//
//   class CLordGame : public CTableBase {
//    public:
//     static CLordGame* create() { ... new, init (), autorelease ... }
//     CLordGame() {
//       // The game's listeners, under the table's host, before the base's own
//       // (registered on entering the stage): for an opcode both hear, the
//       // game's handler runs first.
//       Listen<lord::MSG_LORD_DEAL_NOTIFY>([this](lord::MSG_LORD_DEAL_NOTIFY& m) { ... });
//     }
//     bool init() override {
//       if (!CTableBase::init(trelon::PID_LORD, 3)) return false;
//       ...seats...
//       if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
//       return true;
//     }
//     void OnEventUserEnter(ITablePlayer* p, bool ready, bool playing, bool bit0, bool local) override;
//     ...every pure OnEvent... operation...
//   };
//
// and registers its module in its own file (see IGameModule.h):
//
//   IGameModule* IGameModule_get5001() {
//     static CTableModuleT<CLordGame> module(trelon::PID_LORD);
//     return &module;
//   }
//   KESTOV_REGISTER_GAME_MODULE(trelon::PID_LORD, IGameModule_get5001);
//
// A game that overrides onEnter, onExit or update calls the base's first. The
// base's onExit deletes the seated players and drops every listener of the table
// (the game's too): after it, a game holds no player pointer.
//
// Seats: for every game but Texas Hold'em (5008) GetSeats () has exactly chair-count
// entries indexed by view id, an empty seat being null; view = (chair + chair count
// - local chair) mod chair count. For 5008 it is the list of seated players in
// arrival order. A chair outside [0, chair count) in any message is refused and
// logged, never folded onto a seat. Seat entries are owned by the table: a player
// pointer stays valid until OnEventUserLeave of its view, until the next
// OnEventUserEnter on its view (the old one is deleted after that call returns),
// or until the table leaves the stage.
//
// Everything runs on the engine's main thread: messages arrive from DealNetMsg in
// the table's own per-frame tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/INetManage.h"
#include "GameEngine/ITablePlayer.h"
#include "GameEngine/NetEvent.h"
#include "UI/util/KeyBackLayer.h"
#include "component/KMatch/KMatchRecords.h"
#include "component/Match/MatchRecords.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "protocol/trelon_types.h"
#include "tproto/Message.h"
#include "util/EventDispatcher.h"

class CTablePlayer;
class CWaitingLayer;
struct Phrase;
struct TableOverlayState;

namespace trelon {
class TGD_TABLE_PLAYER;
}

class CTableBase : public KeyBackLayerT<engine::Layer> {
 public:
  CTableBase();
  ~CTableBase() override;

  // The engine's per-frame tick: dispatches the queued server messages.
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  // The back key leaves the room (SendLeaveSceneRequest).
  void onBackKeyClicked() override;

  // Each game's own init calls it first. Always true.
  virtual bool init(trelon::PID pid, int32_t chairCount);
  // Raised 1 s after entering the stage and 1 s after the return to the
  // foreground; games play their music.
  virtual void startBKMusic(float dt);
  // A refused leave: 0x83031806 tells the player to leave after the game.
  virtual void OnEventLeaveFailed(int32_t code);
  // Every seated player, the local player first; ready, playing and bit0 are
  // bits 9, 11 and 0 of the player's state.
  virtual void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) = 0;
  // A player other than the local one left view viewId (not raised in 5008).
  virtual void OnEventUserLeave(int32_t viewId, int32_t reserved) = 0;
  // Never raised by the framework.
  virtual void OnEventUserDisconnect(ITablePlayer* player) = 0;
  virtual void OnEventUserReconnect(ITablePlayer* player) = 0;
  virtual void OnEventUserGoldUpdate(ITablePlayer* player) = 0;
  // A ready notification. player is NULL when the user it names is not seated
  // here (a hostile or stale message): games must handle null.
  virtual void OnEventUserReady(ITablePlayer* player) = 0;
  virtual void OnEventUserReplace(ITablePlayer* player);
  // After the table welcome has set the base score.
  virtual void OnEventUpdateTableBaseGold() = 0;
  virtual void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) = 0;
  virtual void OnEventEFaceChat(ITablePlayer* player, int32_t expressionId) = 0;
  // A voice clip arrived and is being played.
  virtual void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) = 0;
  // On the table welcome and after a new login: the game clears its hand.
  virtual void OnEventResetGame() = 0;
  virtual void OnEventLocalUserStartPeizhuo();
  virtual void OnEventLocalUserPeizhuoSucc(int32_t code);
  virtual void OnEventLocalUserPeizhuoFailed(int32_t code);
  virtual void OnEventLocalUserPeizhuoFinished();
  virtual void PumpSettingDlg();
  virtual void PumpChatDlg();
  virtual void PumpChatDlg(const std::vector<Phrase>& phrases);
  virtual void OnPumpPeizhuoTip();
  virtual void OnReleasePeizhuoTip();
  virtual void OnPumpVoiceChatTip();
  virtual void OnReleaseVoiceChatTip();
  virtual void PumpUserInfo(int32_t viewId, const engine::Point& point, int32_t flag);
  virtual bool PumpUserInfoByUserId(int32_t userId, const engine::Point& point, int32_t flag);
  // Raised by the games at their game end; nothing in the base.
  virtual void OnGameEnd();
  virtual void PumpKMatchWaiting();
  virtual void PumpKMatchWaitingNext();
  // Where a knock-out score change floats up for a view; games override it.
  virtual engine::Point GetKMatchScorePos(int32_t viewId);
  virtual void PumpKMatchLose(int32_t rank);
  virtual void PumpKMatchAward(int32_t rank);

  // Ready: the table's ready request, or a table-matching request while the user
  // has no table.
  void SendReadyRequest();
  void SendPeizhuoRequest() { SendPeizhuoRequest2(0); }
  void SendPeizhuoRequest2(int32_t mode);
  // Changing the table is a new table-matching request.
  void SendChangeTableRequest() { SendPeizhuoRequest(); }
  // Leaves the room: asks first in a running match; a second request while one is
  // pending and less than 3 s old is dropped.
  void SendLeaveSceneRequest();
  void SendLeaveTableRequest();

  // The view of a chair; -1 while the local player is not seated or for a chair
  // outside [0, chair count).
  int32_t CalcViewId(int32_t chair);
  ITablePlayer* GetTablePlayerById(int32_t userId);
  ITablePlayer* GetTablePlayerByChairId(int32_t chair);
  ITablePlayer* GetTablePlayerByViewId(int32_t viewId);
  bool IsLocalPlayerOnTable();
  // 1 in a match scene (category 9), else 0.
  int32_t GetGameType();
  bool IsGaming() { return true; }

  // The overlays' widgets (CTableBaseOverlays.cpp).
  // The hold-to-talk button, once; null when the table has one already. Default
  // images unless both are given.
  engine::Node* CreateVoiceChatBtn(const engine::Point& point, const char* normalImage = nullptr,
                                   const char* pressedImage = nullptr);
  engine::Node* CreateMatchPanel(const engine::Point& point, const MatchResData& resources);
  engine::Node* CreateKMatchPanel(const engine::Point& point, const char* image = nullptr);
  void AudioChatBegin();
  void AudioChatCancel();
  void AudioChatFinished();
  void RecorderTimer(float dt);
  void SendKMatchSignUp();
  void KMatchShare();

 protected:
  // What the games read of the table.
  trelon::PID GetGameId() const { return m_gameId; }
  int32_t GetChairCount() const { return m_chairCount; }
  // -1 until the table welcome names the table.
  int32_t GetTableId() const { return m_tableId; }
  // The room's base score until the table welcome gives the table's own.
  int32_t GetBaseScore() const { return m_baseScore; }
  // Field 3 of the table welcome.
  int32_t GetWelcomeValue() const { return m_welcomeValue; }
  // By view id (5008: in arrival order); see the head of this file.
  const std::vector<ITablePlayer*>& GetSeats() const { return m_seats; }
  // The host of every listener of the table; unlinked when it leaves the stage.
  Kestov::WeakHost* GetListenerHost() { return &m_weakHost; }
  bool IsInMatch() const { return m_inMatch; }
  // The leave request without the match question (the 3 s throttle holds).
  void SendLeaveSceneRequestUnasked();
  bool IsLeavePending() const { return m_leavePending; }

  // Registers handle for Msg under the table's host at priority 0; handle runs
  // only when the payload parses (what does not parse is logged and dropped).
  template <class Msg, class Handler>
  void Listen(Handler handle) {
    gameengine::ListenTyped<Msg>(*INetManage::shareNetMgr(), &m_weakHost, handle, 0);
  }
  void ListenOpcode(int32_t opcode, std::function<void(int64_t a)> handle);

 private:
  friend struct TableOverlayState;

  void RegisterFrameworkListeners();
  // The overlays' listeners (CTableBaseOverlays.cpp), each group in its place
  // of the registration order.
  void RegisterOverlayCardListener();
  void RegisterOverlayChatListeners();
  void RegisterOverlayTimedMatchListeners();
  void RegisterOverlayKMatchListeners();
  void OnPhrase(int64_t a);
  void OnExpression(int64_t a);
  void OnSpeak(int64_t a);
  void OnRoleCard(int64_t a);
  void OnMatchRules(int64_t a);
  void OnMatchRoundEnd(int64_t a);
  void OnKMatchRules(int64_t a);
  void OnKMatchScore(int64_t a);
  void OnKMatchStageBegin(int64_t a);
  void OnKMatchOut(int64_t a);
  void OnKMatchScoreChange(int64_t a);
  void OnKMatchPrompt(int64_t a);
  void OnKMatchSignUpReply(int64_t a);
  void KMatchSignUpTimeout(float dt);
  void SendKMatchEnter(int32_t roundId, int32_t gameId);
  void FloatKMatchScoreChange(ITablePlayer* player, int32_t change);
  void ShowKMatchWaitingTip(const char* image, bool later);
  // A received clip (the speak notification, or the speaker's own clip just
  // sent), played at the seat of the user its header names.
  void OnSpeakClip(const std::string& clip);
  void OnTableWelcome(int64_t a);
  void OnPlayerEnter(int64_t a);
  void OnPlayerLeave(int64_t a);
  void OnReady(int64_t a);
  void OnReplace(int64_t a);
  void OnRoleData(int64_t a);
  void OnEnterSceneReply(int64_t a);
  void OnLeaveSceneReply(int64_t a);
  void OnLoginSucceeded();
  void OnGameBegin();
  void OnGameEndNotify();
  void OnToBackground();
  void OnToForeground();
  void AutoReady(float dt);
  void EnableEffects(float dt);
  void ShowRechargeQuestion();
  // Seats one player record; players retired by the seating are deleted by the
  // caller once every OnEventUserEnter of the message has run.
  void SeatPlayer(const trelon::TGD_TABLE_PLAYER& record, std::vector<ITablePlayer*>* retired);
  // Empties the seats into retired; localSeatedAgain: the local player takes view
  // 0 again right after.
  void ClearSeats(bool localSeatedAgain, std::vector<ITablePlayer*>* retired);
  // False when record's chair is outside the table's (Texas Hold'em seats any).
  bool ChairFits(const trelon::TGD_TABLE_PLAYER& record) const;
  static void DeletePlayers(std::vector<ITablePlayer*>* players);
  int32_t LocalChair();

  Kestov::WeakHost m_weakHost;
  std::vector<ITablePlayer*> m_seats;
  trelon::PID m_gameId = 0;
  int32_t m_chairCount = 0;
  int32_t m_tableId = -1;
  int32_t m_baseScore = 0;
  int32_t m_welcomeValue = 0;
  CWaitingLayer* m_tipLayer = nullptr;
  std::unique_ptr<TableOverlayState> m_overlay;
  bool m_inMatch = false;
  bool m_leavePending = false;
  int64_t m_lastLeaveTime = 0;  // seconds since 1970
};
