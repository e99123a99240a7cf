// Renqiu mahjong (6014) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table. Bazhou's table with the
// four-winds gang (op 256: the winds leave the hand as one meld, a gang voice,
// no banner) and, after a won game, the XianMeng panel from 2 s to 5 s, then
// the settlement.
#pragma once

#include <string>
#include <vector>

#include "MJGameEnd.h"
#include "MJRuleSet.h"
#include "RQMJRules.h"
#include "RQMJXianMeng.h"

namespace RQMJ {

// The meld of op 256 shows the four winds.
class RQMJFourWindsOPCard : public MJRuleOPCard {
 public:
  using MJRuleOPCard::MJRuleOPCard;
  void ProcessOpCard(std::vector<uint8_t>& tiles) override {
    if (op_ == MJCore::kOpTing)
      for (uint8_t wind : MJCore::FourWindsMeldTiles()) tiles.push_back(wind);
  }
};

using RQMJKit = MJRuleKit<4, &Traits, RQMJFourWindsOPCard>;
MJ_RULE_SET_NAMES(RQMJ);
using RQMJRandLaiZi = RQMJKit::RandLaiZi;
using RQMJGameEnd = MJGameEnd;

class RQMJGame : public MJRuleGame<RQMJKit> {
 public:
  static RQMJGame* create();
  RQMJGame();

  void OnGameEndHook(const MJCore::GameEnd& end) override;
  float SettlementDelay(const MJCore::GameEnd& end) const override;
  void OnShowGameEnd() override;
  void OnResetHook() override;
  void OnShowXianMeng();

  RQMJXianMeng* GetXianMeng() const { return xianMeng_; }

 private:
  void OnRenqiuGameEnd(const trelon::MSG_RQMJ_GAMEEND& m);

  const trelon::MSG_RQMJ_GAMEEND* end_ = nullptr;  // during its handler only
  RQMJXianMeng* xianMeng_ = nullptr;
};

}  // namespace RQMJ

IGameModule* IGameModule_getModuleRenQiu();
