// The ZedIdeDer board view: the 11 x 17 board in the view frame (the local
// player at the bottom), one piece sprite per occupied cell, the layout phase
// (select, move and swap own pieces within the layout cells), the move phase
// (select an own piece, find a path with the rules model and hand it to the
// table), the opponent marker, and what the server reports: the walk, the
// fight with its effects.
//
// Phases: 0 new, 1 idle after a finished game whose board was refilled,
// 2 layout, 3 layout finished, 4 our turn, 5 the opponent's turn, 6 our move
// sent and not yet answered, 7 game ended.
//
// It talks to the table and the menus only through EventD: it hears 20, 21,
// 22, 40 (three listeners: layout, move, mark) and 52, and raises 40, 41, 50
// and 51. Cells and pieces from the server come through GameLogic's checked
// decoders; a piece for a cell that is off the board or taken is refused
// (logged).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BottomMenu.h"
#include "Chess.h"
#include "ChessDefines.h"
#include "GameLogic.h"
#include "LayoutShop.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "util/EventDispatcher.h"

namespace ZedIdeDer {

class MoveAnimation;

class Chessboard : public engine::Node, public engine::TouchDelegate {
 public:
  enum Phase {
    PHASE_NEW = 0,
    PHASE_IDLE = 1,
    PHASE_LAYOUT = 2,
    PHASE_LAYOUT_DONE = 3,
    PHASE_MY_TURN = 4,
    PHASE_OTHER_TURN = 5,
    PHASE_MOVE_SENT = 6,
    PHASE_END = 7,
  };

  static Chessboard* create();
  Chessboard();
  ~Chessboard() override;

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // Refused (false, logged): a cell off the board or taken, a byte that is no piece.
  bool putChess(int view, SMALL_POINT point, CHESS piece);
  void removeChess(SMALL_POINT point);
  void clearOnesChess(int view);
  void clearAllChess();
  Chess* getChess(SMALL_POINT point) const;
  Chess* getFocusChess() const;
  void bringChessToTop(Chess* chess);
  void fillLogicChess(GameLogic& logic) const;
  int countChess(int view) const;

  std::string Layout_getData() const;
  // False (nothing changed) for a layout that GameLogic refuses.
  bool Layout_putData(int view, const std::string& layout);
  bool Layout_isCompletedByViewId(int view) const;
  void Layout_begin(bool withSound);
  void Layout_onClickedReady();
  void Layout_onClickedSave();
  void Layout_onClickedLoad();
  void Layout_onLoaded(const std::string* layout);
  void Layout_onClickedChess(SMALL_POINT point);
  bool Layout_tryMoveChess(SMALL_POINT from, SMALL_POINT to);
  bool Layout_trySwapChess(SMALL_POINT a, SMALL_POINT b);
  void Layout_showClickWrong(SMALL_POINT point, const char* text);

  void Move_begin(bool myTurn);
  void Move_onClickedChess(SMALL_POINT point);
  void Move_tryMoveChess(SMALL_POINT from, SMALL_POINT to);
  void Move_performAndShowPath(int view, const std::vector<SMALL_POINT>& path, int result);
  void Move_performResult(SMALL_POINT from, SMALL_POINT to, int result);
  float Move_getAnimationLeftTime() const;

  void Mark_onClickedChess(SMALL_POINT point);

  void Game_end() { m_phase = PHASE_END; }
  void hideAllButtion() { m_menu->hideAll(); }
  void clearSteppedStates(bool keepAnimation);

  void showTip(const char* text);
  void showTipIcon(SMALL_POINT point, bool ok);

  int phase() const { return m_phase; }
  BottomMenu& menu() { return *m_menu; }
  const FocusFrame& focus() const { return m_focus; }
  const LayoutTiles& tiles() const { return m_tiles; }
  MoveAnimation* moveAnimation() const { return m_animation; }
  int zCounter() const { return m_zCounter; }

 private:
  bool init() override;
  void selectForLayout(Chess* chess);
  // The path found by the last move attempt; alive while event 51 is raised.
  std::vector<SMALL_POINT> m_path;

  std::unique_ptr<BottomMenu> m_menu;
  int m_phase = PHASE_NEW;
  Chess* m_pieces[kCellCount] = {};
  FocusFrame m_focus;
  LayoutTiles m_tiles;
  MoveAnimation* m_animation = nullptr;
  int m_zCounter = 0;
  std::string m_readyLayout;
  Kestov::WeakHost m_host;
};

}  // namespace ZedIdeDer
