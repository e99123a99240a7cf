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

#include "BankerTable.h"
#include "TRSX/trsx_messages.h"
#include "TieRenPlayer.h"

namespace TRSX {

class CTieRenGame : public nnfamily::CBankerTableT<CTieRenPlayer, CTieRenPlayer0> {
 public:
  ENGINE_CREATE_FUNC(CTieRenGame)
  CTieRenGame();
  ~CTieRenGame() override;

  void update(float dt) override;
  void OnEventUpdateTableBaseGold() override;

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
  void OnShowMyCard() override;
  float DoGameEndAni(int score);
  void PlayGameEnd(int score);

  // What tests and the desktop host read.
  engine::Layer* GetTopLayer() const { return m_pHandLayer; }
  engine::Layer* GetCardLayer() const { return m_pDealLayer; }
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
  // The top layer holds the cards at the seats, the card layer the deal pile.
  void Layout() override;
  // A countdown of the old table would submit over the new one.
  void OnResetTable() override;
  void OnCleanForNextHand() override { m_pDimLayer->setVisible(false); }
  void ShowTimer(bool show);
  template <class Message>
  void Restore(const Message& m, bool reconnect);
  std::string PhraseSound(int phraseId, bool male) const override;
  float StartGameEnd(int localScore) override;
  void AddScoreText(nnfamily::CBankerSeat* seat, int score) override;

  engine::Layer* m_pMainLayer = nullptr;
  engine::LabelTTF* m_pBaseGoldLabel = nullptr;
  uint8_t m_localCards[6] = {0, 0, 0, 0, 0, 0};
  engine::LabelAtlas* m_pTimerDigits = nullptr;
  float m_fRemainingTime = 0;
  engine::Sprite* m_pTimerBK = nullptr;
  engine::LayerColor* m_pDimLayer = nullptr;
  bool m_bShowSoundPlayed = false;
  bool m_bLocalCardsShown = true;  // the deal's local cards have been turned up
};

}  // namespace TRSX
