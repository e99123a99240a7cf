// ChessReferee: a scripted Chinese chess server for one table, for the
// end-to-end tests and the desktop host's --play 7002. It hands the local
// client its board, runs the colour choice, referees the local player's moves
// against a scripted opponent, answers and raises take-back, draw and give-up
// requests and ends the game.
//
// Each client numbers the stones itself (the walk of its board list in its
// own orientation), and every point it names is in that orientation: the
// referee keeps one rules core per chair, built as that client builds its
// board, maps a move request's stone ID through the mover's core and reports
// each move in the mover's orientation.
//
// It speaks the game's messages as payloads (opcode first, as on the wire);
// the caller puts them on the table's route. The opponent moves at once, so
// one request may be answered by several messages. The opponent takes the
// most valuable stone it can, else plays a move picked from the seed. A game
// ends when the side to move has no legal move (the other side wins), by a
// give-up or a draw, or as a draw after maxPlies moves.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ChessRules.h"

namespace CCHESS {

class ChessReferee {
 public:
  typedef std::string Payload;

  struct Options {
    int localChair = 0;
    int boardIndex = 0;
    uint32_t seed = 1;
    // As chair 1 the opponent asks for red (the colours change).
    bool opponentPicksRed = false;
    bool acceptTakeBack = true;
    bool acceptDraw = true;
    int maxPlies = 400;
    int stake = 20;
  };

  explicit ChessReferee(const Options& options);

  // The board for the local client (INITSTONE).
  std::vector<Payload> Start();
  // A request of the local client of the game's family.
  std::vector<Payload> OnRequest(const Payload& payload);
  // The opponent asks for a take-back (5), a draw (4) or gives up (3).
  std::vector<Payload> OpponentAsks(int kind);
  // The state as a reconnecting local client receives it: phase 2 while the
  // colours are chosen, else phase 3.
  Payload Reconnect() const;

  enum Stage { kIdle = 0, kBoard = 1, kColours = 2, kPlaying = 3, kOver = 4 };
  Stage stage() const { return m_stage; }
  int turn() const { return m_turn; }
  int redChair() const { return m_red; }
  int plies() const { return static_cast<int>(m_moves.size()); }
  int result(int chair) const { return chair == 0 || chair == 1 ? m_results[chair] : 0; }
  // The position as a chair's client sees it.
  const ChessRules& board(int chair) const { return m_rules[chair == 1 ? 1 : 0]; }
  int takeBacks() const { return m_takeBacks; }
  int captures() const { return m_captures; }
  int checks() const { return m_checks; }
  const std::vector<std::string>& log() const { return m_log; }

 private:
  struct Move {
    int chair;
    int fromX, fromY, toX, toY;  // the mover's orientation
    int capture;                 // -1 none, else 1
    int captured;                // the captured stone's index in the mover's numbering
  };
  int Opponent() const { return 1 - m_options.localChair; }
  void BeginPlay(std::vector<Payload>& out);
  void Rebuild();
  void Apply(int chair, int fromX, int fromY, int toX, int toY, std::vector<Payload>& out);
  void OpponentMoves(std::vector<Payload>& out);
  void End(int winner, std::vector<Payload>& out);
  std::string History() const;
  void TakeBack(int answeringChair, bool accepted, std::vector<Payload>& out);
  static std::string PointText(int x, int y);

  Options m_options;
  Stage m_stage = kIdle;
  std::vector<int> m_board;  // red's orientation
  int m_red = 0;
  int m_turn = -1;
  ChessRules m_rules[2];
  std::vector<Move> m_moves;
  int m_results[2] = {0, 0};
  int m_pendingAsk = 0;  // what the opponent asked and the client answers
  int m_takeBacks = 0;
  int m_captures = 0;
  int m_checks = 0;
  std::mt19937 m_random;
  std::vector<std::string> m_log;
};

}  // namespace CCHESS
