// The board view: cells under touches, the layout phase by taps, the move
// phase asking the rules model, the results of a move, and what a hostile
// server cannot make it do (pieces on taken or off-board cells).
#include <gtest/gtest.h>

#include "Chessboard.h"
#include "MoveAnimation.h"
#include "ZHZFixture.h"
#include "android/log_capture.h"
#include "testkit/ScreenReader.h"

#include <algorithm>

using namespace ZedIdeDer;

namespace {

// Puts a fresh Chessboard in the scene for each test and stands in for the table: what the board
// announces is kept in completed and moved, so a test can check that something was sent as well as
// that nothing was.
class ChessboardTest : public zhz_test::ZHZFixture {
 protected:
  void SetUp() override {
    ZHZFixture::SetUp();
    board = Chessboard::create();
    Scene()->addChild(board);
    // The int64 argument carries the address of the sender's string. It is copied inside the
    // callback, so the record does not depend on how long that string lives.
    Events().AddListener(EVENT_LAYOUT_COMPLETED, [this](int32_t, int32_t, int64_t a, int64_t) {
      completed.push_back(*reinterpret_cast<const std::string*>(a));
    });
    Events().AddListener(EVENT_MOVE_COMPLETED, [this](int32_t, int32_t, int64_t a, int64_t) {
      moved.push_back(*reinterpret_cast<const std::vector<SMALL_POINT>*>(a));
    });
  }
  static SMALL_POINT P(int x, int y) { return SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; }
  // Goes from cell to board point to world point, because ZHZ_convertToCCP answers in the board's
  // own space while a touch is given in world space.
  void TapCell(SMALL_POINT p) { engine::test::tap(board->convertToWorldSpace(ZHZ_convertToCCP(p))); }
  // The layout cell index of the first piece of an arm in the fixed layout.
  static int FirstOf(const std::string& layout, int arm) {
    // The zero test comes first because a zero byte is an empty cell and has no arm to ask about.
    // An arm that is absent gives -1, which is no index into LAYOUT_POINTS.
    for (int i = 0; i < 33; ++i) {
      if (layout[i] != 0 && ChessSuitOf(static_cast<CHESS>(layout[i])) == arm) return i;
    }
    return -1;
  }

  Chessboard* board = nullptr;
  // One entry per event, so the size is the number of layouts announced and an empty vector means
  // that readying was refused.
  std::vector<std::string> completed;
  std::vector<std::vector<SMALL_POINT>> moved;
  android_log::LogCapture log;
};

}  // namespace

TEST_F(ChessboardTest, TouchesTruncateTowardZero) {
  const engine::Point origin = ZHZ_convertToCCP(P(0, 0));
  // Columns are 54.4 wide and a cell's point is its centre, 27.2 from the edge. Ten left of column
  // 0's edge is -10 / 54.4 = -0.18, which truncates to 0 and still counts as column 0; -55.4 /
  // 54.4 = -1.02 truncates to -1 and is refused. The corner (0, 0) passes here although no piece
  // may stand on it, so this conversion checks the rectangle only.
  const struct {
    engine::Point at;
    bool onBoard;
    int x, y;
  } cases[] = {
      {origin, true, 0, 0},
      {origin + engine::Point(-10 - 27.2f + 27.2f, 0), true, 0, 0},  // 10 left of the centre
      {origin + engine::Point(-27.2f - 10, 0), true, 0, 0},          // 10 left of column 0's edge
      {origin + engine::Point(-27.2f - 54.4f - 1, 0), false, 0, 0},  // a whole cell to the left
      {ZHZ_convertToCCP(P(10, 16)), true, 10, 16},
      {ZHZ_convertToCCP(P(10, 16)) + engine::Point(0, 55.4f), false, 0, 0},
      {ZHZ_convertToCCP(P(4, 7)) + engine::Point(27.0f, 27.5f), true, 4, 7},
  };
  for (const auto& c : cases) {
    SMALL_POINT cell;
    EXPECT_EQ(ZHZ_convertToCell(c.at, cell), c.onBoard) << c.at.x << "," << c.at.y;
    if (c.onBoard) {
      EXPECT_EQ(cell.x, c.x);
      EXPECT_EQ(cell.y, c.y);
    }
  }
}

