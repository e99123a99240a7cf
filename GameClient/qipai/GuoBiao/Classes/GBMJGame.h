// Four-player national-standard mahjong (6030) on the mahjong core: the game's
// class names as thin subclasses and aliases of the core's, and its table,
// which adds the flowers and the prevailing wind to the core's flow.
#pragma once

#include "GBMJRules.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"

namespace GBMJ {

class GBMJCard : public MJStyledCard<3> {
 public:
  using MJStyledCard<3>::MJStyledCard;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<GBMJCard>(card, seat, type);
  }
};

class GBMJOPCard : public MJRuleOPCard {
 public:
  GBMJOPCard() : MJRuleOPCard(&GBMJCard::create) {}
  static GBMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<GBMJOPCard>(seat, card, op);
  }
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class GBMJBK : public MJRuleBK {
 public:
  GBMJBK() : MJRuleBK(Traits(), &GBMJCard::create) {}
  ENGINE_CREATE_FUNC(GBMJBK)
};

class GBMJBtn : public MJRuleBtn {
 public:
  GBMJBtn() : MJRuleBtn(Traits().buttonStyle, &GBMJOPCard::createNode) {}
  static GBMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<GBMJBtn>(offers); }
};

class GBMJHuPanel : public MJRuleHuPanel {
 public:
  GBMJHuPanel() : MJRuleHuPanel(&GBMJCard::create, Traits().tingTileScale) {}
  static GBMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<GBMJHuPanel>(param, modal);
  }
};

class GBMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static GBMJEffect* create(int type) { return MJConstructCreate<GBMJEffect>(type); }
};

using GBMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using CMJPlayer2 = MJPlayer2;
using CMJPlayer3 = MJPlayer3;
using GBMJGameEnd = MJGameEnd;

class GBMJGame : public MJGame {
 public:
  static GBMJGame* create();
  GBMJGame();

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return GBMJCard::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return GBMJOPCard::create(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return GBMJBK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return GBMJBtn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return GBMJHuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return GBMJEffect::create(type); }

  void OnPickCardMsg(const trelon::MSG_GBMJ_PICKCARD& m);
  void OnBuHuaMsg(const trelon::MSG_GBMJ_BUHUA& m);

  // What tests read: flowers per chair and the prevailing wind (-1 none).
  int GetFlowers(int chair) const { return ValidChair(chair) ? flowers_[chair] : 0; }
  int GetWind() const { return wind_; }
  engine::Sprite* GetWindImage() const { return windImage_; }

 protected:
  void OnResetHook() override;

 private:
  static bool ValidChair(int chair) { return chair >= 0 && chair < 4; }
  void SetWind(int wind);

  int flowers_[4] = {0, 0, 0, 0};
  int wind_ = -1;
  engine::Sprite* windImage_ = nullptr;
};

}  // namespace GBMJ

IGameModule* IGameModule_getModuleGuoBiao();
