// How the desktop host plays a game (`gameclient --play ID`): each game adds one
// file here, desktop_host/play/<Game>Play.cpp, that registers its IGamePlay; the
// host finds it by game id, with no shared file to edit.
//
//   class LordPlay : public IGamePlay {
//     TableSeating Seating() const override { return ScriptedTable::Opponents(3, 0, 2); }
//     void ScriptServer(ScriptedTable& server) override {
//       // the dealer and the two opponents: every ready deals a hand, and the
//       // client's requests of the game get the next step of it
//       server.OnClientSends(trelon::MSG_TABLE_READY_REQUEST::kOpcode, [&server](const auto& m, auto* out) {
//       ... });
//     }
//     void Frame(PlayContext& context) override {
//       // the local player's turn, decided by the client's own hints: ask the
//       // table for its hint and play it, as a player tapping the hint button would;
//       // at the settlement count the hand and press continue (the next ready)
//     }
//     int HandsPlayed() const override { return hands_; }
//   };
//   KESTOV_REGISTER_GAME_PLAY(trelon::PID_LORD, [] { return std::unique_ptr<IGamePlay>(new LordPlay); });
//
// The two sides never share a move. In-process (no --server) the host starts the
// loopback server with a ScriptedTable that logs the player in, enters the game's
// room and seats it with the Seating's opponents; ScriptServer scripts how the
// server answers, and Serve what it pushes by itself once the player has sat down
// (a deal, a timeline). `gameclient --serve ID` runs that same server side alone,
// in a process of its own. The player's side (OnSeated, Unseated, Frame) reads
// only its table, so it plays alike against the in-process server, the --serve
// one or any other (--server HOST:PORT): it readies, continues after every
// settlement and counts its hands from what the table shows. The server side may
// keep a log the player's side prints in-process; against another server there is
// none. A game without a play file of its own gets the framework's: seat, wait, leave.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/trelon_types.h"
#include "scripted_table/ScriptedTable.h"

class CTableBase;

struct PlayContext {
  // The game's table on the stage; null until the table is up.
  CTableBase* table = nullptr;
  // Prints a line as the player would read it.
  std::function<void(const std::string&)> say;
  // Seconds since the table came up (engine time).
  double seconds = 0;
};

class IGamePlay {
 public:
  virtual ~IGamePlay() = default;

  // The in-process table: chairs, the local chair and the opponents.
  virtual TableSeating Seating() const = 0;
  // Scripts the server's answers in a hand (before the client enters).
  virtual void ScriptServer(ScriptedTable& server) { (void)server; }
  // The server's side every frame of its clock once the player has sat down
  // (`seconds` since then): what it pushes unasked.
  virtual void Serve(ScriptedTable& server, double seconds) {
    (void)server;
    (void)seconds;
  }
  // The server's side of a reconnect: the game's own message of the running
  // hand, as a player who logs in again while it is on receives it after the
  // welcome; empty between hands. With --drop-every the host drops the player's
  // connection only while this is not empty. Called from either thread.
  virtual std::vector<loopback::Bytes> Restore() { return {}; }
  // Once, when the table welcome has seated the player.
  virtual void OnSeated(PlayContext& context) { (void)context; }
  // Every frame while the table is up and the player not yet seated (a game
  // whose table asks its own menu first, before it asks for a seat).
  virtual void Unseated(PlayContext& context) { (void)context; }
  // Every frame while the table is up: the local player's moves.
  virtual void Frame(PlayContext& context) = 0;
  // Hands played to their end; the host stops after the hands it was asked for.
  virtual int HandsPlayed() const = 0;
  // True when the play has nothing more to do (it left the table, say).
  virtual bool Done() const { return false; }
};

using GamePlayFactory = std::unique_ptr<IGamePlay> (*)();

// False (and nothing kept) for a second play of the same game.
bool RegisterGamePlay(trelon::PID pid, GamePlayFactory factory);
// The game's play, or the framework's when the game registered none.
std::unique_ptr<IGamePlay> CreateGamePlay(trelon::PID pid);
bool HasGamePlay(trelon::PID pid);

#define KESTOV_GAME_PLAY_CONCAT2(a, b) a##b
#define KESTOV_GAME_PLAY_CONCAT(a, b) KESTOV_GAME_PLAY_CONCAT2(a, b)
#define KESTOV_REGISTER_GAME_PLAY(pid, factory)                                       \
  static const bool KESTOV_GAME_PLAY_CONCAT(kestov_game_play_registered_, __LINE__) = \
      RegisterGamePlay((pid), (factory))