TEST_F(ChessboardTest, TheLayoutPhaseLaysTheLastLayoutAndReadiesIt) {
  const std::string layout = FixedLayout();
  // Stored before Layout_begin, which takes the pieces it lays from this storage.
  TheLayoutStorage().putLast(layout);
  board->Layout_begin(true);
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT);
  EXPECT_EQ(board->Layout_getData(), layout);
  EXPECT_EQ(board->countChess(0), 25);
  EXPECT_EQ(Played("layout_begin.mp3"), 1u);
  ASSERT_NE(board->menu().button(BottomMenu::READY), nullptr);
  engine::test::tapNode(board->menu().button(BottomMenu::READY));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT_DONE);
  // Comparing the whole vector checks two things at once: the layout was announced exactly once,
  // and its bytes equal the stored ones.
  EXPECT_EQ(completed, std::vector<std::string>{layout});
  EXPECT_EQ(board->menu().button(BottomMenu::READY), nullptr);
  EXPECT_TRUE(board->Layout_isCompletedByViewId(0));
}

TEST_F(ChessboardTest, LayoutTapsSelectMoveAndSwap) {
  const std::string layout = FixedLayout();
  TheLayoutStorage().putLast(layout);
  board->Layout_begin(false);
  // An army piece and an empty layout cell it may take.
  int army = FirstOf(layout, SUIT_ARMY);
  int empty = -1;
  // Ends on the last empty cell. Land or sea makes no difference, since army pieces may be laid on
  // both.
  for (int i = 0; i < 33; ++i) {
    if (layout[i] == 0) empty = i;
  }
  ASSERT_GE(army, 0);
  ASSERT_GE(empty, 0);
  const SMALL_POINT from = LAYOUT_POINTS[army];
  const SMALL_POINT to = LAYOUT_POINTS[empty];
  // Taken before the taps so the later checks can show that the same Chess object moved, not that
  // an equal one was created at the target.
  Chess* piece = board->getChess(from);
  TapCell(from);
  EXPECT_TRUE(board->focus().shown());
  EXPECT_GT(board->tiles().size(), 0u);
  // Counted before any other tap, because each later selection may add to the number.
  EXPECT_EQ(Played("select_chess.mp3"), 1u);
  TapCell(from);  // tapping the selected piece deselects it
  EXPECT_FALSE(board->focus().shown());
  TapCell(from);
  TapCell(to);
  EXPECT_EQ(board->getChess(to), piece);
  EXPECT_EQ(board->getChess(from), nullptr);
  EXPECT_FALSE(board->focus().shown());

  // Swap two army pieces.
  int other = -1;
  for (int i = 0; i < 33; ++i) {
    // The string still describes the starting layout, so index army has to be skipped: its piece
    // now stands on the cell called to.
    if (i != army && layout[i] != 0 && ChessSuitOf(static_cast<CHESS>(layout[i])) == SUIT_ARMY) other = i;
  }
  Chess* second = board->getChess(LAYOUT_POINTS[other]);
  // With one of our pieces selected, a tap on another of ours exchanges the two during the layout
  // phase; it does not pass the selection on.
  TapCell(to);
  TapCell(LAYOUT_POINTS[other]);
  EXPECT_EQ(board->getChess(to), second);
  EXPECT_EQ(board->getChess(LAYOUT_POINTS[other]), piece);
}

// Each refused target must leave the piece where it was, keep it selected so another cell can be
// tried at once, and show the toast for the rule that was broken.
TEST_F(ChessboardTest, LayoutRefusalsKeepTheSelectionAndSayWhy) {
  const std::string layout = FixedLayout();
  TheLayoutStorage().putLast(layout);
  board->Layout_begin(false);
  const SMALL_POINT navy = LAYOUT_POINTS[FirstOf(layout, SUIT_NAVY)];
  // A free sea layout cell (the navy lies on land).
  SMALL_POINT sea{0, 0};
  for (int i = 0; i < 33; ++i) {
    if (layout[i] == 0 && (TraitsAt(LAYOUT_POINTS[i]) & BOARD_SEA) != 0) sea = LAYOUT_POINTS[i];
  }
  // Row 0 holds no layout cells, so y = 0 can only be the starting value and means no free sea
  // cell was found.
  ASSERT_NE(sea.y, 0);
  const struct {
    SMALL_POINT to;
    const char* text;
  } cases[] = {
      {sea, "海军只能布置在陆地上！"},
      {P(5, 0), "不能在司令部中放置棋子！"},
      {P(5, 8), "只能在自己的布局范围内放置棋子！"},
  };
  for (const auto& c : cases) {
    // Starting the phase again drops the selection the previous refusal left behind. Without it,
    // the tap on navy in the second round would deselect the piece and the target tap would test
    // nothing.
    board->Layout_begin(false);
    TapCell(navy);
    TapCell(c.to);
    EXPECT_NE(board->getChess(navy), nullptr) << c.text;
    EXPECT_TRUE(board->focus().shown()) << c.text;
    EXPECT_EQ(board->focus().cell(), navy);
    const std::vector<std::string> toasts = testkit::ToastTexts();
    // Searched anywhere in the list, as toasts of earlier rounds may still be up. The three texts
    // differ, so an old toast cannot satisfy a later round.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), c.text), toasts.end()) << c.text;
  }
}

