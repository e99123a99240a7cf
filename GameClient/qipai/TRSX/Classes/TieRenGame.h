// The TRSX table (铁人三项, game 5004, five chairs): a banker game of six cards a
// player, split into a group of one, a group of two and a group of three that the
// server compares with the banker's, group by group. The server picks the banker,
// deals, runs the phases and decides every score; the table shows the deal, lets
// the local player arrange the hand (the local seat, TieRenPlayer.h), reveals the
// groups stage by stage with their scores and animates the game end.
//
//   BANKER -> SENDCARD (deal; the local cards turn up) -> MATCHINGCARD (20 s to
//   arrange; SHOWFINISH per player) -> SHOWCARD and SHOWSTAGESCORE per chair and
//   stage -> GREAT (optional) -> GAMEEND (coins, amounts, the end buttons) ->
//   start or change table
//
// Its opcodes are NiuNiu's numbers with other meanings: only the listeners of the
// table on the stage exist, and they die with it. Every chair a message names is
// checked (0..4, else refused with a log line), and every list, card string and map
// is read with its length checked (TieRenProtocol.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "TRSX/trsx_messages.h"
#include "TieRenPlayer.h"

namespace TRSX {

class CTieRenGame : public CTableBase {
 public:
  static CTieRenGame* create();
  CTieRenGame();
  ~CTieRenGame() override;

  using CTableBase::init;
  virtual bool init();
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void startBKMusic(float dt) override;

  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t viewId, int32_t reserved) override;
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  void OnEventUserReady(ITablePlayer* player) override;
  void OnEventUpdateTableBaseGold() override;
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override;
  void PumpChatDlg() override;

  void OnBankerMsg(trelon::MSG_TRSX_BANKER& m);
  void OnSendCardMsg(trelon::MSG_TRSX_SENDCARD& m);
  void OnMatchingCardMsg(trelon::MSG_TRSX_MATCHINGCARD& m);
  void OnShowCardMsg(trelon::MSG_TRSX_SHOWCARD& m);
  void OnShowFinishMsg(trelon::MSG_TRSX_SHOWFINISH& m);
  void OnShowStageScoreMsg(trelon::MSG_TRSX_SHOWSTAGESCORE& m);
  void OnBoomMsg(trelon::MSG_TRSX_GREAT& m);
  void OnGameEndMsg(trelon::MSG_TRSX_GAMEEND& m);
  void OnReconnectMsg(trelon::MSG_TRSX_RECONNECT& m);
  void OnGameStateMsg(trelon::MSG_TRSX_GAMESTATE& m);

  void StartTimer(float seconds) { m_fRemainingTime = seconds; }
  CTieRenPlayer* GetPlayerById(int32_t userId);
  CTieRenPlayer* GetPlayerByChairId(int chair);
  void OnShowMyCard();
  float DoGameEndAni(int score);
  void PlayGameEnd(int score);
  float DoLoseGold(float t, const int scores[5], int banker);
  float DoWinGold(float t, const int scores[5], int banker);
  void DoGameEndGoldText(const int scores[5]);
  void OnGameEndStart();
  void PlayGoldSnd();
  void OnStartClick(engine::Ref* sender);
  void OnChangeTableClick(engine::Ref* sender);
  void OnShareClick(engine::Ref* sender);
  void OnBackClick(engine::Ref* sender);
  void OnHelpClick(engine::Ref* sender);
  void OnChatClick(engine::Ref* sender);

  // What tests and the desktop host read.
  CTieRenPlayer* GetSeat(int viewId) const { return (viewId >= 0 && viewId < 5) ? m_seats[viewId] : nullptr; }
  CTieRenPlayer0* GetLocalSeat() const { return static_cast<CTieRenPlayer0*>(m_seats[0]); }
  engine::Node* GetEndButtons() const { return m_pEndButtons; }
  engine::Layer* GetEffectsLayer() const { return m_pEffectsLayer; }
  engine::Layer* GetTopLayer() const { return m_pTopLayer; }
  engine::Layer* GetCardLayer() const { return m_pCardLayer; }
  engine::Layer* GetMainLayer() const { return m_pMainLayer; }
  engine::LayerColor* GetDimLayer() const { return m_pDimLayer; }
  engine::LabelTTF* GetBaseGoldLabel() const { return m_pBaseGoldLabel; }
  engine::LabelAtlas* GetTimerDigits() const { return m_pTimerDigits; }
  engine::Sprite* GetTimerBackground() const { return m_pTimerBK; }
  float GetRemainingTime() const { return m_fRemainingTime; }
  const uint8_t* GetLocalCards() const { return m_localCards; }

  static const char* const kRulesTitle;
  static const char* const kRulesText;
  static const char* const kShareText;
  static const char* const kPhrases[9];

 private:
  void Layout();
  // The seat of a chair a message names: null (and logged) for a chair outside 0..4,
  // null without a log line when no seat holds it.
  CTieRenPlayer* SeatOfChair(int chair, const char* message);
  // Seats that hold a player who takes part in the game.
  bool IsInGame(CTieRenPlayer* seat) const { return seat->IsUserExist() && seat->IsGaming(); }
  void ShowTimer(bool show);
  void CleanTable();
  void After(float delay, std::function<void()> f);
  void FlyCoins(CTieRenPlayer* from, CTieRenPlayer* to, int count, float t);
  template <class Message>
  void Restore(const Message& m, bool reconnect);
  engine::Point ChatAnchor(int viewId, engine::Point* anchor, int* arrowPlace, int* voicePlace);

  CTieRenPlayer* m_seats[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  engine::Node* m_pEndButtons = nullptr;
  engine::Node* m_pTip = nullptr;  // TRSX shows no phase banner; the game end removes one
  engine::Layer* m_pTopLayer = nullptr;
  engine::Layer* m_pCardLayer = nullptr;
  engine::Layer* m_pEffectsLayer = nullptr;
  engine::Layer* m_pMainLayer = nullptr;
  engine::LabelTTF* m_pBaseGoldLabel = nullptr;
  uint8_t m_localCards[6] = {0, 0, 0, 0, 0, 0};
  engine::LabelAtlas* m_pTimerDigits = nullptr;
  float m_fRemainingTime = 0;
  engine::Sprite* m_pTimerBK = nullptr;
  engine::LayerColor* m_pDimLayer = nullptr;
  bool m_bShowSoundPlayed = false;
};

}  // namespace TRSX
