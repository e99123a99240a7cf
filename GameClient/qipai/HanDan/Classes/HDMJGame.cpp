#include "HDMJGame.h"

namespace HDMJ {

HDMJGame* HDMJGame::create() { return MJConstructCreate<HDMJGame>(); }

HDMJGame::HDMJGame() {
  ListenMessage<trelon::MSG_HDMJ_GAMESTART>(
      [this](trelon::MSG_HDMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_HDMJ_GAMEEND>([this](trelon::MSG_HDMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_HDMJ_RECONNECT>(
      [this](trelon::MSG_HDMJ_RECONNECT& m) { OnReconnectMsg(Decode(m)); });
}

}  // namespace HDMJ

IGameModule* IGameModule_getModuleHanDan() {
  static MJGameModule<HDMJ::HDMJGame> module(HDMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(HDMJ::kGameId, IGameModule_getModuleHanDan);
