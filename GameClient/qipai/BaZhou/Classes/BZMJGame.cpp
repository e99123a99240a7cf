/*
 * Creates the Bazhou table, wires its three message decoders and registers the module, a
 * function-local static built on first request.
 */
#include "BZMJGame.h"

namespace BZMJ {

BZMJGame* BZMJGame::create() { return MJConstructCreate<BZMJGame>(); }

// The three identical arguments pick different Decode overloads, by the message type each
// parameter expects.
BZMJGame::BZMJGame() { ListenRuleMessages(&Decode, &Decode, &Decode); }

}  // namespace BZMJ

IGameModule* IGameModule_getModuleBaZhou() {
  static MJGameModule<BZMJ::BZMJGame> module(BZMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(BZMJ::kGameId, IGameModule_getModuleBaZhou);
