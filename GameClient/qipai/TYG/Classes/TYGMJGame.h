// The TYG table (game 5003, 推一锅, 30 chairs): a Pai Gow banker game played with
// 32 poker cards. One player is the banker (庄); the others bet chips on three doors,
// 出门 (door 1), 天门 (door 2) and 末门 (door 3). The server runs the games and decides
// every outcome; the table keeps the bookkeeping (phase, banker, door totals, the bets
// per door and chair, the seat occupants), drives the board (TYGBK.h) and sends the
// player's requests. The phase follows the server:
//
//   0 GAME_FREE -> 1 GAME_STAR -> 2 GAME_BET -> 3 GAME_TOUZI (dice) -> 4 GAME_FAPAI
//   (deal) -> 5 GAME_CUOCARD (reveal) -> 6 GAME_BIJIAOCARD (compare) -> 7 GAME_END
//
// and RECONNECT sets it directly; queue, trend, seat, banker and bet messages come in
// any phase. Every chair, seat, door, chip and die a message names is checked
// (TYGProtocol.h): out of range, the message (or that part of it) changes nothing and
// a log line says why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "TYG/tyg_messages.h"
#include "TYGBK.h"

class CTipDialog;

namespace TYG {

class CTYGMJGame : public CTableBase {
 public:
  static CTYGMJGame* create();
  CTYGMJGame();
  ~CTYGMJGame() override;

  using CTableBase::init;
  bool init() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch*, engine::Event*) override {}
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onBackKeyClicked() override;
  void startBKMusic(float dt) override;

  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t viewId, int32_t reserved) override;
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
  virtual void OnStand();
  virtual void timeOnce(float dt);

  // The message handlers.
  void OnGameFree(trelon::MSG_TYG_GAME_FREE& m);
  void OnGameStar(trelon::MSG_TYG_GAME_STAR& m);
  void OnGameBet(trelon::MSG_TYG_GAME_BET& m);
  void OnBetDown(trelon::MSG_TYG_GAME_BETDOWN& m);
  void OnTouZi(trelon::MSG_TYG_GAME_TOUZI& m);
  void OnFaPai(trelon::MSG_TYG_GAME_FAPAI& m);
  void OnCuoCard(trelon::MSG_TYG_GAME_CUOCARD& m);
  void OnBiJiao(trelon::MSG_TYG_GAME_BIJIAOCARD& m);
  void OnGameEnd(trelon::MSG_TYG_GAME_END& m);
  void OnStopGame(trelon::MSG_TYG_StopGame& m);
  void OnUpDateGold(trelon::MSG_TYG_UpDateGold& m);
  void OnZhuangList(trelon::MSG_TYG_ZhuangList& m);
  void OnTongJiList(trelon::MSG_TYG_TongJiList& m);
  void OnChairDate(trelon::MSG_TYG_ChairDate& m);
  void OnUpdateViewChair(trelon::MSG_TYG_updateViewChair& m);
  void OnBankerWin(trelon::MSG_TYG_isBankerWin& m);
  void OnBestDown(trelon::MSG_TYG_BESTDOWN& m);
  void OnUserLeaveReply(trelon::MSG_TYG_userleave& m);
  void OnReconnect(trelon::MSG_TYG_RECONNECT& m);

  // What tests and the desktop host read.
  CTYGBK* GetBoard() const { return m_board; }
  int GetPhase() const { return m_phase; }
  int GetBanker() const { return m_banker; }
  int GetLocalChair() const { return m_localChair; }
  int GetDoorTotal(int door) const { return IsDoor(door) ? m_totals[door - 1] : 0; }
  unsigned int GetBet(int door, int chair) const {
    return IsDoor(door) && IsChair(chair) ? m_bets[door - 1][chair] : 0;
  }
  int GetSeatOccupant(int seat) const { return IsSeat(seat) ? m_occupants[seat] : kNoChair; }
  const std::vector<int>& GetChairsPresent() const { return m_chairs; }
  const std::vector<uint8_t>& GetGoldMoves() const { return m_goldMoves; }
  int GetToastCooldown() const { return m_toastCooldown; }
  bool GetDoorResult(int door) const { return IsDoor(door) && m_doorResults[door - 1]; }
  CTipDialog* GetRechargeDialog() const { return m_recharge; }
  bool LocalIsBanker() const { return m_localChair >= 0 && m_banker == m_localChair; }

  static const std::string& RulesText();
  static const char* const kPhrases[10];

 private:
  void ReseteDate();
  // The player slots (TYGLogic) from the framework's seats, skipping a leaving view.
  void SyncSlots(int skipView);
  void ResetTotals(const int totals[kDoors]);
  // The local chair's three bets on the door labels (hidden for the banker).
  void RefreshMyBets(bool shown);
  void RefreshSeatsGold();
  void Toast(const char* text);
  void RefusalToast(const char* text);
  void OpenRecharge();
  // The player of a chair a seat message names; null for an empty place or (logged)
  // a chair nobody holds, which the seat ignores.
  ITablePlayer* SeatedPlayer(int seat, int chair) const;
  int LocalBankerFlag() const { return LocalIsBanker() ? 1 : 0; }
  engine::Point ChatPlace(int view, engine::Point* anchor, int* textStyle, int* voiceStyle) const;
  // The bet notice's chip on the board and the bar, once the bookkeeping has it.
  void ShowBet(int door, int chipId, int chair);

  int m_phase = 0;
  CTYGBK* m_board = nullptr;
  int m_banker = kNoChair;
  int m_localChair = -1;
  int m_totals[kDoors] = {0, 0, 0};
  unsigned int m_bets[kDoors][kPlayerSlots] = {};
  std::vector<int> m_chairs;
  int m_occupants[kSeats] = {kNoChair, kNoChair, kNoChair, kNoChair, kNoChair, kNoChair, kNoChair};
  std::vector<uint8_t> m_goldMoves;
  int m_toastCooldown = 0;
  CTipDialog* m_recharge = nullptr;
  bool m_doorResults[kDoors] = {false, false, false};
};

}  // namespace TYG
