// Chengde mahjong (6018) on the mahjong core: the rule set's class names as thin
// subclasses and aliases of the core's, its module and its table.
#pragma once

#include "CDMJRules.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"

namespace CDMJ {

class CDMJCard : public MJStyledCard<3> {
 public:
  using MJStyledCard<3>::MJStyledCard;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<CDMJCard>(card, seat, type);
  }
};

class CDMJOPCard : public MJRuleOPCard {
 public:
  CDMJOPCard() : MJRuleOPCard(&CDMJCard::create) {}
  static CDMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<CDMJOPCard>(seat, card, op);
  }
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class CDMJRandLaiZi : public MJRuleRandLaiZi {
 public:
  CDMJRandLaiZi() : MJRuleRandLaiZi(&CDMJCard::create) {}
  static CDMJRandLaiZi* create(uint8_t card) { return MJInitCreate<CDMJRandLaiZi>(card); }
};

class CDMJBK : public MJRuleBK {
 public:
  CDMJBK() : MJRuleBK(Traits(), &CDMJCard::create) {}
  ENGINE_CREATE_FUNC(CDMJBK)
};

class CDMJBtn : public MJRuleBtn {
 public:
  CDMJBtn() : MJRuleBtn(Traits().buttonStyle, &CDMJOPCard::createNode) {}
  static CDMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<CDMJBtn>(offers); }
};

class CDMJHuPanel : public MJRuleHuPanel {
 public:
  CDMJHuPanel() : MJRuleHuPanel(&CDMJCard::create, Traits().tingTileScale) {}
  static CDMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<CDMJHuPanel>(param, modal);
  }
  // A hint as the catalogue carries it: its four fields copied.
  static CDMJHuPanel* create(const trelon::CDMJ_TING_PARAM& hint, bool modal) {
    return create(MJCore::ToTing(hint), modal);
  }
};

class CDMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static CDMJEffect* create(int type) { return MJConstructCreate<CDMJEffect>(type); }
};

using CDMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using CMJPlayer2 = MJPlayer2;
using CMJPlayer3 = MJPlayer3;
// The settlement layer: the core's, with the rule set's fan names.
class CDMJGameEnd : public MJGameEnd {
 public:
  ENGINE_CREATE_FUNC(CDMJGameEnd)
  static const char* GetFanTypeName(int fan) { return CDMJ::GetFanTypeName(fan); }
};

// Sort order of hand tiles: by sort key (0 for wild tiles).
inline bool card_compare(const BaseMJCard* a, const BaseMJCard* b) {
  return a->GetSortKey() < b->GetSortKey();
}

class CDMJGame : public MJGame {
 public:
  static CDMJGame* create();
  CDMJGame();

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return CDMJCard::create(card, seat, type);
  }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) override {
    return CDMJOPCard::create(seat, card, op);
  }
  BaseMJBK* CreateMJBK() override { return CDMJBK::create(); }
  BaseMJBtn* CreateMJBtn(const std::vector<MJ_OPERATE>& offers) override { return CDMJBtn::create(offers); }
  BaseMJHuPanel* CreateMJHuPanel(const MJTingParam& param, bool modal) override {
    return CDMJHuPanel::create(param, modal);
  }
  BaseMJEffect* CreateMJEffect(int type) override { return CDMJEffect::create(type); }
  MJGameEnd* CreateMJGameEnd() override { return CDMJGameEnd::create(); }
  BaseMJRandLaiZi* CreateMJRandLaiZi(uint8_t card) override { return CDMJRandLaiZi::create(card); }
};

}  // namespace CDMJ

IGameModule* IGameModule_getModuleChengDe();
