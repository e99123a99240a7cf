// One stone of the local board as a sprite: its picture by type and colour, the
// select mark and the shadow. The board view (ChessPlayer.h) keeps one per slot
// of the rules core and copies the core's answer into it; a stone decides
// nothing itself.
#pragma once

#include "engine/Sprite.h"

namespace CCHESS {

// Pictures by type for red, by type + 7 for black (the endgame list's small
// stones use the same files).
extern const char* const stonePic[14];
extern const char* const stoneLittle[14];

class Stone : public engine::Sprite {
 public:
  // Null when the type is outside 0..6 or the picture cannot be made.
  static Stone* create(int type, bool isRed);
  bool initStone(int type, bool isRed);

  virtual int getType() const { return m_type; }
  virtual void setType(int type) { m_type = type; }
  virtual int getX() const { return m_x; }
  virtual void setX(int x) { m_x = x; }
  virtual int getY() const { return m_y; }
  virtual void setY(int y) { m_y = y; }
  virtual int getID() const { return m_id; }
  virtual void setID(int id) { m_id = id; }
  virtual bool getisDead() const { return m_isDead; }
  virtual void setisDead(bool dead) { m_isDead = dead; }
  virtual bool getisRed() const { return m_isRed; }
  virtual void setisRed(bool red) { m_isRed = red; }

  // The stone's centre on the screen, cut to whole units.
  int getRealX() const;
  int getRealY() const;
  // Selected: scale 1.2 and one drawing order higher; unselected the reverse.
  void SetIsSelect(bool selected);
  bool IsSelected() const { return m_selected; }
  void ShowSelectMark(bool shown);
  bool IsSelectMarkShown() const;
  engine::Sprite* GetSelectMark() const { return m_selectMark; }

 private:
  int m_type = 0;
  int m_x = 0;
  int m_y = 0;
  int m_id = -1;
  bool m_isDead = false;
  bool m_isRed = false;
  bool m_selected = false;
  engine::Sprite* m_selectMark = nullptr;
};

}  // namespace CCHESS
