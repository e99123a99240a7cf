// The NiuNiu table (game 5002, five chairs): a banker game of five cards a player.
// The server deals, runs the phases and decides every result; the table shows the
// deal, lets the local player rob the banker (bid 0..4), bet (5..25) and declare a
// hand type, and animates the outcome. It keeps no phase of its own: each message
// acts on the seats as it comes, in any order.
//
//   deal (tip 0, 8 s) -> bids (tip 1 for the local bidder) -> banker (tip 2 or 3,
//   10 s; a tie is settled by a spin) -> bets (tip 3) -> bets finished (tip 4,
//   10 s) -> shown cards -> game end (coins, scores, the end buttons) -> start or
//   change table
//
// Every chair a message names is checked (0..4, else the message is refused with a
// log line), and every list, card string and map is read with its length checked
// (NiuNiuProtocol.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BankerTable.h"
#include "NiuNiu/niuniu_messages.h"
#include "NiuNiuPlayer.h"
#include "NiuNiuTip.h"

class CNiuNiuGame : public nnfamily::CBankerTableT<CNiuNiuPlayer, CNiuNiuPlayer0> {
 public:
  ENGINE_CREATE_FUNC(CNiuNiuGame)
  CNiuNiuGame();
  ~CNiuNiuGame() override;

  void OnEventUpdateTableBaseGold() override;

  void OnSendCardMsg(trelon::MSG_NN_SENDCARD& m);
  void OnQiangMsg(trelon::MSG_NN_QIANG& m);
  void OnBankerMsg(trelon::MSG_NN_BANKER& m);
  void OnDownChipMsg(trelon::MSG_NN_DOWNCHIP& m);
  void OnDownChipFinishedMsg(trelon::MSG_NN_DOWNCHIP_FINISHED& m);
  void OnShowCardMsg(trelon::MSG_NN_SHOWCARD& m);
  void OnGameEndMsg(trelon::MSG_NN_GAMEEND& m);
  void OnReconnectMsg(trelon::MSG_NN_RECONNECT& m);
  void OnGameStateMsg(trelon::MSG_NN_GAMESTATE& m);

  void ShowNNTipMsg(int type, bool flag);
  void HideNNTipMsg() { RemoveTip(); }

  void OnShowMyCard() override;
  void OnSelectBanker(const std::string& tiedByChair);
  void DoSelectBanker();
  void OnSelectBankerFinished(engine::Node* layer);
  float DoGameEndAni(bool win);

  // What tests and the desktop host read.
  CNiuNiuTip* GetTip() const { return static_cast<CNiuNiuTip*>(m_pTip); }
  engine::Layer* GetHandLayer() const { return m_pHandLayer; }
  engine::Layer* GetDealLayer() const { return m_pDealLayer; }
  engine::LabelTTF* GetBaseStakeLabel() const { return m_pBaseLabel; }
  const std::vector<uint8_t>& GetSpinList() const { return m_spinList; }
  uint32_t GetSpinCounter() const { return m_nSpinCounter; }
  bool IsSpinning() const { return m_pSpinShade != nullptr; }

  static const char* const kRulesText;
  static const char* const kPhrases[10];

 private:
  void Layout() override;
  // A spin under way would name a banker over the new table.
  void OnResetTable() override;
  void ShowBankerTip();
  template <class Message>
  void Restore(const Message& m);
  std::string PhraseSound(int phraseId, bool male) const override;
  void PlaySexSound(const char* format, const char* name, bool male);
  float StartGameEnd(int localScore) override;
  void AddScoreText(nnfamily::CBankerSeat* seat, int score) override;

  engine::LabelTTF* m_pBaseLabel = nullptr;
  engine::LayerColor* m_pSpinShade = nullptr;  // while the banker spin runs
  uint8_t m_localCards[4] = {0, 0, 0, 0};
  uint8_t m_cBankerChair = 0;
  uint8_t m_cBetLimit = 0;
  std::vector<uint8_t> m_spinList;
  uint32_t m_nSpinCounter = 0;
};
