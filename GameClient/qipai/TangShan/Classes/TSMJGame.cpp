#include "TSMJGame.h"

namespace TSMJ {

TSMJGame* TSMJGame::create() { return MJConstructCreate<TSMJGame>(); }

TSMJGame::TSMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_TSMJ_GAMESTART>(
      [this](trelon::MSG_TSMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_TSMJ_GAMEEND>([this](trelon::MSG_TSMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_TSMJ_RECONNECT>(
      [this](trelon::MSG_TSMJ_RECONNECT& m) { OnReconnectMsg(Decode(m)); });
}

}  // namespace TSMJ

IGameModule* IGameModule_getModuleTangShan() {
  static MJGameModule<TSMJ::TSMJGame> module(TSMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(TSMJ::kGameId, IGameModule_getModuleTangShan);
