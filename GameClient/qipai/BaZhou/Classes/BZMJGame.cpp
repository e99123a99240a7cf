#include "BZMJGame.h"

namespace BZMJ {

BZMJGame* BZMJGame::create() { return MJConstructCreate<BZMJGame>(); }

BZMJGame::BZMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_BZMJ_GAMESTART>(
      [this](trelon::MSG_BZMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_BZMJ_GAMEEND>([this](trelon::MSG_BZMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_BZMJ_RECONNECT>(
      [this](trelon::MSG_BZMJ_RECONNECT& m) { OnReconnectMsg(Decode(m)); });
}

}  // namespace BZMJ

IGameModule* IGameModule_getModuleBaZhou() {
  static MJGameModule<BZMJ::BZMJGame> module(BZMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(BZMJ::kGameId, IGameModule_getModuleBaZhou);