TEST_F(ChessboardTest, ASavedInvalidLayoutIsRefused) {
  board->Layout_begin(false);
  // An empty board is the simplest invalid layout, as a valid one has 25 pieces. Saving it must
  // not open dialog 16, and readying it must neither change the phase nor announce a layout.
  board->clearAllChess();
  board->Layout_onClickedSave();
  EXPECT_EQ(MyDialogBase::find(16), nullptr);
  board->Layout_onClickedReady();
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT);
  EXPECT_TRUE(completed.empty());
}

TEST_F(ChessboardTest, PiecesForTakenOrOffBoardCellsAreRefused) {
  EXPECT_TRUE(board->putChess(0, P(5, 5), MakeChess(SUIT_ARMY, 3)));
  // A taken cell is refused to either side: the first piece stays and the second is not laid over
  // it.
  EXPECT_FALSE(board->putChess(1, P(5, 5), MakeChess(SUIT_ARMY, RANK_UNKNOWN)));
  EXPECT_FALSE(board->putChess(1, P(0, 0), MakeChess(SUIT_ARMY, RANK_UNKNOWN)));  // a corner off the board
  EXPECT_FALSE(board->putChess(1, P(11, 3), MakeChess(SUIT_ARMY, RANK_UNKNOWN)));
  EXPECT_FALSE(board->putChess(1, P(5, 6), 0x7F));  // no arm 3 rank 31
  EXPECT_FALSE(board->putChess(2, P(5, 6), MakeChess(SUIT_ARMY, 3)));
  // One piece over both views shows that none of the five refused calls left anything behind.
  EXPECT_EQ(board->countChess(0) + board->countChess(1), 1);
  EXPECT_EQ(board->getFocusChess(), nullptr);
}

// Result 1 walks onto an empty cell, 2 puts the mover in the defender's place, and 3 removes the
// mover only. Codes 4, 5 and 9 all leave both cells empty. Whatever the result, the starting cell
// is vacated and the focus ends on the target.
TEST_F(ChessboardTest, MoveResults) {
  const struct {
    int result;
    bool moverAtTarget;
    bool defenderStays;
  } cases[] = {{1, true, false},  {2, true, false},  {3, false, true},
               {4, false, false}, {5, false, false}, {9, false, false}};
  for (const auto& c : cases) {
    // The last round may have left a piece on (5, 8), for example the mover after result 1, and
    // putChess would then refuse the new defender.
    board->clearAllChess();
    board->putChess(0, P(5, 7), MakeChess(SUIT_ARMY, 5));
    if (c.result != 1) board->putChess(1, P(5, 8), MakeChess(SUIT_ARMY, RANK_UNKNOWN));
    // Fetched before the result is applied, and afterwards used only to compare addresses, since
    // results 3 and up take the mover off the board.
    Chess* mover = board->getChess(P(5, 7));
    board->Move_performResult(P(5, 7), P(5, 8), c.result);
    EXPECT_EQ(board->getChess(P(5, 7)), nullptr) << c.result;
    Chess* there = board->getChess(P(5, 8));
    if (c.moverAtTarget) {
      EXPECT_EQ(there, mover) << c.result;
    } else if (c.defenderStays) {
      ASSERT_NE(there, nullptr);
      EXPECT_EQ(there->view(), 1);
    } else {
      EXPECT_EQ(there, nullptr) << c.result;
    }
    EXPECT_EQ(board->focus().cell(), P(5, 8));
  }
}

TEST_F(ChessboardTest, AMoveNotificationWithNothingToMovePlaysNothing) {
  board->putChess(1, P(5, 8), MakeChess(SUIT_ARMY, RANK_UNKNOWN));
  board->Move_performAndShowPath(1, {}, 1);
  // Result 2 would normally cost the defender on (5, 8) its place. With no piece on (5, 9) to
  // carry the move, the whole notification is dropped and the defender stays.
  board->Move_performAndShowPath(1, {P(5, 9), P(5, 8)}, 2);  // no piece on the first cell
  ASSERT_NE(board->getChess(P(5, 8)), nullptr);
  EXPECT_EQ(board->countChess(1), 1);
  EXPECT_FLOAT_EQ(board->Move_getAnimationLeftTime(), 0);
}

