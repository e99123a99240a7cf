#include "CDMJGame.h"

namespace CDMJ {

CDMJGame* CDMJGame::create() { return MJConstructCreate<CDMJGame>(); }

CDMJGame::CDMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_CDMJ_GAMESTART>(
      [this](trelon::MSG_CDMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_CDMJ_GAMEEND>([this](trelon::MSG_CDMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_CDMJ_RECONNECT>(
      [this](trelon::MSG_CDMJ_RECONNECT& m) { OnReconnectMsg(Decode(m)); });
}

}  // namespace CDMJ

IGameModule* IGameModule_getModuleChengDe() {
  static MJGameModule<CDMJ::CDMJGame> module(CDMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(CDMJ::kGameId, IGameModule_getModuleChengDe);
