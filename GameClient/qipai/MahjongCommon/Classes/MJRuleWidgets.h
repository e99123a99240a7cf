// The shared widgets filled from a rule set's traits and tile factory, so
// that a rule set of the core names its classes (BZMJ::BZMJBK ...) as thin
// subclasses instead of copying them. A rule set with widgets of its own
// derives the bases directly.
#pragma once

#include "BaseMJBK.h"
#include "BaseMJBtn.h"
#include "BaseMJEffect.h"
#include "BaseMJHuPanel.h"
#include "BaseMJOPCard.h"
#include "BaseMJRandLaiZi.h"
#include "MJTraits.h"

// A tile of a fixed back colour.
template <int Style>
class MJStyledCard : public BaseMJCard {
 public:
  using BaseMJCard::BaseMJCard;
  int GetCardStyle() const override { return Style; }
};

// A widget base whose tiles come from the rule set's tile factory.
template <class Base>
class MJWithCardFactory : public Base {
 public:
  explicit MJWithCardFactory(MJCardFactory factory) : factory_(factory) {}
  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override { return factory_(card, seat, type); }

 private:
  MJCardFactory factory_;
};

using MJRuleOPCard = MJWithCardFactory<BaseMJOPCard>;
using MJRuleRandLaiZi = MJWithCardFactory<BaseMJRandLaiZi>;

// The background from the rule set's folder ("bk/" images) and traits.
class MJRuleBK : public MJWithCardFactory<BaseMJBK> {
 public:
  MJRuleBK(const MJCore::RuleTraits& traits, MJCardFactory factory);
  const char* ResTableBK() const override { return res_[0].c_str(); }
  const char* ResTableLogo() const override { return res_[1].c_str(); }
  const char* ResTableSide() const override { return traits_.tableSide; }
  const char* ResTableTimerBK() const override { return res_[2].c_str(); }
  const char* ResTableTopLeft() const override { return res_[3].c_str(); }
  const char* ResTableTopRight() const override { return res_[4].c_str(); }
  const char* ResTableBaseGold() const override { return res_[5].c_str(); }
  const char* ResTableTimerRes() const override { return res_[6].c_str(); }
  const char* ResLight0() const override { return res_[7].c_str(); }
  const char* ResLight1() const override { return res_[8].c_str(); }
  const char* ResLight2() const override { return res_[9].c_str(); }
  const char* ResLight3() const override { return res_[10].c_str(); }
  const char* ResChair0() const override { return res_[11].c_str(); }
  const char* ResChair1() const override { return res_[12].c_str(); }
  const char* ResChair2() const override { return res_[13].c_str(); }
  const char* ResChair3() const override { return res_[14].c_str(); }
  const char* ResLaiZiBG() const override { return traits_.laiZiBG; }
  int BaseGoldItemWidth() const override { return traits_.baseGoldItemWidth; }
  int BaseGoldItemHeight() const override { return traits_.baseGoldItemHeight; }
  engine::Point PosBaseGold() const override;

 private:
  const MJCore::RuleTraits& traits_;
  std::string res_[15];
};

class MJRuleBtn : public BaseMJBtn {
 public:
  MJRuleBtn(int style, MJMeldFactory factory) : style_(style), factory_(factory) {}
  int GetButtonStyle() const override { return style_; }
  engine::Node* CreateMJOPCard(int seat, uint8_t card, int op) const override {
    return factory_(seat, card, op);
  }

 private:
  int style_;
  MJMeldFactory factory_;
};

class MJRuleHuPanel : public MJWithCardFactory<BaseMJHuPanel> {
 public:
  MJRuleHuPanel(MJCardFactory factory, float tileScale)
      : MJWithCardFactory<BaseMJHuPanel>(factory), tileScale_(tileScale) {}
  float GetTileScale() const override { return tileScale_; }

 private:
  float tileScale_;
};
