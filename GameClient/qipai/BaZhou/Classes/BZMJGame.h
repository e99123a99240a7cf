// Bazhou mahjong (6011) on the mahjong core: the rule set's class names as thin
// subclasses and aliases of the core's, its module and its table.
#pragma once

#include "BZMJRules.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"

namespace BZMJ {

class BZMJCard : public MJStyledCard<3> {
 public:
  using MJStyledCard<3>::MJStyledCard;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<BZMJCard>(card, seat, type);
  }
};

class BZMJOPCard : public MJRuleOPCard {
 public:
  BZMJOPCard() : MJRuleOPCard(&BZMJCard::create) {}
  static BZMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<BZMJOPCard>(seat, card, op);
  }
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class BZMJRandLaiZi : public MJRuleRandLaiZi {
 public:
  BZMJRandLaiZi() : MJRuleRandLaiZi(&BZMJCard::create) {}
  static BZMJRandLaiZi* create(uint8_t card) { return MJInitCreate<BZMJRandLaiZi>(card); }
};

class BZMJBK : public MJRuleBK {
 public:
  BZMJBK() : MJRuleBK(Traits(), &BZMJCard::create) {}
  ENGINE_CREATE_FUNC(BZMJBK)
};

class BZMJBtn : public MJRuleBtn {
 public:
  BZMJBtn() : MJRuleBtn(Traits().buttonStyle, &BZMJOPCard::createNode) {}
  static BZMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<BZMJBtn>(offers); }
};

class BZMJHuPanel : public MJRuleHuPanel {
 public:
  BZMJHuPanel() : MJRuleHuPanel(&BZMJCard::create, Traits().tingTileScale) {}
  static BZMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<BZMJHuPanel>(param, modal);
  }
};

class BZMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static BZMJEffect* create(int type) { return MJConstructCreate<BZMJEffect>(type); }
};

using BZMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using CMJPlayer2 = MJPlayer2;
using CMJPlayer3 = MJPlayer3;
using BZMJGameEnd = MJGameEnd;

// Sort order of hand tiles: by sort key (0 for wild tiles).
inline bool card_compare(const BaseMJCard* a, const BaseMJCard* b) {
  return a->GetSortKey() < b->GetSortKey();
}

class BZMJGame : public MJGame {
 public:
  static BZMJGame* create();
  BZMJGame();

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return BZMJCard::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return BZMJOPCard::create(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return BZMJBK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return BZMJBtn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return BZMJHuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return BZMJEffect::create(type); }
  BaseMJRandLaiZi* CreateMJRandLaiZi(uint8_t card) override { return BZMJRandLaiZi::create(card); }
};

}  // namespace BZMJ

IGameModule* IGameModule_getModuleBaZhou();
