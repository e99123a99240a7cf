// `gameclient --play ID`: the host enters game ID's room as the lobby would, sits
// down and lets the game's IGamePlay (GamePlay.h) play hands until it has played
// the hands asked for, has left, or the table has sent the player back to the
// lobby. In-process it serves the table itself (ScriptedTable on the loopback
// server); with --server the real server deals. With a drop interval the
// in-process server drops the connection every so many seconds of the table's
// frame clock while a hand is on (the play's Restore is not empty): the client
// logs in again, the login reply says it sits at its table, and the welcome of
// the running game and the game's reconnect message follow. `gameclient --serve ID` runs
// only the server side: StartServer, then ServeFrame on the host's clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "loopback_server/LoopbackServer.h"
#include "play/GamePlay.h"
#include "util/EventDispatcher.h"

class PlayHost {
 public:
  PlayHost(trelon::PID pid, int hands, std::function<void(const std::string&)> say, double dropEvery = 0);
  ~PlayHost();

  // The in-process server on an ephemeral port of 127.0.0.1.
  bool StartServer(std::string* error);
  uint16_t port() const;

  // Once logged in: the enter-scene request of the game's room.
  void OnLoggedIn();
  // Every frame of the host's loop: the in-process server's side, then the player's.
  void Frame(double frameSeconds);
  // The server's side of a frame: what the game's server pushes unasked once a
  // player has sat down.
  void ServeFrame(double frameSeconds);
  // The lobby came back (the table left, or the game is not available here).
  void OnLobby();
  bool Finished() const { return finished_; }
  int Drops() const { return drops_; }
  // The process's exit code: 0 when the hands asked for were played (or, for a
  // game without a play of its own, when it sat down and left).
  int ExitCode() const;

 private:
  // The in-process server's login answer: a login after the player sat down,
  // while a hand is on, puts it back at its table.
  void AnswerRelogin();

  trelon::PID pid_;
  int hands_;
  std::function<void(const std::string&)> say_;
  std::unique_ptr<IGamePlay> play_;
  std::unique_ptr<loopback::LoopbackServer> server_;
  std::unique_ptr<ScriptedTable> table_;
  Kestov::WeakHost host_;
  bool entered_ = false;
  bool seated_ = false;
  bool finished_ = false;
  bool lobby_ = false;
  double seconds_ = 0;
  double served_ = -1;                     // the server's seconds since the player sat down; -1 before
  std::atomic<bool> serverSeated_{false};  // the server has seated the player (read on its thread)
  double dropEvery_;
  double sinceDrop_ = 0;
  int drops_ = 0;
  int reported_ = 0;
};
