// ZHZDealer: a scripted ZedIdeDer server for one table, for the end-to-end tests
// and the desktop host's --play 7001. It takes the local player's layout, lays
// out the scripted opponent from a seed, begins the game, judges every move by
// a combat table of its own, plays the opponent's turns with the client's own
// rules model, and ends the game on a headquarters taken, on all three
// leaders of a side dead, on a give-up or on an agreed draw.
//
// Combat (the server's choice; the client only shows it): a move onto an empty
// cell is 1; a bomb on either side is 5; equal ranks are 4; else the higher
// rank wins (2 for the mover, 3 for the defender).
//
// It speaks the game's messages as payloads (opcode first, as on the wire): the
// caller puts them on the table's route. The opponent acts at once, so one
// request may be answered by several messages, up to the local player's next
// turn. A move of the local player that is no move of its own pieces is
// refused (logged) and answered with nothing.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ChessDefines.h"

namespace ZedIdeDer {

class ZHZDealer {
 public:
  typedef std::string Payload;

  struct Options {
    int localChair = 0;
    uint32_t seed = 1;
    int firstChair = 0;  // moves first
    int seconds = 30;    // per turn
    // Draw requests of the local player the opponent refuses before it agrees.
    int drawRefusals = 1;
    // The opponent's layout (33 bytes); empty: a random one from the seed.
    std::string opponentLayout;
    std::string opponentName = "对手1";
  };

  explicit ZHZDealer(const Options& options);

  // The answer to the local player's ready request: both ready notifications
  // (the opponent's ranks hidden), the begin, and the opponent's first move
  // when it moves first.
  std::vector<Payload> OnReady(const Payload& readyRequest);
  // A move, draw, draw answer or give-up of the local player.
  std::vector<Payload> OnRequest(const Payload& payload);
  // The player to move ran out of time: the turn passes (the opponent plays
  // when it is its turn).
  std::vector<Payload> Timeout();
  // A no-contact warning for a chair.
  Payload NeedFight(int chair, int count) const;
  // The opponent asks for a draw.
  Payload AskDraw() const;
  // The running game as a reconnecting client receives it.
  Payload GameStates() const;

  enum Stage { kWaiting = 0, kPlaying = 1, kOver = 2 };
  Stage stage() const { return m_stage; }
  int turn() const { return m_turn; }
  int opponentChair() const { return 1 - m_options.localChair; }
  int outcome() const { return m_outcome; }  // for the local player: 1 win, 2 loss, 3 draw
  // The piece of a chair on a cell of the server's frame, or 0.
  CHESS pieceAt(int chair, SMALL_POINT logic) const;
  int pieceCount(int chair) const;
  int movesPlayed() const { return m_moves; }
  // Results of the moves so far, in order.
  const std::vector<int>& results() const { return m_results; }
  // What happened, one line per event, for printing.
  const std::vector<std::string>& log() const { return m_log; }

  static int Judge(CHESS mover, CHESS defender);

 private:
  struct Cell {
    int chair = -1;
    CHESS chess = 0;
  };

  Cell& At(SMALL_POINT p) { return m_board[CellIndex(p)]; }
  const Cell& At(SMALL_POINT p) const { return m_board[CellIndex(p)]; }
  void Lay(int chair, const std::string& layout);
  // Applies a judged move; true when it ended the game.
  bool Move(int chair, const std::vector<SMALL_POINT>& path, std::vector<Payload>& out);
  void OpponentTurns(std::vector<Payload>& out);
  bool ChooseOpponentMove(std::vector<SMALL_POINT>& path);
  void LeaderDied(int chair, CHESS chess, SMALL_POINT at, std::vector<Payload>& out);
  void End(int localOutcome, std::vector<Payload>& out);
  bool IsHeadquartersOf(int chair, SMALL_POINT logic) const;

  Options m_options;
  std::mt19937 m_random;
  Stage m_stage = kWaiting;
  Cell m_board[kCellCount];
  int m_turn = 0;
  int m_timeouts[2] = {0, 0};
  int m_kills[2] = {0, 0};  // by chair: enemy pieces it destroyed
  bool m_leaderDead[2][3] = {{false, false, false}, {false, false, false}};
  int m_drawRequests = 0;
  int m_outcome = 0;
  int m_moves = 0;
  std::vector<int> m_results;
  std::vector<std::string> m_log;
};

}  // namespace ZedIdeDer
