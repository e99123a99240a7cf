/*
 * Makes the Chengde table and registers its single module object; the three Decode arguments are
 * different overloads, picked by parameter type.
 */
#include "CDMJGame.h"

namespace CDMJ {

CDMJGame* CDMJGame::create() { return MJConstructCreate<CDMJGame>(); }

CDMJGame::CDMJGame() { ListenRuleMessages(&Decode, &Decode, &Decode); }

}  // namespace CDMJ

IGameModule* IGameModule_getModuleChengDe() {
  static MJGameModule<CDMJ::CDMJGame> module(CDMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(CDMJ::kGameId, IGameModule_getModuleChengDe);
