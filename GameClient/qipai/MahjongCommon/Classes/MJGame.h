// MJGame: the table of a mahjong rule set of the core, written once. It hears
// the family's messages (the rule set decodes its own game start, reconnect
// and game end into the neutral records and hands them on), drives the
// background, the four seats, the banners and the ting panel, the wild-tile
// reveal and the settlement, and plays the rule set's sounds.
//
// What a rule set varies is data (MJCore::RuleTraits) and its factories; what
// it adds runs in the hooks: OnGameStartHook (after the reset, before the
// deal), OnDealEndHook (when the deal and the reveal are over) and
// OnGameEndHook (after the winner's hand is open, before the settlement).
//
// Timelines run on the engine's frame clock: the deal ticks every 0.3 s, the
// close, open and reveal steps follow 0.3 s apart, the settlement shows 2 s
// after the game end. A reset (game start, the reset event, a reconnect)
// stops the deal, its steps and a running reveal. Voices and the reveal's
// decoys draw from the services' random seam.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BaseMJBK.h"
#include "BaseMJBtn.h"
#include "BaseMJEffect.h"
#include "BaseMJHuPanel.h"
#include "BaseMJRandLaiZi.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/NetEvent.h"
#include "MJDeal.h"
#include "MJGameEnd.h"
#include "MJMessages.h"
#include "MJPlayer.h"
#include "MJRecords.h"
#include "MJTraits.h"

class CButton;

class MJGame : public CTableBase, public MJSeatHost {
 public:
  explicit MJGame(const MJCore::RuleTraits& traits);
  ~MJGame() override;

  using CTableBase::init;
  bool init() override;
  void startBKMusic(float dt) override;