TEST_F(ChessboardTest, ASecondMoveFinishesTheFirstAtOnce) {
  board->putChess(1, P(3, 15), MakeChess(SUIT_ARMY, RANK_UNKNOWN));
  board->putChess(0, P(7, 1), MakeChess(SUIT_ARMY, 4));
  std::vector<SMALL_POINT> walk;
  // Six cells from (3, 15) down to (3, 10), five steps, long enough for the walk to be under way
  // when the second move arrives.
  for (int y = 15; y >= 10; --y) walk.push_back(P(3, y));
  board->Move_performAndShowPath(1, walk, 1);
  EXPECT_GT(board->Move_getAnimationLeftTime(), 0.5f);
  // While the walk runs, the piece is still found on its starting cell; the cells change when the
  // walk ends.
  EXPECT_NE(board->getChess(P(3, 15)), nullptr);
  board->Move_performAndShowPath(0, {P(7, 1), P(7, 2)}, 1);
  // Checked before any time passes: starting the second walk must bring the first to its end at
  // once, or the board would show a position older than the server's.
  EXPECT_EQ(board->getChess(P(3, 15)), nullptr);
  ASSERT_NE(board->getChess(P(3, 10)), nullptr);
  Advance(1.0);
  EXPECT_NE(board->getChess(P(7, 2)), nullptr);
}

// Degrees run from 0 to 315 and are never negative, so a step to the left is 270. From (5, 8) to
// (6, 7), dx = 1 and dy = -1 give 135.
TEST_F(ChessboardTest, ArrowsTurnClockwiseFromUp) {
  const struct {
    int dx, dy;
    float degrees;
  } cases[] = {{0, 1, 0},    {1, 1, 45},    {1, 0, 90},   {1, -1, 135},
               {0, -1, 180}, {-1, -1, 225}, {-1, 0, 270}, {-1, 1, 315}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MoveAnimation::RotationOf(P(5, 8), P(5 + c.dx, 8 + c.dy)), c.degrees);
  }
}

TEST_F(ChessboardTest, OnOurTurnAPathIsFoundAndHandedToTheTable) {
  board->putChess(0, P(3, 1), MakeChess(SUIT_ARMY, 4));
  board->putChess(1, P(3, 6), MakeChess(SUIT_ARMY, RANK_UNKNOWN));
  board->Move_begin(true);
  EXPECT_NE(board->menu().button(BottomMenu::DRAW), nullptr);
  TapCell(P(3, 1));
  EXPECT_TRUE(board->focus().shown());
  TapCell(P(3, 6));  // an attack down column 3
  // The route is announced once with both ends in it. The phase then leaves our turn, so the board
  // waits for the server's verdict.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].front(), P(3, 1));
  EXPECT_EQ(moved[0].back(), P(3, 6));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_MOVE_SENT);
  EXPECT_EQ(MyDialogBase::find(8), nullptr) << "an attack opens no marker";
}

// The counterpart of the attack above: the same tap on the same cell opens dialog 8 when no piece
// is selected, and no move is announced.
TEST_F(ChessboardTest, WithoutASelectionATapOnAnOpponentOpensTheMarker) {
  board->putChess(1, P(3, 6), MakeChess(SUIT_NAVY, RANK_UNKNOWN));
  board->Move_begin(true);
  TapCell(P(3, 6));
  EXPECT_NE(MyDialogBase::find(8), nullptr);
  EXPECT_TRUE(moved.empty());
}

TEST_F(ChessboardTest, AMoveWithoutAPathSendsNothing) {
  board->putChess(0, P(3, 1), MakeChess(SUIT_ARMY, 4));
  board->putChess(0, P(3, 3), MakeChess(SUIT_ARMY, 5));
  board->Move_begin(true);
  TapCell(P(3, 1));
  TapCell(P(3, 6));  // blocked by our own piece
  EXPECT_TRUE(moved.empty());
  // The turn stays ours so another move can be tried. The wrong-click sound is counted once, which
  // also shows that selecting the piece did not play it.
  EXPECT_EQ(board->phase(), Chessboard::PHASE_MY_TURN);
  EXPECT_EQ(Played("click_wrong.mp3"), 1u);
}
