// Bazhou mahjong (6011) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table.
#pragma once

#include "BZMJRules.h"
#include "MJGameEnd.h"
#include "MJRuleSet.h"

namespace BZMJ {

using BZMJKit = MJRuleKit<3, &Traits>;
MJ_RULE_SET_NAMES(BZMJ);
using BZMJRandLaiZi = BZMJKit::RandLaiZi;

using BZMJGameEnd = MJGameEnd;

// Sort order of hand tiles: by sort key (0 for wild tiles).
inline bool card_compare(const BaseMJCard* a, const BaseMJCard* b) {
  return a->GetSortKey() < b->GetSortKey();
}

class BZMJGame : public MJRuleGame<BZMJKit> {
 public:
  static BZMJGame* create();
  BZMJGame();
};

}  // namespace BZMJ

IGameModule* IGameModule_getModuleBaZhou();
