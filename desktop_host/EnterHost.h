// `gameclient --enter ID`: once logged in, the lobby enters the room it
// recommends of game ID (its gold checks, request and 5 s time-out); the host
// reports the table the player is seated at, or the stand-in table of a game not
// built here, and ends. A table that asks its own menu before the seat (the board
// games) gets the game's --play answer to it. In-process it serves the table itself (ScriptedTable on
// the loopback server, the sample lobby's rooms and one of the game's own when
// the lobby lists none); with --server the real server seats the player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "loopback_server/LoopbackServer.h"
#include "protocol/trelon_messages.h"

class IGamePlay;
class ScriptedTable;

class EnterHost {
 public:
  // How long the host waits for a seat once the room was asked for.
  static constexpr double kSeatTimeout = 15;

  EnterHost(trelon::PID pid, std::function<void(const std::string&)> say);
  ~EnterHost();

  bool StartServer(std::string* error);
  uint16_t port() const;

  // The lobby is on the stage and logged in: enter the recommended room.
  void OnLoggedIn();
  void Frame(double frameSeconds);
  // The lobby came back (a stand-in table, or a table that sent the player back).
  void OnLobby();
  bool Finished() const { return finished_; }
  int ExitCode() const { return seated_ ? 0 : 1; }

 private:
  void Finish(bool seated, const std::string& line);

  trelon::PID pid_;
  std::function<void(const std::string&)> say_;
  std::unique_ptr<loopback::LoopbackServer> server_;
  std::unique_ptr<ScriptedTable> table_;
  std::unique_ptr<IGamePlay> play_;
  bool entered_ = false;
  bool seated_ = false;
  bool finished_ = false;
  double seconds_ = 0;
};
