/*
 * Hooks Xingtai's decoders into the shared mahjong table and registers one static module, built on
 * first request, under its game id.
 */
#include "XTMJGame.h"

namespace XTMJ {

XTMJGame* XTMJGame::create() { return MJConstructCreate<XTMJGame>(); }

XTMJGame::XTMJGame() { ListenRuleMessages(&Decode, &Decode, &Decode); }

}  // namespace XTMJ

IGameModule* IGameModule_getModuleXingTai() {
  static MJGameModule<XTMJ::XTMJGame> module(XTMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(XTMJ::kGameId, IGameModule_getModuleXingTai);
