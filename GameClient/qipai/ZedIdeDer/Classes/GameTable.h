// The ZedIdeDer table (game 7001, two chairs, portrait 720 x 1280): it turns
// the server's messages into board animations, countdowns, tips and dialogs,
// and the player's layout, moves, draw and give-up into requests.
//
// Frames: every point in a message is in the server's frame; the table turns
// it with the local chair (GameLogic::ViewToLogic / LogicToView) after the
// checked decoders of GameLogic have passed it. Views: 0 the local player (at
// the bottom), 1 the opponent.
//
// Its widgets reach it only through EventD, which its constructor resets: it
// hears 10, 23, 24, 26 to 32, 50 and 51 (ZHZCommon.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChessDefines.h"
#include "GameEngine/CTableBase.h"
#include "ZedIdeDer/zhz_messages.h"
#include "engine/Types.h"

class IUser;

namespace ZedIdeDer {

class Chessboard;
class PlayerNode;
class StatusTip;

class GameTable : public CTableBase {
 public:
  static GameTable* create();
  GameTable();
  ~GameTable() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void startBKMusic(float dt) override;

  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t, int32_t) override {}
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  void OnEventUserReady(ITablePlayer*) override {}
  void OnEventUpdateTableBaseGold() override {}
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override {}
  void PumpChatDlg() override;

  // The layout on the board as the ready request (hides the base's).
  void SendReadyRequest();

  void showPlayer(int view, ITablePlayer* player);
  void showPlayer(int view, IUser* localUser);
  void hidePlayer(int view);
  void updatePlayer(int view);
  void showLocalPlayer();
  void showCountdown(int view, float seconds);
  void showMoveState(int chair, int seconds);
  void setStatus(const std::string& text);
  void updateStatus();
  void showTimeoutTip(int view, int count, int limit);
  void showNeedFightTip(int view, int count, int limit);
  void showAlert(bool up);
  void showBeginAnimation();

  // Events of EventD.
  void OnLayoutCompleted();
  void OnMoveCompleted(const std::vector<SMALL_POINT>& path);
  void OnClickExit();
  void OnClickDraw();
  void OnClickDrawConfirm();
  void OnClickDrawAgree();
  void OnClickDrawRefuse();
  void OnClickGiveup();
  void OnClickGiveupConfirm();
  void OnClickContinue();
  void OnClickPeizhuo();

  // Server messages.
  void OnReadyNotify(const MSG_ZHZ_READY_NOTIFY& m);
  void OnMoveNotify(const MSG_ZHZ_MOVE_NOTIFY& m);
  void OnMoveTimeout(const MSG_ZHZ_MOVE_TIMEOUT& m);
  void OnDrawReply(const MSG_ZHZ_DRAW_REPLY& m);
  void OnDrawAsk(const MSG_ZHZ_DRAW_ASK& m);
  void OnNotifyGameBegin(const MSG_ZHZ_NOTIFY_BEGIN& m);
  void OnNotifyGameEnd(const MSG_ZHZ_NOTIFY_END& m);
  void OnNotifyLeaderDead(const MSG_ZHZ_NOTIFY_LEADER_DEAD& m);
  void OnNotifyNeedFight(const MSG_ZHZ_NOTIFY_NEED_FIGHT& m);
  void OnNotifyGameStates(const MSG_ZHZ_NOTIFY_GAME_STATES& m);
  void OnPlayerLeaveNotify(const trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m);

  // The texts of the tips, for a view (0 "您", 1 "对方").
  static std::string TimeoutTipText(int view, int count, int limit);
  static std::string NeedFightTipText(int view, int count, int limit);

  Chessboard* board() const { return m_board; }
  PlayerNode* playerNode(int view) const { return view == 0 || view == 1 ? m_players[view] : nullptr; }
  StatusTip* status() const { return m_status; }
  int localChair() const { return m_localChair; }

 private:
  void initUI();
  void initTopMenu();
  void Send(tproto::MessageWithOpcode& message);
  void ShowDialog(const std::string& text, const char* face1, int kind1, int id1, const char* face2 = nullptr,
                  int kind2 = 0, int id2 = 0);
  // Where a chat bubble of the view stands; false without a player view.
  bool BubblePoint(int view, float width, engine::Point* at, engine::Point* anchor) const;

  int m_localChair = 0;
  Chessboard* m_board = nullptr;
  PlayerNode* m_players[2] = {nullptr, nullptr};
  StatusTip* m_status = nullptr;
};

}  // namespace ZedIdeDer