  // Factories of the rule set.
  virtual BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) = 0;
  virtual engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) = 0;
  virtual BaseMJBK* CreateMJBK() = 0;
  virtual BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) = 0;
  virtual BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) = 0;
  virtual BaseMJEffect* CreateMJEffect(int type) = 0;
  // Null in a rule set without a wild tile.
  virtual BaseMJRandLaiZi* CreateMJRandLaiZi(uint8_t card);
  virtual MJPlayer* CreateMJPlayer(int view);
  virtual MJGameEnd* CreateMJGameEnd();

  // Hooks.
  // True (the base) deals at once; a rule set with a phase before the deal
  // returns false and calls StartDeal itself, which marks the banker, takes
  // the wild tile and the wall and starts the deal.
  virtual bool OnGameStartHook(const MJCore::GameStart& start);
  virtual void OnDealEndHook();
  virtual void OnGameEndHook(const MJCore::GameEnd& end);
  virtual void OnReconnectHook(const MJCore::Reconnect& r);
  // In every reset, after the settlement layer is removed: a rule set's own
  // phases and panels go too.
  virtual void OnResetHook();
  // The local player seated at `chair`: the chair markers turn to it (the base).
  virtual void OnLocalSeatedHook(int chair);
  // Whether a hand tile a ting hint names shows the arrow (a rule set's
  // set-aside tiles do not).
  virtual bool TakesTingArrow(const BaseMJCard* tile) const;
  // The chair whose voice says the game end (the first winner's).
  virtual int VoiceChairOfEnd(const MJCore::GameEnd& end) const;
  // Seconds from the game end to the settlement (the traits' delay).
  virtual float SettlementDelay(const MJCore::GameEnd& end) const;
  void StartDeal(const MJCore::GameStart& start);

  // The flow, from the decoded messages; a rule set that adds to a turn's
  // messages (a panel they close) overrides them and calls these.
  void OnGameStartMsg(const MJCore::GameStart& start);
  virtual void OnPushCardMsg(const trelon::MJMSG_PUSHCARD& m);
  virtual void OnPickCardMsg(const trelon::MJMSG_PICKCARD& m);
  virtual void OnOperateMsg(const trelon::MJMSG_OPERATE& m);
  virtual void OnOperateNotifyMsg(const trelon::MJMSG_OPERATE_NOTIFY& m);
  void OnGameEndMsg(const MJCore::GameEnd& end);
  void OnReconnectMsg(const MJCore::Reconnect& r);
  void OnAutoMsg(const trelon::MJMSG_AUTO& m);

  void OnSendHandCardTimer(float dt);
  void OnMyCardClosed();
  void OnMyCardOpend();
  void OnSelLaiZiAni();
  void OnSelLaiZiAniFinished(engine::Node* node);
  virtual void OnShowGameEnd();
  void OnResetGame();
  // The panel, the arrows and the ting list go; the button becomes unavailable,
  // or with `rebuild` (the game end) a fresh hidden ting button.
  void ClearTingDisplayInfo(bool rebuild = false);
  // Available: shown and enabled. Unavailable: hidden, but after the local
  // declaration the ting icon stays shown, disabled.
  void SetTingButtonAvailable(bool available);
  void ApplyTingParamsOnPickCard(const std::vector<MJTingParam>& tings, bool suppress);
  void OnTingButtonClicked();
  void OnHuPanelClicked();
  void OnPlayerSelectCard(BaseMJCard* tile) override;
  void PlayOperEffect(int op, int view);
  void PlayPushCardSndEffect(uint8_t card, MJPlayer* seat);
  // A rule set with other voice files plays its own.
  virtual void PlayOperSndEffect(int op, MJPlayer* seat);
  virtual void PlayGameEndSndEffect(int kind, MJPlayer* seat);
  virtual void OnGameEndButton(int event);
  MJPlayer* GetPlayerByChairId(int chair) const;

  // Table-base events.
  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t viewId, int32_t reserved) override;
  void OnEventUserDisconnect(ITablePlayer* player) override;
  void OnEventUserReconnect(ITablePlayer* player) override;
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  void OnEventUserReady(ITablePlayer* player) override;
  void OnEventUpdateTableBaseGold() override;
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer* player, int32_t expressionId) override;
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override;
  void PumpChatDlg() override;
  using CTableBase::PumpChatDlg;

  // MJSeatHost.
  const MJCore::RuleTraits& GetTraits() const override { return traits_; }
  uint8_t GetLaiZi() const override { return wild_; }
  BaseMJCard* CreateSeatCard(uint8_t card, int seat, int type) override {
    return CreateMJCard(card, seat, type);
  }
  engine::Node* CreateSeatMeld(int seat, uint8_t card, int op) override {
    return CreateMJOPCard(seat, card, op);
  }
  BaseMJBtn* CreateOperateBar(const std::vector<MJ_OPERATE>& offers) override { return CreateMJBtn(offers); }
  engine::Node* GetTableNode() override { return this; }
  void SendTableRequest(tproto::MessageWithOpcode& request) override;
  // The core's one-field discard request; with declareWithDiscard, the one
  // that carries the ting and xiao flags.
  void SendDiscardRequest(uint8_t card) override;
  // Declaring: ting or xiao chosen on the bar waits for the discard; the bar
  // is a cancel button alone meanwhile, and cancel brings the saved offer back.
  bool TakeLocalChoice(const MJ_OPERATE& choice, const std::vector<MJ_OPERATE>& offers) override;
  void OnXiaoMsg(const trelon::MJMSG_XIAO& m);
  ITablePlayer* GetPlayerOfChair(int chair) override;

  // What tests and the rule sets read.
  MJPlayer* GetSeat(int view) const { return view >= 0 && view < 4 ? seats_[view] : nullptr; }
  MJPlayer0* GetLocalSeat() const;
  BaseMJBK* GetBK() const { return bk_; }
  MJGameEnd* GetResultLayer() const { return result_; }
  BaseMJHuPanel* GetHuPanel() const { return huPanel_; }
  CButton* GetTingButton() const { return tingButton_; }
  BaseMJRandLaiZi* GetReveal() const { return reveal_; }
  const std::vector<MJTingParam>& GetTingList() const { return tings_; }
  bool IsDealing() const;
  uint8_t GetIndicator() const { return indicator_; }
  int GetRemain() const { return remain_; }
  bool LocalIsVip() const;
  // The last game end the table showed (an empty record before the first).
  const MJCore::GameEnd& GetLastGameEnd() const { return lastEnd_; }
  // 0 none, 256 ting, 512 xiao: what the next discard declares.
  int GetDeclaring() const { return declaring_; }
  BaseMJBtn* GetCancelBar() const { return cancelBar_; }
  engine::Sprite* GetTingIcon(int view) const { return view > 0 && view < 4 ? tingIcons_[view] : nullptr; }
  // What a chair has declared this hand (0 none, 256 ting, 512 xiao).
  int GetDeclared(int chair) const { return chair >= 0 && chair < 4 ? declared_[chair] : 0; }

 protected:
  // Registers the handler of a message of the family under the rule set's
  // opcode of message number n (a class of the core's shared catalogue).
  template <class Msg>
  void ListenAs(int n, std::function<void(Msg&)> handle) {
    const int32_t opcode = traits_.Opcode(n);
    ListenOpcode(opcode, [handle, opcode](int64_t a) {
      trelon::MJMessage<Msg> message(opcode);
      if (gameengine::ParseEventOrLog(a, message)) handle(message);
    });
  }
  // A message of the rule set's own catalogue, under its own opcode.
  template <class Msg>
  void ListenMessage(std::function<void(Msg&)> handle) {
    Listen<Msg>(handle);
  }
  // Stops the deal tick, the deal-end steps and a running reveal.
  void StopDeal();
  void StopDeclaring();
  void OnCancelDeclaring();
  void MakeTingButton(const char* image, bool visible);
  // A declaration shown: the local seat's ting button turns into the ting
  // icon, a remote seat gets the icon beside it.
  void ShowDeclared(int chair, int op);
  void ClearDeclared();
  bool LocalDeclared() const;
  const char* Voice(MJPlayer* seat) const;
  // Where the discard voices are: "GameSound/HeBeiMahjong", or with plainVoices "GameSound/Mahjong".
  const char* VoiceFolder() const;
  // Where a seat view's table widgets go: the place its seat is laid out at.
  int PlaceOfView(int view) const;
  void PlaceBubble(engine::Node* bubble, int view);

  const MJCore::RuleTraits& traits_;
  MJPlayer* seats_[4] = {nullptr, nullptr, nullptr, nullptr};
  BaseMJBK* bk_ = nullptr;
  MJGameEnd* result_ = nullptr;
  uint8_t indicator_ = 0;
  uint8_t wild_ = 0;
  MJCore::DealSchedule deal_;
  int remain_ = 0;
  std::vector<MJTingParam> tings_;
  BaseMJHuPanel* huPanel_ = nullptr;
  CButton* tingButton_ = nullptr;
  BaseMJRandLaiZi* reveal_ = nullptr;
  MJCore::GameEnd lastEnd_;
  int declaring_ = 0;
  std::vector<MJ_OPERATE> savedOffer_;
  BaseMJBtn* cancelBar_ = nullptr;
  int declared_[4] = {0, 0, 0, 0};
  engine::Sprite* tingIcons_[4] = {nullptr, nullptr, nullptr, nullptr};
};

// The module object of a rule set: the table for its own game id only.
template <class Game>
class MJGameModule : public IGameModule {
 public:
  explicit MJGameModule(trelon::PID pid) : pid_(pid) {}
  virtual ~MJGameModule() = default;
  CTableBase* CreateTable(trelon::PID pid) override { return pid == pid_ ? Game::create() : nullptr; }

 private:
  trelon::PID pid_;
};
