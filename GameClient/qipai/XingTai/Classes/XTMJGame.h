// Xingtai mahjong (6020) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table. No wild tile: the deal
// ends in OnAniFinished, which shows the wall counter without a plate.
#pragma once

#include "MJGameEnd.h"
#include "MJRuleSet.h"
#include "XTMJRules.h"

namespace XTMJ {

using XTMJKit = MJRuleKit<3, &Traits>;
MJ_RULE_SET_NAMES(XTMJ);
using XTMJGameEnd = MJGameEnd;

class XTMJGame : public MJPlainRuleGame<XTMJKit> {
 public:
  static XTMJGame* create();
  XTMJGame();
};

}  // namespace XTMJ

IGameModule* IGameModule_getModuleXingTai();
