// The lobby the desktop host serves itself when no server is given: the loopback
// test server in-process, answering every login with one user and the whole
// platform, each of the 21 games in its list with a room that user's gold enters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GameEngine/Catalogue.h"
#include "loopback_server/LoopbackServer.h"

class DesktopLobby {
 public:
  // Starts the server on an ephemeral port of 127.0.0.1; null with *error set when
  // it cannot listen.
  static std::unique_ptr<DesktopLobby> Start(std::string* error);

  // The login reply of this lobby.
  static trelon::MSG_LOBBY_LOGIN_REPLY LoginReply();

  uint16_t port() const { return server_->port(); }
  int roomCount() const { return rooms_; }
  loopback::LoopbackServer& server() { return *server_; }

 private:
  std::unique_ptr<loopback::LoopbackServer> server_;
  int rooms_ = 0;
};
