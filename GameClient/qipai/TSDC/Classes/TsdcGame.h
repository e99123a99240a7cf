// TSDC::CTsdcGame: the Tangshan climbing game's table (唐山打储, game 5007, four
// chairs in two teams). It hears the game's messages (tsdc_messages.msg), checks
// each one (TsdcProtocol.h) and drives the four seat views (TsdcPlayer.h) and the
// panels: the staged deal (5, 3 and 5 cards), the declaring stages that choose the
// two chu cards and raise the multiple, the kicks and surrenders, plays in turn
// with their voices and effects, the finishing order, showing the hands, the game
// end with its result rows and end panel, automatic play, reconnecting and chat.
//
// A game: waiting (ready marks) -> first deal (SENDCARD stage 1, one card every
// 0.5 s) -> stage 1 panel -> second deal (stage 2) -> stage 2 panel -> third deal
// (stage 3, 4 or 5) -> further stages opened by SELECT and CNEXT (4..8), answered
// by SELECT, MC and CHUAI -> GAMESTART -> play (PUSHCARD; RANKING as players play
// out) -> end (SHOWCARD shows the hands 1 s later; GAMEEND) -> continue, change
// table or leave. RECONNECT rebuilds any stage from 1 to 9 in one message.
//
// Timers that belong to a game (the deal, the show-cards) are cancelled by every
// reset and by a reconnect's restored hand, so that nothing of one game reaches
// the next; a deal that overtakes the
// last one's animation keeps its undealt cards (CardDealTimer).
#pragma once

#include <cstdint>
#include <vector>

#include "CardDealTimer.h"
#include "ClimbTable.h"
#include "GameEngine/CTableBase.h"
#include "TSDC/tsdc_messages.h"
#include "TsdcTipHelp.h"
#include "engine/extensions.h"

class IGameModule;

IGameModule* IGameModule_getTangShanDaChu();

namespace TSDC {

class CTsdcGameEnd;
class CTsdcPlayer;
class CTsdcTop;

class CTsdcGame : public CClimbTable<CTsdcPlayer, 4> {
 public:
  static CTsdcGame* create();
  CTsdcGame();
  ~CTsdcGame() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The table starts its music when it enters the stage, not when the application
  // returns from the background.
  void startBKMusic(float) override {}
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUpdateTableBaseGold() override;
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventResetGame() override;
  void PumpChatDlg() override;

  // Before the next game: clears the seats, panels and the game's timers.
  void ResetGame() override;
  void SendHandCard(const std::vector<uint8_t>& cards, int count);
  void PlayGameEndEffect(bool won);
  void PlayCallEffect(bool male, int kind, bool declared);
  void PlayChuaiEffect(bool male, int stage, int answer);
  void PlayPassEffect(bool male);
  void PlayPushEffect(bool male, const std::vector<uint8_t>& cards, int count);
  void PlayCardAniEffect(TSDC_CARD_TYPE type);
  void OnShowGameEnd();
  void OnSendHandCardTimer(float dt);
  void OnTsdcShowCardTimer(float dt);
  // The end of an effect's first loop removes it.
  void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                      const std::string& name) override;
  // The rules sheet of the help button.
  void ShowRules();

  void OnSendCardMsg(trelon::MSG_TSDC_SENDCARD& msg);
  void OnCallSelectMsg(trelon::MSG_TSDC_SELECT& msg);
  void OnCallMChuaiMsg(trelon::MSG_TSDC_MC& msg);
  void OnCallPChuaiMsg(trelon::MSG_TSDC_CHUAI& msg);
  void OnCallPCNextMsg(trelon::MSG_TSDC_CNEXT& msg);
  void OnShowRankMsg(trelon::MSG_TSDC_RANKING& msg);
  void OnGameStartMsg(trelon::MSG_TSDC_GAMESTART& msg);
  void OnPushCardMsg(trelon::MSG_TSDC_PUSHCARD& msg);
  void OnShowCardMsg(trelon::MSG_TSDC_SHOWCARD& msg);
  void OnGameEndMsg(trelon::MSG_TSDC_GAMEEND& msg);
  void OnReconnectMsg(trelon::MSG_TSDC_RECONNECT& msg);
  void OnAutoMsg(trelon::MSG_TSDC_AUTO& msg);
  void OnTaskFinished(trelon::MSG_TSDC_CHECK_TASK&) {}

  // What tests and the desktop host read.
  CTsdcTop* GetTop() const { return m_top; }
  CTsdcGameEnd* GetGameEnd() const { return m_gameEnd; }
  size_t PendingDeal() const { return m_deal.Pending(); }
  bool HasPendingShowCards() const { return !m_pendingShowCards.cardsByChair.empty(); }
  int GetStage() const { return m_stage; }
  bool IsDark() const { return m_dark; }
  int GetChuSuit() const { return m_chuSuit; }

 private:
  BubblePlace BubblePlaceOf(int32_t viewId) override;
  void ClearGameState();
  void RemoveGameEnd();
  void ResetSeats(bool leave);
  // The local seat's declaring panel of a stage, with its candidates.
  void OpenDeclaring(int stage);
  // SELECT and MC: the chair's choice shown, every other seat cleared, the multiples.
  void ShowChoice(int chair, bool declared, const std::vector<uint8_t>& cards, int kind, int multiple,
                  int stageMultiple);
  void OnGameEndEvent(int type);

  CTsdcTop* m_top = nullptr;
  CTsdcGameEnd* m_gameEnd = nullptr;
  trelon::MSG_TSDC_SHOWCARD m_pendingShowCards;
  CardDealTimer m_deal;
  int32_t m_stage = 0;
  bool m_dark = false;
  int32_t m_chuSuit = -1;
};

}  // namespace TSDC
