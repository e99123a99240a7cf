// Two-player national-standard mahjong (6001) on the mahjong core: the game's
// class names as thin subclasses and aliases of the core's, and its table,
// which adds the flowers, the win-or-double notice, the mission and the shown
// hands to the core's flow.
#pragma once

#include "GB2PMJRules.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"

namespace GB2PMJ {

class GB2PMJCard : public MJStyledCard<3> {
 public:
  using MJStyledCard<3>::MJStyledCard;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<GB2PMJCard>(card, seat, type);
  }
};

class GB2PMJOPCard : public MJRuleOPCard {
 public:
  GB2PMJOPCard() : MJRuleOPCard(&GB2PMJCard::create) {}
  static GB2PMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<GB2PMJOPCard>(seat, card, op);
  }
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class GB2PMJBK : public MJRuleBK {
 public:
  GB2PMJBK() : MJRuleBK(Traits(), &GB2PMJCard::create) {}
  ENGINE_CREATE_FUNC(GB2PMJBK)
};

class GB2PMJBtn : public MJRuleBtn {
 public:
  GB2PMJBtn() : MJRuleBtn(Traits().buttonStyle, &GB2PMJOPCard::createNode) {}
  static GB2PMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<GB2PMJBtn>(offers); }
};

class GB2PMJHuPanel : public MJRuleHuPanel {
 public:
  GB2PMJHuPanel() : MJRuleHuPanel(&GB2PMJCard::create, Traits().tingTileScale) {}
  static GB2PMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<GB2PMJHuPanel>(param, modal);
  }
};

class GB2PMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static GB2PMJEffect* create(int type) { return MJConstructCreate<GB2PMJEffect>(type); }
};

using GB2PMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using GB2PMJGameEnd = MJGameEnd;

class GB2PMJFanPanel;
class GB2PMJMissionPanel;

class GB2PMJGame : public MJGame {
 public:
  static GB2PMJGame* create();
  GB2PMJGame();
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

  void OnBuHuaDeliverMsg(const trelon::MSG_GB2PMJ_BUHUA_DELIVER& m);
  void OnBuHuaAnimationMsg(const trelon::MSG_GB2PMJ_BUHUA_ANIMATION& m);
  void OnGuoHuMsg(const trelon::MSG_GB2PMJ_GUOHU& m);
  void OnMissionComplete(const trelon::MSG_GB2PMJ_MISSIONCOMPLETE& m);
  void OnShowCards(const trelon::MSG_GB2PMJ_SHOWCARDS& m);

  // What tests read: flowers per chair, the doubled fan count per chair (0
  // none), the hand's mission and the chair that completed it (-1 none).
  int GetFlowers(int chair) const { return ValidChair(chair) ? flowers_[chair] : 0; }
  int GetGuoHuFan(int chair) const { return ValidChair(chair) ? guoHuFan_[chair] : 0; }
  const Mission& GetMission() const { return mission_; }
  int GetMissionChair() const { return missionChair_; }
  GB2PMJFanPanel* GetFanPanel(int view) const { return view == 0 || view == 1 ? fanPanels_[view] : nullptr; }
  GB2PMJMissionPanel* GetMissionPanel() const { return missionPanel_; }

 protected:
  void OnResetHook() override;
  void OnGameEndHook(const MJCore::GameEnd& end) override;

 private:
  static bool ValidChair(int chair) { return chair >= 0 && chair < 2; }
  // The hand's mission panel, none for an operation it does not know.
  void ShowMission(const Mission& mission);
  void HideFanPanels();

  int flowers_[2] = {0, 0};
  int guoHuFan_[2] = {0, 0};
  Mission mission_;
  int missionChair_ = -1;
  GB2PMJFanPanel* fanPanels_[2] = {nullptr, nullptr};
  GB2PMJMissionPanel* missionPanel_ = nullptr;
};

}  // namespace GB2PMJ

IGameModule* IGameModule_getModuleGuoBiao2P();
