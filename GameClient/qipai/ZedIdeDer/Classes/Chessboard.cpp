/*
 * Keeps the piece sprites of the board in a table by cell and turns cell touches into layout
 * changes, move requests or opponent marks, depending on m_phase. A touch is raised as an event
 * that three listeners hear, and each handler returns at once outside its own phases. A move found
 * here is only announced; the pieces change place when Move_performResult is called with the
 * outcome. Table entries are plain pointers to child nodes, so an entry and its sprite have to be
 * added and removed together.
 */
#include "Chessboard.h"

#include "ChessMarker.h"
#include "ChessboardTables.h"
#include "LayoutStorage.h"
#include "MoveAnimation.h"
#include "UI/Toast.h"
#include "ZHZCommon.h"
#include "util/MyLog.h"
#include "engine/ActionInstant.h"

namespace ZedIdeDer {

namespace {

// Equals the value Layout_begin gives m_zCounter, so the first piece raised afterwards gets 3 and
// lies above those just placed.
const int kPieceZ = 2;

// Meant for a layout cell that IsLayable has refused. Army is accepted on every layout cell, so
// whatever is not navy here is air.
const char* LayableRefusal(CHESS piece) {
  return ChessSuitOf(piece) == SUIT_NAVY ? "海军只能布置在陆地上！" : "空军只能布置在海洋上！";
}

}  // namespace

Chessboard* Chessboard::create() {
  Chessboard* board = new Chessboard();
  if (board->init()) {
    board->autorelease();
    return board;
  }
  delete board;
  return nullptr;
}

// Every listener captures this and is registered under m_host, which is what the destructor
// unlinks. All three cell listeners get the same touch, so the handlers must also agree when one
// of them changes the phase or the focus during it.
Chessboard::Chessboard() : m_menu(new BottomMenu(this)) {
  Kestov::EventDispatcher& events = Events();
  events.AddListener(
      EVENT_LAYOUT_LOAD, [this](int32_t, int32_t, int64_t, int64_t) { Layout_onClickedLoad(); }, &m_host, 0);
  events.AddListener(
      EVENT_LAYOUT_SAVE, [this](int32_t, int32_t, int64_t, int64_t) { Layout_onClickedSave(); }, &m_host, 0);
  events.AddListener(
      EVENT_LAYOUT_READY, [this](int32_t, int32_t, int64_t, int64_t) { Layout_onClickedReady(); }, &m_host,
      0);
  // The three listeners of a cell touch, each acting only in its phases.
  auto cell = [](int64_t x, int64_t y) {
    return SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  };
  events.AddListener(
      EVENT_CELL_TOUCH_BEGAN,
      [this, cell](int32_t, int32_t, int64_t x, int64_t y) { Layout_onClickedChess(cell(x, y)); }, &m_host,
      0);
  events.AddListener(
      EVENT_CELL_TOUCH_BEGAN,
      [this, cell](int32_t, int32_t, int64_t x, int64_t y) { Move_onClickedChess(cell(x, y)); }, &m_host, 0);
  events.AddListener(
      EVENT_CELL_TOUCH_BEGAN,
      [this, cell](int32_t, int32_t, int64_t x, int64_t y) { Mark_onClickedChess(cell(x, y)); }, &m_host, 0);
  events.AddListener(
      EVENT_LAYOUT_SLOT_LOADED,
      [this](int32_t, int32_t, int64_t a, int64_t) {
        Layout_onLoaded(reinterpret_cast<const std::string*>(a));
      },
      &m_host, 0);
}

// The callbacks use m_menu, m_focus and the piece table, so they are cut off before any member is
// destroyed.
Chessboard::~Chessboard() { m_host.Unlink(); }

bool Chessboard::init() {
  if (!engine::Node::init()) return false;
  const Screen s = ZHZ_screen();
  if (engine::Sprite* picture = engine::Sprite::create(ZHZ_resPath("chessboard.png"))) {
    picture->setPosition(s.cx, s.cy);
    addChild(picture);
  }
  return true;
}

void Chessboard::onEnter() {
  engine::Node::onEnter();
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void Chessboard::onExit() {
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  engine::Node::onExit();
}

bool Chessboard::onTouchBegan(engine::Touch* touch, engine::Event*) {
  SMALL_POINT cell;
  // A touch that hits no cell is not claimed and raises no event. The cell is worked out anew when
  // the touch ends, so the ended event can name a different cell than the began event.
  if (!ZHZ_convertToCell(convertTouchToNodeSpace(touch), cell)) return false;
  Events().DispatchEvent(EVENT_CELL_TOUCH_BEGAN, cell.x, cell.y);
  return true;
}

void Chessboard::onTouchEnded(engine::Touch* touch, engine::Event*) {
  SMALL_POINT cell;
  if (ZHZ_convertToCell(convertTouchToNodeSpace(touch), cell)) {
    Events().DispatchEvent(EVENT_CELL_TOUCH_ENDED, cell.x, cell.y);
  }
}

// ---- pieces ----

bool Chessboard::putChess(int view, SMALL_POINT point, CHESS piece) {
  // Traits are 0 both outside the board and on the cut corners, so this one test also guarantees
  // that CellIndex below stays within m_pieces.
  if (TraitsAt(point) == 0) {
    Kestov::MyLogError(kTableLogTag, "piece 0x%02x for cell (%u, %u), off the board, refused", piece, point.x,
                       point.y);
    return false;
  }
  if (!IsKnownChess(piece) || (view != 0 && view != 1)) {
    Kestov::MyLogError(kTableLogTag, "piece 0x%02x of view %d refused", piece, view);
    return false;
  }
  const int index = CellIndex(point);
  // Overwriting a taken entry would lose the only pointer the table has to the old sprite, which
  // would then stay on screen with no way to remove it by cell.
  if (m_pieces[index] != nullptr) {
    Kestov::MyLogError(kTableLogTag, "piece 0x%02x for cell (%u, %u), which is taken, refused", piece,
                       point.x, point.y);
    return false;
  }
  Chess* chess = Chess::create(view, piece, point);
  if (chess == nullptr) return false;
  m_pieces[index] = chess;
  addChild(chess, kPieceZ);
  return true;
}

void Chessboard::removeChess(SMALL_POINT point) {
  if (!IsInsideBoard(point)) return;
  // A reference to the table slot, so that it can be nulled once the sprite is gone. Removal may
  // destroy the sprite, and a slot left set would dangle.
  Chess*& entry = m_pieces[CellIndex(point)];
  if (entry == nullptr) return;
  entry->removeFromParentAndCleanup(true);
  entry = nullptr;
}

void Chessboard::clearOnesChess(int view) {
  for (Chess*& entry : m_pieces) {
    if (entry != nullptr && entry->view() == view) {
      entry->removeFromParentAndCleanup(true);
      entry = nullptr;
    }
  }
}

void Chessboard::clearAllChess() {
  for (Chess*& entry : m_pieces) {
    if (entry != nullptr) entry->removeFromParentAndCleanup(true);
    entry = nullptr;
  }
}

Chess* Chessboard::getChess(SMALL_POINT point) const {
  return IsInsideBoard(point) ? m_pieces[CellIndex(point)] : nullptr;
}

// The selection is remembered as a cell, not as a pointer, so it gives null when the piece on that
// cell has been removed.
Chess* Chessboard::getFocusChess() const { return m_focus.shown() ? getChess(m_focus.cell()) : nullptr; }

void Chessboard::bringChessToTop(Chess* chess) {
  // The counter only grows between layouts, so the piece raised last gets the highest order. It
  // advances even when the piece is null or not a child of this board.
  ++m_zCounter;
  if (chess != nullptr && chess->getParent() == this) reorderChild(chess, m_zCounter);
}

void Chessboard::fillLogicChess(GameLogic& logic) const {
  // The view number is passed as the side and cells stay in the view frame, so side 0 in the model
  // is the local player. The model should be empty, since PutChess refuses a cell that is taken.
  for (int x = 0; x < kBoardWidth; ++x) {
    for (int y = 0; y < kBoardHeight; ++y) {
      const SMALL_POINT p{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
      if (Chess* chess = getChess(p)) logic.PutChess(chess->view(), p, chess->chess());
    }
  }
}

int Chessboard::countChess(int view) const {
  int count = 0;
  for (Chess* entry : m_pieces) {
    if (entry != nullptr && entry->view() == view) ++count;
  }
  return count;
}

// ---- layout ----

std::string Chessboard::Layout_getData() const {
  // One byte per LAYOUT_POINTS entry, in that order, with 0 for an empty cell. An opponent piece
  // standing on a layout cell also reads as 0.
  std::string layout(kLayoutCellCount, '\0');
  for (int i = 0; i < kLayoutCellCount; ++i) {
    Chess* chess = getChess(LAYOUT_POINTS[i]);
    if (chess != nullptr && chess->view() == 0) layout[i] = static_cast<char>(chess->chess());
  }
  return layout;
}

bool Chessboard::Layout_putData(int view, const std::string& layout) {
  std::vector<GameLogic::Placement> placements;
  // The whole string is decoded before any piece is removed, so a refused layout leaves the board
  // as it was.
  if ((view != 0 && view != 1) || !GameLogic::LayoutPlacements(view, layout, placements)) {
    Kestov::MyLogError(kTableLogTag, "layout for view %d refused", view);
    return false;
  }
  // After a finished game the pieces of both sides are leftovers and all go. Otherwise only this
  // view's pieces are replaced, so the opponent's layout survives a reload of ours.
  if (m_phase == PHASE_END) {
    clearAllChess();
    m_phase = PHASE_IDLE;
  } else {
    clearOnesChess(view);
  }
  for (const GameLogic::Placement& placement : placements) putChess(view, placement.point, placement.chess);
  return true;
}

bool Chessboard::Layout_isCompletedByViewId(int view) const {
  // Our own side is finished by phase, because pieces lie on the board while it is still being
  // arranged. For the opponent, one piece on a mirrored layout cell is enough: view 1 turns (3, 1)
  // into (7, 15).
  if (view == 0) return m_phase == PHASE_LAYOUT_DONE;
  for (const SMALL_POINT& p : LAYOUT_POINTS) {
    Chess* chess = getChess(GameLogic::LogicToView(view, p));
    if (chess != nullptr && chess->view() == view) return true;
  }
  return false;
}

void Chessboard::Layout_begin(bool withSound) {
  if (m_phase == PHASE_END) clearAllChess();
  clearSteppedStates(false);
  // Set before Layout_putData is called, which would otherwise find PHASE_END after a finished
  // game and switch to PHASE_IDLE, leaving the layout handlers inactive.
  m_phase = PHASE_LAYOUT;
  m_zCounter = 2;
  m_menu->showForLayout();
  Layout_putData(0, TheLayoutStorage().getLast());
  if (withSound) sound_play("layout_begin.mp3");
}

void Chessboard::Layout_onClickedReady() {
  if (m_phase != PHASE_LAYOUT) return;
  const std::string layout = Layout_getData();
  if (!GameLogic::IsValidLayout(layout)) {
    showTip("无效的布局");
    return;
  }
  TheLayoutStorage().putLast(layout);
  clearSteppedStates(false);
  // The phase changes before the event goes out, so listeners already see the layout as finished
  // and a second press stops at the first test. The event carries only an address, hence the copy
  // in a member that outlives this call.
  m_phase = PHASE_LAYOUT_DONE;
  m_readyLayout = layout;
  Events().DispatchEvent(EVENT_LAYOUT_COMPLETED, reinterpret_cast<int64_t>(&m_readyLayout));
}

void Chessboard::Layout_onClickedSave() {
  const std::string layout = Layout_getData();
  if (GameLogic::IsValidLayout(layout)) {
    LayoutShop::createForSave(layout);
  } else {
    showTip("无效的布局");
  }
}

void Chessboard::Layout_onClickedLoad() { LayoutShop::createForLoad(); }

void Chessboard::Layout_onLoaded(const std::string* layout) {
  if (m_phase != PHASE_LAYOUT) return;
  // A null or invalid layout leaves the pieces alone, but the selection is dropped either way.
  if (layout != nullptr && GameLogic::IsValidLayout(*layout)) Layout_putData(0, *layout);
  m_focus.clear();
  m_tiles.clear();
}

void Chessboard::selectForLayout(Chess* chess) {
  m_focus.show(this, chess->cell(), FocusFrame::LAYOUT);
  m_tiles.show(this, ChessSuitOf(chess->chess()));
}

void Chessboard::Layout_onClickedChess(SMALL_POINT point) {
  if (m_phase != PHASE_LAYOUT) return;
  Chess* tapped = getChess(point);
  if (tapped != nullptr && tapped->view() != 0) return;
  // Must be read before the focus is cleared, because getFocusChess depends on the focus being
  // shown. After that, a tap on the selected piece just deselects it, a tap on another own piece
  // swaps the two, and a tap on an empty cell moves the piece there. A refused move or swap puts
  // the selection back.
  Chess* selected = getFocusChess();
  m_focus.clear();
  m_tiles.clear();
  if (selected != nullptr && tapped == selected) return;
  if (selected != nullptr) {
    const bool done = tapped != nullptr ? Layout_trySwapChess(selected->cell(), point)
                                        : Layout_tryMoveChess(selected->cell(), point);
    if (!done) selectForLayout(selected);
    return;
  }
  if (tapped != nullptr) {
    selectForLayout(tapped);
    sound_play("select_chess.mp3");
  }
}

bool Chessboard::Layout_tryMoveChess(SMALL_POINT from, SMALL_POINT to) {
  Chess* chess = getChess(from);
  if (chess == nullptr || !IsInsideBoard(to)) return false;
  const uint8_t traits = TraitsAt(to);
  // The order of the tests picks the message: headquarters first, then cells outside the layout
  // area, and last a layout cell of the wrong kind for the arm.
  if ((traits & BOARD_HEADQUARTERS) != 0) {
    Layout_showClickWrong(to, "不能在司令部中放置棋子！");
    return false;
  }
  if ((traits & BOARD_LAYOUT) == 0) {
    Layout_showClickWrong(to, "只能在自己的布局范围内放置棋子！");
    return false;
  }
  if (!GameLogic::IsLayable(to, chess->chess())) {
    Layout_showClickWrong(to, LayableRefusal(chess->chess()));
    return false;
  }
  sound_play("swap_chess.mp3");
  bringChessToTop(chess);
  chess->moveTo(to);
  // The target is empty when called from Layout_onClickedChess, so swapping the slots moves the
  // pointer and leaves null behind.
  std::swap(m_pieces[CellIndex(from)], m_pieces[CellIndex(to)]);
  return true;
}

bool Chessboard::Layout_trySwapChess(SMALL_POINT a, SMALL_POINT b) {
  Chess* first = getChess(a);
  Chess* second = getChess(b);
  if (first == nullptr || second == nullptr) return false;
  // Both directions are checked before anything moves, so a refusal leaves both pieces where they
  // are. The icon goes on b, the cell just tapped, even when it is the piece from b that cannot
  // lie on a.
  if (!GameLogic::IsLayable(b, first->chess())) {
    Layout_showClickWrong(b, LayableRefusal(first->chess()));
    return false;
  }
  if (!GameLogic::IsLayable(a, second->chess())) {
    Layout_showClickWrong(b, LayableRefusal(second->chess()));
    return false;
  }
  sound_play("swap_chess.mp3");
  bringChessToTop(first);
  bringChessToTop(second);
  first->moveTo(b);
  second->moveTo(a);
  std::swap(m_pieces[CellIndex(a)], m_pieces[CellIndex(b)]);
  return true;
}

void Chessboard::Layout_showClickWrong(SMALL_POINT point, const char* text) {
  showTip(text);
  showTipIcon(point, false);
  sound_play("click_wrong.mp3");
}

// ---- moves ----

void Chessboard::Move_begin(bool myTurn) {
  // The animation is kept, so a walk still on screen can run on while the turn changes.
  clearSteppedStates(true);
  m_phase = myTurn ? PHASE_MY_TURN : PHASE_OTHER_TURN;
  if (myTurn) m_menu->showForGame();
}

void Chessboard::Move_onClickedChess(SMALL_POINT point) {
  if (m_phase != PHASE_MY_TURN) return;
  Chess* tapped = getChess(point);
  if (tapped == nullptr || tapped->view() != 0) {
    // With an own piece selected, a tap on an empty cell or an opponent piece is a move attempt. A
    // tap on another own piece changes the selection instead.
    if (Chess* selected = getFocusChess()) Move_tryMoveChess(selected->cell(), point);
    return;
  }
  // The rules model never lets a piece leave a headquarters cell, so it cannot be selected, and an
  // earlier selection stays.
  if ((TraitsAt(point) & BOARD_HEADQUARTERS) != 0) return;
  m_focus.show(this, point, FocusFrame::LAYOUT);
  sound_play("select_chess.mp3");
}

void Chessboard::Move_tryMoveChess(SMALL_POINT from, SMALL_POINT to) {
  if (TraitsAt(to) == 0) return;
  GameLogic logic;
  fillLogicChess(logic);
  std::vector<SMALL_POINT> path;
  const bool found = logic.FindPath(0, from, to, path);
  showTipIcon(to, found);
  if (!found) {
    sound_play("click_wrong.mp3");
    return;
  }
  // Nothing is moved here. Phase 6 blocks further attempts until the phase is set again, and the
  // path is kept in a member because the event carries its address. When no path was found, phase
  // and selection stay, so the player can tap another target.
  clearSteppedStates(true);
  m_phase = PHASE_MOVE_SENT;
  m_path = path;
  Events().DispatchEvent(EVENT_MOVE_COMPLETED, reinterpret_cast<int64_t>(&m_path));
}

void Chessboard::Move_performAndShowPath(int view, const std::vector<SMALL_POINT>& path, int result) {
  // Ends and removes a walk still running, so that m_animation refers to one walk at a time.
  clearSteppedStates(false);
  m_animation = MoveAnimation::create(this, view, path, result);
  addChild(m_animation);
}

void Chessboard::Move_performResult(SMALL_POINT from, SMALL_POINT to, int result) {
  Chess* mover = getChess(from);
  // With from equal to to, removing the defender would destroy the mover that is used right after
  // it.
  if (mover == nullptr || from == to || !IsInsideBoard(to)) {
    Kestov::MyLogError(kTableLogTag, "move result %d from (%u, %u) to (%u, %u) refused", result, from.x,
                       from.y, to.x, to.y);
    return;
  }
  if (result == MOVE_RESULT_MOVE || result == MOVE_RESULT_WIN) {
    // The defender goes first, which leaves its slot null; the swap then puts the mover on the
    // target and null on the cell it left. On a plain move there is normally nothing to remove.
    removeChess(to);
    mover->moveTo(to);
    std::swap(m_pieces[CellIndex(from)], m_pieces[CellIndex(to)]);
  } else if (result == MOVE_RESULT_LOSS) {
    removeChess(from);
  } else {
    // Equal ranks, a bomb and any other result value end here, with both cells emptied.
    removeChess(from);
    removeChess(to);
  }
  m_focus.show(this, to, result == MOVE_RESULT_MOVE ? FocusFrame::MOVE : FocusFrame::FIGHT);
}

float Chessboard::Move_getAnimationLeftTime() const {
  return m_animation != nullptr ? m_animation->getLeftTime() : 0;
}

// ---- marks ----

void Chessboard::Mark_onClickedChess(SMALL_POINT point) {
  if (m_phase != PHASE_MY_TURN && m_phase != PHASE_OTHER_TURN && m_phase != PHASE_MOVE_SENT) return;
  Chess* tapped = getChess(point);
  if (tapped == nullptr || tapped->view() != 1) return;
  // In our turn an opponent piece may be the target of the selected piece, so the marker opens
  // only while nothing is selected. While a move is unanswered, phase 6 passes the first test but
  // opens no marker; this covers a tap whose move attempt has just cleared the focus.
  if (m_phase == PHASE_OTHER_TURN || (m_phase == PHASE_MY_TURN && getFocusChess() == nullptr)) {
    ChessMarker::create(tapped);
  }
}

// ---- common ----

void Chessboard::clearSteppedStates(bool keepAnimation) {
  m_menu->hideAll();
  m_focus.clear();
  m_tiles.clear();
  if (!keepAnimation && m_animation != nullptr) {
    // The local reference keeps the animation alive through end() and its removal. The member is
    // nulled first, so a call back into this method during end() finds nothing left to stop.
    engine::RefPtr<MoveAnimation> animation(m_animation);
    m_animation = nullptr;
    animation->end();
    animation->removeFromParentAndCleanup(true);
  }
}

void Chessboard::showTip(const char* text) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  const Screen s = ZHZ_screen();
  CToast::makeText(scene, text, engine::Size(0, 0), engine::Point(s.cx, s.cy - 110),
                   engine::Color3B(255, 255, 255), 26, 0, CToast::FadeRise, 2.0f);
}

void Chessboard::showTipIcon(SMALL_POINT point, bool ok) {
  engine::Sprite* icon = engine::Sprite::create(ZHZ_resPath(ok ? "chess/tip1.png" : "chess/tip2.png"));
  if (icon == nullptr) return;
  icon->setScale(1.3f);
  icon->setPosition(ZHZ_convertToCCP(point));
  // The icon removes itself after half a second, so no pointer to it is kept.
  icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
  addChild(icon, m_zCounter);
}

}  // namespace ZedIdeDer
