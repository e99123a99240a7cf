// The four-player game's widgets on the mahjong core's bases: the red tile,
// its meld view, the operation bar, the ting panel, the banner and the table
// background, whose chair markers are the seat winds (placed from the
// banker's view on an unscaled ring, hidden until a hand places them) and
// which shows the prevailing wind.
#pragma once

#include "GBMJRules.h"
#include "MJRuleSet.h"
#include "engine/Sprite.h"

namespace GBMJ {

// The red tile and the core's meld view, bar, ting panel and banner over it.
using GBMJKit = MJRuleKit<0, &Traits>;
using GBMJCard = GBMJKit::Card;
using GBMJOPCard = GBMJKit::OPCard;
using GBMJBtn = GBMJKit::Btn;
using GBMJHuPanel = GBMJKit::HuPanel;
using GBMJEffect = GBMJKit::Effect;

class GBMJBK : public MJRuleBK {
 public:
  GBMJBK() : MJRuleBK(Traits(), &GBMJCard::create) {}
  ENGINE_CREATE_FUNC(GBMJBK)

  // The seat-wind markers in the order the ring turns them.
  const char* ResChair0() const override { return "game/gbmj/bk/chair_3.png"; }
  const char* ResChair1() const override { return "game/gbmj/bk/chair_0.png"; }
  const char* ResChair2() const override { return "game/gbmj/bk/chair_1.png"; }
  const char* ResChair3() const override { return "game/gbmj/bk/chair_2.png"; }

  // Marker i shown at ring point (d + i) mod 4; d is the banker's view.
  void SetDirect(int d) override;
  void HideMenFeng();
  // The prevailing wind's image (0 East .. 3 North); none outside 0..3.
  void ShowQuanFeng(int wind);
  void ClearQuanFeng();
  engine::Sprite* GetQuanFeng() const { return quanFeng_; }

  // Ring point i around the timer plate, not scaled.
  static engine::Point MenFengPoint(int i);

 private:
  engine::Sprite* quanFeng_ = nullptr;
};

}  // namespace GBMJ
