#include "XTMJGame.h"

namespace XTMJ {

XTMJGame* XTMJGame::create() { return MJConstructCreate<XTMJGame>(); }

XTMJGame::XTMJGame() {
  ListenMessage<trelon::MSG_XTMJ_GAMESTART>(
      [this](trelon::MSG_XTMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_XTMJ_GAMEEND>([this](trelon::MSG_XTMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_XTMJ_RECONNECT>(
      [this](trelon::MSG_XTMJ_RECONNECT& m) { OnReconnectMsg(Decode(m)); });
}

}  // namespace XTMJ

IGameModule* IGameModule_getModuleXingTai() {
  static MJGameModule<XTMJ::XTMJGame> module(XTMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(XTMJ::kGameId, IGameModule_getModuleXingTai);
