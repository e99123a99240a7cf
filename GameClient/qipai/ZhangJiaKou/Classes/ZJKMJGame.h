// Zhangjiakou mahjong (6016) on the mahjong core: the table flow of the core
// (seats, discards, ting hints, banners, voices, chat, settlement timing)
// with the staged deal of its own: four DELIVER_KOU stages for the local
// player, each with its set-aside question (the first one also the
// shown-wind question), and a DELIVER_NOTIFY per chair with what the chair
// received and put down. Draws, offers and notices carry whole operation
// records (ownOffers): the table hears them itself.
//
// Counts from the server (flowers, whites, set-aside tiles) beyond what a
// wall holds are refused, logged.
#pragma once

#include <string>

#include "MJGame.h"
#include "ZJKMJGameEnd.h"
#include "ZJKMJPlayer.h"
#include "ZJKMJRules.h"
#include "ZJKMJWidgets.h"

namespace ZJKMJ {

class ZJKMJGame : public MJGame {
 public:
  static ZJKMJGame* create();
  ZJKMJGame();

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return ZJKMJCard::create(card, seat, type);
  }
  // The core's melds and bars are not drawn here: the seats draw whole records.
  engine::Node* CreateMJOPCard(int, uint8_t, int) override { return nullptr; }
  BaseMJBK* CreateMJBK() override { return ZJKMJBK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>&) override { return nullptr; }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return ZJKMJHuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return ZJKMJEffect::create(type); }
  MJPlayer* CreateMJPlayer(int view) override { return ZJKMJPlayer::create(this, view); }
  MJGameEnd* CreateMJGameEnd() override { return ZJKMJGameEnd::create(&end_); }

  bool OnGameStartHook(const MJCore::GameStart& start) override;
  void OnGameEndHook(const MJCore::GameEnd& end) override;
  void OnResetHook() override;
  void PlayGameEndSndEffect(int kind, MJPlayer* seat) override;

  using MJGame::OnGameEndMsg;
  using MJGame::OnGameStartMsg;
  using MJGame::OnOperateMsg;
  using MJGame::OnOperateNotifyMsg;
  using MJGame::OnPickCardMsg;
  using MJGame::OnReconnectMsg;
  void OnGameStartMsg(const trelon::MSG_ZJKMJ_GAMESTART& m);
  void OnDeliverKouMsg(const trelon::MSG_ZJKMJ_DELIVER_KOU& m);
  void OnDeliverNotify(const trelon::MSG_ZJKMJ_DELIVER_NOTIFY& m);
  void OnPickCardMsg(const trelon::MSG_ZJKMJ_PICKCARD& m);
  void OnOperateMsg(const trelon::MSG_ZJKMJ_OPERATE& m);
  void OnOperateNotifyMsg(const trelon::MSG_ZJKMJ_OPERATE_NOTIFY& m);
  void OnGameEndMsg(const trelon::MSG_ZJKMJ_GAMEEND& m);
  void OnReconnectMsg(const trelon::MSG_ZJKMJ_RECONNECT& m);
  // The first stage's answer: yes sets all its tiles aside (and asks for
  // shown winds when there is one among them), no sets none.
  void OnDeliverKouStage1(const std::string& tiles, bool yes);

  ZJKMJPlayer* GetZSeat(int view) const;
  ZJKMJPlayer* GetZSeatOfChair(int chair) const;
  CMJPlayer0* GetZLocalSeat() const { return dynamic_cast<CMJPlayer0*>(GetLocalSeat()); }
  ZJKMJKouPanel* GetKouPanel() const { return kouPanel_; }
  ZJKMJGameEnd* GetZGameEnd() const { return dynamic_cast<ZJKMJGameEnd*>(GetResultLayer()); }
  const trelon::MSG_ZJKMJ_GAMEEND& GetLastEndMessage() const { return end_; }

 private:
  void SendKou(int stage, const std::string& kou, const std::string& ming);
  void OpenKouPanel(int type, const std::string& tiles, int limit);
  void RemoveKouPanel();
  // n when it is a count a chair can have; else 0, logged.
  int Count(int n, const char* what) const;

  ZJKMJKouPanel* kouPanel_ = nullptr;
  trelon::MSG_ZJKMJ_GAMEEND end_;
};

}  // namespace ZJKMJ

IGameModule* IGameModule_getModuleZhangJiaKou();
