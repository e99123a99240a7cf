/*
 * Connects the three message decoders to the table as it is constructed, and registers one shared
 * module under the game's id.
 */
#include "HDMJGame.h"

namespace HDMJ {

HDMJGame* HDMJGame::create() { return MJConstructCreate<HDMJGame>(); }

HDMJGame::HDMJGame() { ListenRuleMessages(&Decode, &Decode, &Decode); }

}  // namespace HDMJ

IGameModule* IGameModule_getModuleHanDan() {
  static MJGameModule<HDMJ::HDMJGame> module(HDMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(HDMJ::kGameId, IGameModule_getModuleHanDan);
