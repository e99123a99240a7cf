// A piece on the ZedIdeDer board, the focus frame of the selected cell, the
// board's geometry and the frame effects.
//
// Geometry: cell (x, y) of the view frame is centred at
// (cx - 275 + 54.4 x, cy - 442 + 55.4 y), cell (0, 0) at the bottom left.
#pragma once

#include <string>

#include "ChessDefines.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/extensions.h"

namespace ZedIdeDer {

engine::Point ZHZ_convertToCCP(SMALL_POINT point);
// The cell under a point of board space; false when it is off the board.
// Truncation toward zero: 10 units left of column 0 is still column 0.
bool ZHZ_convertToCell(const engine::Point& location, SMALL_POINT& cell);

class Chess : public engine::Node {
 public:
  // REQUIRES: IsKnownChess(piece), point inside the board.
  static Chess* create(int view, CHESS piece, SMALL_POINT point);

  // Replaces only the sprites whose value changed.
  void setChess(int view, CHESS piece);
  using engine::Node::setPosition;
  void setPosition(SMALL_POINT point);
  void moveTo(SMALL_POINT point);
  // n: 0 none, 1..4 symbols, 11..18 ranks 2..9, 21..23 bombs of air, navy, army.
  void setMark(int n);
  static const char* patternFromChessRank(int rank) { return ChessRankWord(rank); }

  CHESS chess() const { return m_chess; }
  int view() const { return m_view; }
  SMALL_POINT cell() const { return m_cell; }
  int mark() const { return m_markValue; }

 private:
  bool init(int view, CHESS piece, SMALL_POINT point);

  CHESS m_chess = 255;
  int m_view = -1;
  SMALL_POINT m_cell{0, 0};
  engine::Sprite* m_bg = nullptr;
  engine::Sprite* m_face = nullptr;
  engine::Sprite* m_mark = nullptr;
  int m_markValue = 0;
};

class FocusFrame {
 public:
  enum Type { LAYOUT = 0, MOVE = 1, FIGHT = 2 };

  void show(engine::Node* parent, SMALL_POINT point, int type);
  void clear();
  // (0, 0), a cell that never holds a piece, when nothing is selected.
  SMALL_POINT cell() const { return m_cell; }
  bool shown() const { return m_shown; }
  engine::Sprite* sprite() const { return m_sprite; }

 private:
  SMALL_POINT m_cell{0, 0};
  bool m_shown = false;
  engine::Sprite* m_sprite = nullptr;
};

// Frame effects: the images "game/zedideder/effect/<name><NN>.png".
engine::Animation* effect_createAnimation(engine::Sprite*& sprite, const char* name, int first, int count);
// Plays the frames once, delay seconds each, then removes the sprite; null
// when the first frame is missing. The caller adds the sprite.
engine::Sprite* effect_runSequenceFrameAnimation(const char* name, int first, int count, float delay);
engine::Sprite* effect_playSmog(const engine::Point& point);
engine::Sprite* effect_playExplosion(const engine::Point& point);

}  // namespace ZedIdeDer
