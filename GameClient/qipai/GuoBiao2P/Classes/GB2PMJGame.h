// Two-player national-standard mahjong (6001) on the mahjong core: its table,
// which adds to the core's flow the win-or-double offer of a draw, an offer
// or a reconnect, the double, the flowers, the mission and the shown hand;
// ting is declared with the discard (the core's declaring).
#pragma once

#include <vector>

#include "GB2PMJGameEnd.h"
#include "GB2PMJPlayer.h"
#include "GB2PMJRules.h"
#include "GB2PMJWidgets.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJPlayer.h"

namespace GB2PMJ {

class GB2PMJFanPanel;
class GB2PMJMissionPanel;

class GB2PMJGame : public MJGame {
 public:
  static GB2PMJGame* create();
  GB2PMJGame();
  ~GB2PMJGame() override;
  bool init() override;

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return GB2PMJCard::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return GB2PMJOPCard::create(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return GB2PMJBK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return GB2PMJBtn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return GB2PMJHuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return GB2PMJEffect::create(type); }

  MJPlayer* CreateMJPlayer(int view) override { return CreateGB2PMJPlayer(this, view); }
  MJGameEnd* CreateMJGameEnd() override { return GB2PMJGameEnd::create(); }
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;

  // The draw and the offer with their win-or-double fields.
  void OnPickCard(const trelon::MSG_GB2PMJ_PICKCARD& m);
  void OnOperate(const trelon::MSG_GB2PMJ_OPERATE& m);
  // The core's reconnect, then the win-or-double offer, flowers and mission.
  void OnReconnect(const trelon::MSG_GB2PMJ_RECONNECT& m);
  void OnPushCardMsg(const trelon::MJMSG_PUSHCARD& m) override;
  void OnOperateNotifyMsg(const trelon::MJMSG_OPERATE_NOTIFY& m) override;
  void OnBuHuaDeliverMsg(const trelon::MSG_GB2PMJ_BUHUA_DELIVER& m);
  void OnBuHuaAnimationMsg(const trelon::MSG_GB2PMJ_BUHUA_ANIMATION& m);
  void OnGuoHuMsg(const trelon::MSG_GB2PMJ_GUOHU& m);
  void OnMissionComplete(const trelon::MSG_GB2PMJ_MISSIONCOMPLETE& m);
  void OnShowCards(const trelon::MSG_GB2PMJ_SHOWCARDS& m);
  // The discard, with the ting flag while ting is being declared.
  void SendDiscardRequest(uint8_t card) override;

  // The win-or-double offer: for the local player (`own`) the choice, for the
  // opponent a panel to watch. It takes the place of an earlier panel and,
  // for an own offer, of the local seat's bar: no stale choice is left.
  void ShowGuoHuPanel(bool own, const std::vector<MJ_OPERATE>& offers, int fans, bool noDouble,
                      bool withDraw);
  void ClearGuoHuPanel();
  // Win: {128, the offered hu's tile or 0}. Double: the rest of the offer
  // goes to the local seat (nothing is sent: its next discard or operation
  // answers), or a pass {0, 0} when nothing is left.
  void OnGuoHuSelected(bool win, bool withDraw);

  // What tests read: flowers per chair (its seat's counter), the doubled fan
  // count per chair (0 none), the hand's mission and the chair that completed
  // it (-1 none).
  int GetFlowers(int chair) const;
  int GetGuoHuFan(int chair) const { return ValidChair(chair) ? guoHuFan_[chair] : 0; }
  const Mission& GetMission() const { return mission_; }
  int GetMissionChair() const { return missionChair_; }
  GB2PMJFanPanel* GetFanPanel(int view) const { return view == 0 || view == 1 ? fanPanels_[view] : nullptr; }
  GB2PMJMissionPanel* GetMissionPanel() const { return missionPanel_; }
  GB2PMJGuoHuPanel* GetGuoHuPanel() const { return guoHuPanel_; }
  const std::vector<MJ_OPERATE>& GetGuoHuList() const { return guoHuList_; }
  // The seat of a view with what this game adds to it.
  GB2PMJPlayer* GetSeat2P(int view) const;
  using CTableBase::GetBaseScore;  // the stake the win-or-double gold is counted in
  // The last game end as sent (the settlement reads it whole).
  const trelon::MSG_GB2PMJ_GAMEEND& GetGameEndMessage() const { return endMessage_; }

 protected:
  void OnResetHook() override;
  void OnGameEndHook(const MJCore::GameEnd& end) override;

 private:
  static bool ValidChair(int chair) { return chair >= 0 && chair < 2; }
  // The hand's mission panel, none for an operation it does not know.
  void ShowMission(const Mission& mission);
  void HideFanPanels();

  int guoHuFan_[2] = {0, 0};
  GB2PMJGuoHuPanel* guoHuPanel_ = nullptr;
  std::vector<MJ_OPERATE> guoHuList_;
  trelon::MSG_GB2PMJ_GAMEEND endMessage_;
  Mission mission_;
  int missionChair_ = -1;
  GB2PMJFanPanel* fanPanels_[2] = {nullptr, nullptr};
  GB2PMJMissionPanel* missionPanel_ = nullptr;
};

}  // namespace GB2PMJ

IGameModule* IGameModule_getModuleGuoBiao2P();
