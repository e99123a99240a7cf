/*
 * Creates the Tangshan table, subscribes it to its rule messages through the three Decode
 * overloads, and registers its module under kGameId.
 */
#include "TSMJGame.h"

namespace TSMJ {

TSMJGame* TSMJGame::create() { return MJConstructCreate<TSMJGame>(); }

TSMJGame::TSMJGame() { ListenRuleMessages(&Decode, &Decode, &Decode); }

}  // namespace TSMJ

IGameModule* IGameModule_getModuleTangShan() {
  static MJGameModule<TSMJ::TSMJGame> module(TSMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(TSMJ::kGameId, IGameModule_getModuleTangShan);
