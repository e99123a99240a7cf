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

#include "GameEngine/CTableBase.h"
#include "NiuNiu/niuniu_messages.h"
#include "NiuNiuPlayer.h"
#include "NiuNiuTip.h"

class CNiuNiuGame : public CTableBase {
 public:
  static CNiuNiuGame* create();
  CNiuNiuGame();
  ~CNiuNiuGame() override;

  using CTableBase::init;
  virtual bool init();
  void onEnter() override;
  void onExit() override;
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

  void OnSendCardMsg(trelon::MSG_NN_SENDCARD& m);
  void OnQiangMsg(trelon::MSG_NN_QIANG& m);
  void OnBankerMsg(trelon::MSG_NN_BANKER& m);
  void OnDownChipMsg(trelon::MSG_NN_DOWNCHIP& m);
  void OnDownChipFinishedMsg(trelon::MSG_NN_DOWNCHIP_FINISHED& m);
  void OnShowCardMsg(trelon::MSG_NN_SHOWCARD& m);
  void OnGameEndMsg(trelon::MSG_NN_GAMEEND& m);
  void OnReconnectMsg(trelon::MSG_NN_RECONNECT& m);
  void OnGameStateMsg(trelon::MSG_NN_GAMESTATE& m);

  CNiuNiuPlayer* GetPlayerByChairId(int chair);
  CNiuNiuPlayer* GetPlayerById(int32_t userId);
  void ShowNNTipMsg(int type, bool flag);
  void HideNNTipMsg();

  void OnShowMyCard();
  void OnSelectBanker(const std::string& tiedByChair);
  void DoSelectBanker();
  void OnSelectBankerFinished(engine::Node* layer);
  float DoGameEndAni(bool win);
  float DoLoseGold(float t, const int scores[5], int banker);
  float DoWinGold(float t, const int scores[5], int banker);
  void DoGameEndGoldText(const int scores[5]);
  void OnGameEndStart();
  void OnStartClick(engine::Ref* sender);
  void OnChangeTableClick(engine::Ref* sender);
  void OnShareClick(engine::Ref* sender);
  void OnBackClick(engine::Ref* sender);
  void OnHelpClick(engine::Ref* sender);
  void OnChatClick(engine::Ref* sender);

  // What tests and the desktop host read.
  CNiuNiuPlayer* GetSeat(int viewId) const { return (viewId >= 0 && viewId < 5) ? m_seats[viewId] : nullptr; }
  CNiuNiuPlayer0* GetLocalSeat() const { return static_cast<CNiuNiuPlayer0*>(m_seats[0]); }
  CNiuNiuTip* GetTip() const { return m_pTip; }
  engine::Node* GetEndButtons() const { return m_pEndButtons; }
  engine::Layer* GetEffectsLayer() const { return m_pEffectsLayer; }
  engine::Layer* GetHandLayer() const { return m_pHandLayer; }
  engine::Layer* GetDealLayer() const { return m_pDealLayer; }
  engine::LabelTTF* GetBaseStakeLabel() const { return m_pBaseLabel; }
  const std::vector<uint8_t>& GetSpinList() const { return m_spinList; }
  uint32_t GetSpinCounter() const { return m_nSpinCounter; }
  bool IsSpinning() const { return m_pSpinShade != nullptr; }

  static const char* const kRulesText;
  static const char* const kPhrases[10];

 private:
  void Layout();
  // The seat of a chair a message names: null (and logged) for a chair outside 0..4,
  // null without a log line when no seat holds it.
  CNiuNiuPlayer* SeatOfChair(int chair, const char* message);
  // Seats that hold a player who takes part in the hand.
  bool IsInHand(CNiuNiuPlayer* seat) const { return seat->IsUserExist() && seat->IsGaming(); }
  void ShowBankerTip();
  void CleanTable();
  // Runs f after `delay` seconds as an action of the table (a reset stops it).
  void After(float delay, std::function<void()> f);
  void FlyCoins(CNiuNiuPlayer* from, CNiuNiuPlayer* to, int count, float t);
  void AddScoreText(CNiuNiuPlayer* seat, int score);
  template <class Message>
  void Restore(const Message& m);
  void PlaySexSound(const char* format, const char* name, bool male);
  engine::Point ChatAnchor(int viewId, engine::Point* anchor, int* arrowPlace, int* voicePlace);

  CNiuNiuPlayer* m_seats[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  engine::Node* m_pEndButtons = nullptr;
  CNiuNiuTip* m_pTip = nullptr;
  engine::Layer* m_pHandLayer = nullptr;
  engine::Layer* m_pDealLayer = nullptr;
  engine::Layer* m_pEffectsLayer = nullptr;
  engine::LabelTTF* m_pBaseLabel = nullptr;
  engine::LayerColor* m_pSpinShade = nullptr;  // while the banker spin runs
  uint8_t m_localCards[4] = {0, 0, 0, 0};
  uint8_t m_cBankerChair = 0;
  uint8_t m_cBetLimit = 0;
  std::vector<uint8_t> m_spinList;
  uint32_t m_nSpinCounter = 0;
};
