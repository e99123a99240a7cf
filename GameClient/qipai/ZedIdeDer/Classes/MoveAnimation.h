// What the board plays of the server's reports: the walk (or flight) of a
// piece along its path with the result's effects, and the death of a leader
// flying a cross onto its player panel.
#pragma once

#include <vector>

#include "ChessDefines.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace ZedIdeDer {

class Chess;
class Chessboard;
class PlayerNode;

class MoveAnimation : public engine::Node {
 public:
  // path: decoded and in the view frame. An empty path, or one whose first cell
  // holds no piece, gives an animation that is finished at once and plays
  // nothing.
  static MoveAnimation* create(Chessboard* board, int view, const std::vector<SMALL_POINT>& path, int result);

  // Arrives at once (the result is applied) when it has not yet.
  void end() { onArrived(); }
  bool isFinished() const { return m_finished; }
  float getLeftTime() const;
  static float RotationOf(SMALL_POINT a, SMALL_POINT b);

 private:
  bool init(Chessboard* board, int view, const std::vector<SMALL_POINT>& path, int result);
  void onOneStep();
  void onArrived();
  void showArrow(SMALL_POINT a, SMALL_POINT b);
  void playShield(const engine::Point& at);
  void playSword(const engine::Point& at);
  void playSkulls(const engine::Point& at);

  Chessboard* m_board = nullptr;
  std::vector<SMALL_POINT> m_path;
  size_t m_step = 0;
  int m_result = 0;
  engine::RefPtr<Chess> m_mover;
  bool m_flight = false;
  bool m_finished = false;
};

class DeadAnimation : public engine::Node {
 public:
  // Adds itself to parent at z order 2. REQUIRES: IsKnownChess(piece) with arm
  // 1..3, (x, y) inside the board.
  static DeadAnimation* create(engine::Node* parent, float delay, PlayerNode* playerNode, int view,
                               CHESS piece, int x, int y);

 private:
  void step1();
  void step2();
  void step3();
  void step4();

  engine::RefPtr<PlayerNode> m_player;
  int m_view = 0;
  CHESS m_piece = 0;
  SMALL_POINT m_cell{0, 0};
  engine::Node* m_leader = nullptr;
  engine::Node* m_cross = nullptr;
};

}  // namespace ZedIdeDer
