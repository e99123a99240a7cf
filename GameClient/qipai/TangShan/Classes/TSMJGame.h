// Tangshan mahjong (6015) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table.
#pragma once

#include "TSMJRules.h"
#include "MJGameEnd.h"
#include "MJRuleSet.h"

namespace TSMJ {

using TSMJKit = MJRuleKit<4, &Traits>;
MJ_RULE_SET_NAMES(TSMJ);
using TSMJRandLaiZi = TSMJKit::RandLaiZi;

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

class TSMJGame : public MJRuleGame<TSMJKit> {
 public:
  static TSMJGame* create();
  TSMJGame();
  MJGameEnd* CreateMJGameEnd() override { return TSMJGameEnd::create(); }
};

}  // namespace TSMJ

IGameModule* IGameModule_getModuleTangShan();
