// Chengde mahjong (6018) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table.
#pragma once

#include "CDMJRules.h"
#include "MJGameEnd.h"
#include "MJRuleSet.h"

namespace CDMJ {

using CDMJKit = MJRuleKit<3, &Traits>;
MJ_RULE_SET_NAMES(CDMJ);
using CDMJRandLaiZi = CDMJKit::RandLaiZi;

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

class CDMJGame : public MJRuleGame<CDMJKit> {
 public:
  static CDMJGame* create();
  CDMJGame();
  MJGameEnd* CreateMJGameEnd() override { return CDMJGameEnd::create(); }
};

}  // namespace CDMJ

IGameModule* IGameModule_getModuleChengDe();
