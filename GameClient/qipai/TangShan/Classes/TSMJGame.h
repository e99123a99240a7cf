// Tangshan mahjong (6015) on the mahjong core: the rule set's class names as thin
// subclasses and aliases of the core's, its module and its table.
#pragma once

#include "TSMJRules.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"

namespace TSMJ {

class TSMJCard : public MJStyledCard<4> {
 public:
  using MJStyledCard<4>::MJStyledCard;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<TSMJCard>(card, seat, type);
  }
};

class TSMJOPCard : public MJRuleOPCard {
 public:
  TSMJOPCard() : MJRuleOPCard(&TSMJCard::create) {}
  static TSMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<TSMJOPCard>(seat, card, op);
  }
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class TSMJRandLaiZi : public MJRuleRandLaiZi {
 public:
  TSMJRandLaiZi() : MJRuleRandLaiZi(&TSMJCard::create) {}
  static TSMJRandLaiZi* create(uint8_t card) { return MJInitCreate<TSMJRandLaiZi>(card); }
};

class TSMJBK : public MJRuleBK {
 public:
  TSMJBK() : MJRuleBK(Traits(), &TSMJCard::create) {}
  ENGINE_CREATE_FUNC(TSMJBK)
};

class TSMJBtn : public MJRuleBtn {
 public:
  TSMJBtn() : MJRuleBtn(Traits().buttonStyle, &TSMJOPCard::createNode) {}
  static TSMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<TSMJBtn>(offers); }
};

class TSMJHuPanel : public MJRuleHuPanel {
 public:
  TSMJHuPanel() : MJRuleHuPanel(&TSMJCard::create, Traits().tingTileScale) {}
  static TSMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<TSMJHuPanel>(param, modal);
  }
  // A hint as the catalogue carries it: its four fields copied.
  static TSMJHuPanel* create(const trelon::TSMJ_TING_PARAM& hint, bool modal) {
    return create(MJCore::ToTing(hint), modal);
  }
};

class TSMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static TSMJEffect* create(int type) { return MJConstructCreate<TSMJEffect>(type); }
};

using TSMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using CMJPlayer2 = MJPlayer2;
using CMJPlayer3 = MJPlayer3;
// The settlement layer: the core's, with the rule set's fan names.
class TSMJGameEnd : public MJGameEnd {
 public:
  ENGINE_CREATE_FUNC(TSMJGameEnd)
  static const char* GetFanTypeName(int fan) { return TSMJ::GetFanTypeName(fan); }
};

// Sort order of hand tiles: by sort key (0 for wild tiles).
inline bool card_compare(const BaseMJCard* a, const BaseMJCard* b) {
  return a->GetSortKey() < b->GetSortKey();
}

class TSMJGame : public MJGame {
 public:
  static TSMJGame* create();
  TSMJGame();

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return TSMJCard::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return TSMJOPCard::create(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return TSMJBK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return TSMJBtn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return TSMJHuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return TSMJEffect::create(type); }
  MJGameEnd* CreateMJGameEnd() override { return TSMJGameEnd::create(); }
  BaseMJRandLaiZi* CreateMJRandLaiZi(uint8_t card) override { return TSMJRandLaiZi::create(card); }
};

}  // namespace TSMJ

IGameModule* IGameModule_getModuleTangShan();
