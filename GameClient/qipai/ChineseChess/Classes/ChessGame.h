// CChessGame: the Chinese chess table (game 7002, two chairs, portrait 720 x
// 1280). It runs the module's whole life on one table scene: the start menu
// (a regular game, hosting an endgame from the list, taking up a hosted one),
// matching and seating, the board and the colour choice, the game with its
// clocks and its take-back, draw and give-up requests, the game end and the
// way back. Its messages are chess_messages.msg; the board is the local side
// view's (ChessPlayer.h), the panels ChessPanels.h.
//
// Modes: 0 start menu, 1 endgame list, 2 taking up a hosted endgame, 3 a
// regular game, 4 hosting an endgame, 5 the notice that no host is waiting.
// A game: INITSTONE (board) -> SELECT (colours) -> GAMESTART -> MOVESTONE ...
// -> GAMEEND -> continue, change table or back. RECONNECT restores the colour
// choice (phase 2) or the game (phase 3).
//
// Chairs from the server are 0 and 1 (255 none); any other chair is refused
// and logged, and a chair whose side view is missing is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChineseChess/chess_messages.h"
#include "GameEngine/CTableBase.h"
#include "engine/extensions.h"

class IGameModule;
class TrumpetPanel;

// The module's factory: its table for game 7002.
IGameModule* IGameModule_get7002();

namespace CCHESS {

class CChessBK;
class CChessCrack;
class CChessGameEnd;
class CChessGameStart;
class CChessPlayer;
class CChessPlayer0;
class CChessRequire;
class CChessTop;

// The failure of a match request when no endgame host is waiting.
constexpr int32_t kNoEndgameHost = static_cast<int32_t>(0x82340010u);

class CChessGame : public CTableBase {
 public:
  enum Mode { kMenu = 0, kCrackList = 1, kTakeUp = 2, kRegular = 3, kHosting = 4, kNoHost = 5 };

  static CChessGame* create();
  CChessGame();
  ~CChessGame() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onBackKeyClicked() override;
  void startBKMusic(float dt) override;
  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t viewId, int32_t reserved) override;
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  // A null player (a ready notice for a user not seated here) is ignored.
  void OnEventUserReady(ITablePlayer* player) override;
  void OnEventUpdateTableBaseGold() override {}
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override;
  void OnEventLocalUserPeizhuoFailed(int32_t code) override;
  void PumpChatDlg() override;
  engine::Point GetKMatchScorePos(int32_t viewId) override;

  void InitMenu();
  void InitCrackList();
  void CrackListBack();
  void InitGaming(int boardIndex);
  void LayerBack();
  void ResetGame();
  void InGameBack(int mode);
  void PairFailBack();
  void ChangeTable(bool pending);
  void GameEndContinue(int kind);
  void SetTipsWords(bool show, const std::string& text);
  void InitDeskIcon(bool show);
  CChessPlayer* GetPlayerById(int32_t userId) const;
  CChessPlayer* GetPlayerByChairId(int32_t chair) const;
  void PlayGameEndEffect(bool win);
  void OnShowGameEnd();
  void RemoveRule();
  void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& name);

  void OnInitStoneMsg(MSG_CHESS_INITSTONE& msg);
  void OnSelectColorMsg(MSG_CHESS_SELECT& msg);
  void OnAllReadyMsg(MSG_CHESS_ALLREADY& msg);
  void OnGameStartMsg(MSG_CHESS_GAMESTART& msg);
  void OnMoveStoneMsg(MSG_CHESS_MOVESTONE& msg);
  void OnGoBackMsg(MSG_CHESS_GOBACK& msg);
  void OnPeaceOrGiveUpMsg(MSG_CHESS_PEACE_OR_GIVEUP& msg);
  void OnShowMessageMsg(MSG_CHESS_SHOW_MESSAGE& msg);
  void OnGameEndMsg(MSG_CHESS_GAMEEND& msg);
  void OnReconnectMsg(MSG_CHESS_RECONNECT& msg);
  void OnUserPeiZhuoMsg(trelon::MSG_SCENE_PEIZHUO_ABORT_NOTIFY& msg);
  void OnUserLeaveMsg(trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& msg);

  // What tests and the desktop host read.
  int GetMode() const { return m_mode; }
  int GetBoardIndex() const { return m_boardIndex; }
  const std::vector<int>& GetBoardList() const { return m_boardList; }
  bool IsSetUp() const { return m_setUp; }
  bool IsChangePending() const { return m_changePending; }
  bool IsWaitingChair0() const { return m_waitChair0; }
  bool IsGameStarted() const { return m_gameStarted; }
  CChessPlayer* GetView(int viewId) const { return viewId == 0 || viewId == 1 ? m_views[viewId] : nullptr; }
  CChessPlayer0* GetLocalView() const;
  CChessGameStart* GetGameStart() const { return m_start; }
  CChessCrack* GetCrack() const { return m_crack; }
  CChessBK* GetBK() const { return m_bk; }
  CChessGameEnd* GetGameEnd() const { return m_end; }
  CChessTop* GetRuleCard() const { return m_rule; }
  CChessRequire* GetRequire() const { return m_require; }
  std::string GetTipsText() const;
  engine::Node* GetHelpButton() const { return m_helpBtn; }
  engine::Node* GetChatButton() const { return m_chatBtn; }
  // The chair of the local player, -1 while not seated.
  int32_t LocalChair();
  // Opens the help panel as the help button does.
  void OpenHelp();
  static const char* RulesText();

 private:
  // The view of a chair from a message: null (logged) for a chair other than
  // 0 and 1 or one without a view.
  CChessPlayer* ViewOfChair(int32_t chair, const char* what);
  CChessPlayer* MakeView(int viewId);
  void RemoveViews();
  void FillBoard(int boardIndex);
  void SendMatch(int kind);
  void ShowBubble(engine::Node* bubble, int viewId);
  engine::Armature* PlayArmature(const char* file, const char* armature, const char* movement);
  template <class T>
  void Remove(T*& node) {
    if (node != nullptr) node->removeFromParent();
    node = nullptr;
  }

  int m_mode = kMenu;
  int m_boardIndex = 0;
  std::vector<int> m_boardList;
  bool m_setUp = false;
  bool m_changePending = false;
  bool m_waitChair0 = false;
  bool m_gameStarted = false;
  CChessPlayer* m_views[2] = {nullptr, nullptr};
  CChessGameStart* m_start = nullptr;
  CChessCrack* m_crack = nullptr;
  CChessBK* m_bk = nullptr;
  CChessGameEnd* m_end = nullptr;
  engine::Sprite* m_tip = nullptr;
  engine::LabelTTF* m_tipLabel = nullptr;
  CChessTop* m_rule = nullptr;
  CChessRequire* m_require = nullptr;
  engine::Node* m_helpBtn = nullptr;
  engine::Node* m_chatBtn = nullptr;
  engine::Node* m_voiceBtn = nullptr;
  TrumpetPanel* m_banner = nullptr;
  engine::Node* m_taskIcon = nullptr;
};

}  // namespace CCHESS
