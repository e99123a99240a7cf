// Handan mahjong (6017) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table. Xingtai's table with
// several winners per game, every winner's hand opened; the deal ends in
// OnAniFinished, which shows the wall counter without a plate.
#pragma once

#include "MJGameEnd.h"
#include "MJRuleSet.h"
#include "HDMJRules.h"

namespace HDMJ {

using HDMJKit = MJRuleKit<1, &Traits>;
MJ_RULE_SET_NAMES(HDMJ);
using HDMJGameEnd = MJGameEnd;

class HDMJGame : public MJPlainRuleGame<HDMJKit> {
 public:
  static HDMJGame* create();
  HDMJGame();
};

}  // namespace HDMJ

IGameModule* IGameModule_getModuleHanDan();
