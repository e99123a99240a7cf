/*
 * Checks the board rules without any view: routes, who may stand where, the turn between a chair's
 * view and the shared frame, path bytes, and starting layouts. Routes are a table of cases, each
 * played on a fresh GameLogic filled through PutChess and then asked through FindPath. The layout
 * tests draw from fixed number sources, so the same layout comes back every run, and then damage
 * copies of it to break chosen rules. The refusal tests capture the log and count its lines, so a
 * refusal that logs twice, or not at all, fails them just as a wrong answer does.
 */
#include "GameLogic.h"

#include <gtest/gtest.h>

#include "android/log_capture.h"
#include "util/Random.h"

#include <string>
#include <vector>

namespace ZedIdeDer {
namespace {

SMALL_POINT P(int x, int y) { return SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; }

// A chess byte holds the arm in its top three bits and the rank in the low five. Several tests
// below write these bytes as characters: Army(1) is 0x21 '!', Army(2) is '"', Army(3) is '#',
// Navy(1) is 0x41 'A', Air(1) is 0x61 'a' and Air(2) is 'b'. The rank is not masked, so one above
// 31 would spill into the arm.
constexpr CHESS Army(int rank) { return static_cast<CHESS>(0x20 | rank); }
constexpr CHESS Navy(int rank) { return static_cast<CHESS>(0x40 | rank); }
constexpr CHESS Air(int rank) { return static_cast<CHESS>(0x60 | rank); }

struct Piece {
  int side;
  int x, y;
  CHESS chess;
};

// Turns a path into text so a failed comparison prints readable cells. An empty path becomes
// "none", which makes a missing route visible in the message.
std::string Show(const std::vector<SMALL_POINT>& path) {
  std::string s;
  for (SMALL_POINT p : path) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s.empty() ? "none" : s;
}

// One route question of the board view: side 0 asks from -> to.
struct RouteCase {
  // Becomes the name of the generated test, so it has to be unique in the table and made of
  // letters and digits.
  const char* name;
  std::vector<Piece> pieces;  // the mover first
  SMALL_POINT to;
  std::vector<SMALL_POINT> expected;  // empty: no path
};

class Routes : public ::testing::TestWithParam<RouteCase> {};

// Runs one row of the table on its own model, so no piece carries over from another row.
TEST_P(Routes, FindPathAnswersAsTheRulesSay) {
  const RouteCase& c = GetParam();
  GameLogic logic;
  // Asserted because a refused piece would leave a blocker off the board and the route would then
  // be judged on the wrong position.
  for (const Piece& p : c.pieces) ASSERT_TRUE(logic.PutChess(p.side, P(p.x, p.y), p.chess));
  std::vector<SMALL_POINT> path;
  // Side 0 asks whatever side the first piece belongs to. That is how the row with an opponent's
  // piece as mover tests that only our own pieces are routed.
  bool found = logic.FindPath(0, P(c.pieces[0].x, c.pieces[0].y), c.to, path);
  // The return value and the path have to agree: true goes with a filled path, false with an empty
  // one.
  EXPECT_EQ(found, !c.expected.empty());
  EXPECT_EQ(Show(path), Show(c.expected));
}

// Both ends are included, so Column(3, 1, 15) is 15 cells. With y0 above y1 the result is empty,
// which a RouteCase reads as no route expected.
std::vector<SMALL_POINT> Column(int x, int y0, int y1) {
  std::vector<SMALL_POINT> out;
  for (int y = y0; y <= y1; ++y) out.push_back(P(x, y));
  return out;
}

// Routes include the starting cell and the target. NavyAroundTheLand goes by column 3 in six
// steps; with (3, 8) and (2, 8) occupied, the next row has to go round by column 7 in ten. An
// opponent's piece blocks the way when it stands between the ends but may be the target, while our
// own piece is refused in both places. The cells are compared one by one, so a search that finds
// another route of the same length fails too.
INSTANTIATE_TEST_SUITE_P(
    GoldenTable, Routes,
    ::testing::Values(
        RouteCase{"HeadquartersPieceNeverMoves", {{0, 4, 0, Army(5)}}, P(4, 1), {}},
        RouteCase{"StepLandToSea", {{0, 2, 1, Navy(3)}}, P(3, 1), {P(2, 1), P(3, 1)}},
        RouteCase{"StepSeaToLandOntoOpponent",
                  {{0, 3, 2, Air(3)}, {1, 2, 2, Army(9)}},
                  P(2, 2),
                  {P(3, 2), P(2, 2)}},
        RouteCase{"StepOntoOwnPiece", {{0, 3, 2, Air(3)}, {0, 2, 2, Army(9)}}, P(2, 2), {}},
        RouteCase{"StepOffBoard", {{0, 2, 4, Army(3)}}, P(1, 4), {}},
        RouteCase{"DiagonalStepIsNoStep", {{0, 4, 2, Army(3)}}, P(5, 3), {}},
        RouteCase{"DiagonalAlongBentLine", {{0, 3, 5, Army(3)}}, P(2, 6), {P(3, 5), P(2, 6)}},
        RouteCase{"SeaMoveIsNeverDiagonal", {{0, 3, 6, Navy(3)}}, P(2, 7), {P(3, 6), P(3, 7), P(2, 7)}},
        RouteCase{"EnterOpponentHeadquarters", {{0, 4, 15, Army(2)}}, P(4, 16), {P(4, 15), P(4, 16)}},
        RouteCase{"OwnHeadquartersNeverEntered", {{0, 4, 1, Army(2)}}, P(4, 0), {}},
        RouteCase{"NoFlightIntoHeadquarters", {{0, 2, 15, Air(2)}}, P(3, 16), {}},
        RouteCase{"ColumnThreeClear", {{0, 3, 1, Army(6)}}, P(3, 15), Column(3, 1, 15)},
        RouteCase{"ColumnThreeBlockedByOpponent", {{0, 3, 1, Army(6)}, {1, 3, 14, Navy(1)}}, P(3, 15), {}},
        RouteCase{"ColumnThreeBlockedByOwn", {{0, 3, 1, Army(6)}, {0, 3, 2, Navy(1)}}, P(3, 15), {}},
        RouteCase{
            "ColumnThreeOntoOpponent", {{0, 3, 1, Army(6)}, {1, 3, 15, Navy(1)}}, P(3, 15), Column(3, 1, 15)},
        RouteCase{"NoCommonLine", {{0, 3, 1, Army(6)}}, P(5, 3), {}},
        RouteCase{"BentLine", {{0, 3, 5, Army(6)}}, P(0, 6), {P(3, 5), P(2, 6), P(1, 6), P(0, 6)}},
        RouteCase{"BentLineFromInside", {{0, 3, 4, Army(6)}}, P(1, 6), {P(3, 4), P(3, 5), P(2, 6), P(1, 6)}},
        RouteCase{"RowEightStep", {{0, 2, 8, Army(6)}}, P(3, 8), {P(2, 8), P(3, 8)}},
        RouteCase{"RowEightLinesDoNotJoin", {{0, 1, 8, Army(6)}}, P(4, 8), {}},
        RouteCase{"NavyAroundTheLand",
                  {{0, 4, 6, Navy(4)}},
                  P(4, 10),
                  {P(4, 6), P(3, 6), P(3, 7), P(3, 8), P(3, 9), P(3, 10), P(4, 10)}},
        RouteCase{"NavyAroundOccupiedSea",
                  {{0, 4, 6, Navy(4)}, {1, 3, 8, Army(1)}, {0, 2, 8, Army(2)}},
                  P(4, 10),
                  {P(4, 6), P(5, 6), P(6, 6), P(7, 6), P(7, 7), P(7, 8), P(7, 9), P(7, 10), P(6, 10),
                   P(5, 10), P(4, 10)}},
        // Among routes of equal length the search keeps the one the Manhattan
        // estimate and the open-list order reach first...
        RouteCase{"NavyFollowsTheManhattanEstimate",
                  {{0, 2, 7, Navy(4)}},
                  P(7, 15),
                  {P(2, 7), P(2, 8), P(2, 9), P(2, 10), P(2, 11), P(3, 11), P(3, 12), P(3, 13), P(3, 14),
                   P(3, 15), P(4, 15), P(5, 15), P(6, 15), P(7, 15)}},
        // ...and an open cell reached again in as many steps keeps its first parent.
        RouteCase{
            "NavyKeepsTheFirstParentOnEqualSteps",
            {{0, 5, 11, Navy(4)}},
            P(6, 5),
            {P(5, 11), P(5, 10), P(6, 10), P(7, 10), P(7, 9), P(7, 8), P(7, 7), P(7, 6), P(7, 5), P(6, 5)}},
        RouteCase{"NavyOnLandTakesTheRailway", {{0, 5, 2, Navy(4)}}, P(5, 4), {P(5, 2), P(5, 3), P(5, 4)}},
        RouteCase{"NavyOnLandNoSeaSearch", {{0, 4, 2, Navy(4)}}, P(4, 4), {}},
        RouteCase{"AirFliesFromLandOverPieces",
                  {{0, 4, 2, Air(4)}, {1, 4, 3, Army(1)}, {0, 5, 5, Army(1)}},
                  P(9, 9),
                  {P(4, 2), P(9, 9)}},
        RouteCase{
            "AirFliesOntoOpponent", {{0, 4, 2, Air(4)}, {1, 9, 9, Army(1)}}, P(9, 9), {P(4, 2), P(9, 9)}},
        RouteCase{"AirOnSeaNoFlight", {{0, 4, 6, Air(4)}}, P(8, 9), {}},
        RouteCase{"AirOnSeaByRailway",
                  {{0, 4, 6, Air(4)}},
                  P(9, 6),
                  {P(4, 6), P(5, 6), P(6, 6), P(7, 6), P(8, 6), P(9, 6)}},
        RouteCase{"HiddenArmOfNoArmNeverMoves", {{0, 3, 1, 0x0F}}, P(3, 3), {}},
        RouteCase{"OpponentPieceIsNotOurs", {{1, 3, 1, Army(5)}}, P(3, 3), {}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// A side may enter the other side's headquarters but not its own: row 0 is closed to side 0 and
// row 16 to side 1.
TEST(GameLogic, PlacableRulesOfHeadquarters) {
  GameLogic logic;
  EXPECT_FALSE(logic.IsPlacable(0, P(4, 0)));
  EXPECT_TRUE(logic.IsPlacable(0, P(4, 16)));
  EXPECT_TRUE(logic.IsPlacable(1, P(4, 0)));
  EXPECT_FALSE(logic.IsPlacable(1, P(4, 16)));
  // Side 2 is not a player, and PutChess refuses it. It has no headquarters of its own here, so
  // both rows are open to it.
  EXPECT_TRUE(logic.IsPlacable(2, P(4, 0)));
  EXPECT_TRUE(logic.IsPlacable(2, P(4, 16)));
  EXPECT_FALSE(logic.IsPlacable(0, P(0, 0)));   // corner, not a board cell
  EXPECT_FALSE(logic.IsPlacable(0, P(11, 3)));  // outside
  // One piece gives two answers: the opponent may go onto the cell, which is an attack, while the
  // piece's own side may not.
  ASSERT_TRUE(logic.PutChess(1, P(4, 4), Army(3)));
  EXPECT_TRUE(logic.IsPlacable(0, P(4, 4)));
  EXPECT_FALSE(logic.IsPlacable(1, P(4, 4)));
}

// (4, 2) is land and (3, 2) is sea. Navy is laid on land only, air on sea only, army on either.
// The false rows cover a cell beyond the layout rows, a headquarters cell, a byte of arm 0 (0x0F),
// one of arm 4 (0x8F) and a column off the board.
TEST(GameLogic, LayableByArm) {
  struct Case {
    SMALL_POINT p;
    CHESS chess;
    bool layable;
  } cases[] = {
      {P(4, 2), Navy(1), true},  {P(3, 2), Navy(1), false},  {P(3, 2), Air(1), true},
      {P(4, 2), Air(1), false},  {P(4, 2), Army(1), true},   {P(3, 2), Army(9), true},
      {P(4, 7), Army(1), false}, {P(4, 0), Army(1), false},  {P(4, 2), 0x0F, false},
      {P(4, 2), 0x8F, false},    {P(40, 2), Army(1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameLogic::IsLayable(c.p, c.chess), c.layable) << Show({c.p}) << int(c.chess);
}

// For chair 1 the board is turned half round: x becomes 10 - x and y becomes 16 - y, so (3, 15) is
// (7, 1). Any other chair, even the impossible 7, leaves the point alone.
TEST(GameLogic, FrameChange) {
  EXPECT_EQ(GameLogic::ViewToLogic(1, P(0, 0)), P(10, 16));
  EXPECT_EQ(GameLogic::LogicToView(1, P(3, 15)), P(7, 1));
  EXPECT_EQ(GameLogic::ViewToLogic(0, P(3, 15)), P(3, 15));
  EXPECT_EQ(GameLogic::ViewToLogic(7, P(3, 15)), P(3, 15));
  // Goes over the full rectangle, corners included, since turning a point does not ask whether a
  // piece may stand there.
  for (int y = 0; y <= 16; ++y)
    for (int x = 0; x <= 10; ++x)
      EXPECT_EQ(GameLogic::LogicToView(1, GameLogic::ViewToLogic(1, P(x, y))), P(x, y));
}

TEST(GameLogicRefusals, OutsidePointsAreRefusedNotMirrored) {
  android_log::LogCapture log;
  // Mirroring column 11 would give 10 - 11 = -1, which wraps to 255 in a byte. The point is
  // therefore checked before it is turned.
  EXPECT_EQ(GameLogic::ViewToLogic(1, P(11, 0)), GameLogic::kOutsidePoint);
  EXPECT_EQ(GameLogic::LogicToView(0, P(0, 17)), GameLogic::kOutsidePoint);
  SMALL_POINT p{};
  EXPECT_FALSE(GameLogic::MakePoint(-1, 3, p));
  EXPECT_FALSE(GameLogic::MakePoint(3, 17, p));
  // Cut down to a byte, 1 << 40 would be 0, a good column. MakePoint has to compare the wide
  // number before narrowing it.
  EXPECT_FALSE(GameLogic::MakePoint(1ll << 40, 3, p));
  ASSERT_TRUE(GameLogic::MakePoint(10, 16, p));
  EXPECT_EQ(p, P(10, 16));
  // Two frame changes and three MakePoint calls, one line each; the accepted (10, 16) logs
  // nothing.
  EXPECT_EQ(log.Count(kLogTag, "outside the board refused"), 5u);
}

TEST(GameLogicRefusals, PutChessKeepsTheModelSound) {
  android_log::LogCapture log;
  GameLogic logic;
  EXPECT_FALSE(logic.PutChess(0, P(11, 0), Army(1)));
  EXPECT_FALSE(logic.PutChess(0, P(255, 255), Army(1)));
  EXPECT_FALSE(logic.PutChess(2, P(3, 3), Army(1)));
  // A zero byte means an empty cell, so storing it as a piece would use a record for nothing.
  EXPECT_FALSE(logic.PutChess(0, P(3, 3), 0));
  EXPECT_TRUE(logic.PutChess(0, P(3, 3), Army(1)));
  EXPECT_FALSE(logic.PutChess(1, P(3, 3), Army(2)));
  // One line for each of the five refusals above; the accepted piece adds none.
  EXPECT_EQ(log.Lines().size(), 5u);
  EXPECT_TRUE(log.Contains(kLogTag, "already holds a piece"));
  EXPECT_EQ(logic.GetChess(P(3, 3)), Army(1));
  EXPECT_EQ(logic.GetSide(P(3, 3)), 0);
  EXPECT_EQ(logic.GetSide(P(99, 3)), -1);

  // The 51st piece has no record left.
  logic.Reset();
  int put = 0;
  // Walks the cells row by row and adds PutChess's answer, so cells that are no part of the board
  // count 0 and are passed over. put % 2 alternates the sides, giving each of them half of the 50
  // records.
  for (int i = 0; i < kCellCount && put < GameLogic::kRecordCount; ++i)
    put += logic.PutChess(put % 2, P(i % 11, i / 11), Army(2));
  ASSERT_EQ(put, GameLogic::kRecordCount);
  // (5, 15) is still free because the walk fills the board from row 0 and runs out of records well
  // before row 15. The refusal is therefore about records, and the same call succeeds once Reset
  // has given them back.
  EXPECT_FALSE(logic.PutChess(0, P(5, 15), Army(2)));
  logic.Reset();
  EXPECT_TRUE(logic.PutChess(0, P(5, 15), Army(2)));
}

TEST(GameLogicRefusals, SearchesAskedAboutOutsideCellsFindNothing) {
  GameLogic logic;
  ASSERT_TRUE(logic.PutChess(0, P(3, 1), Army(3)));
  // Starts with a cell in it to show that a failed search empties the caller's path instead of
  // leaving an old route there.
  std::vector<SMALL_POINT> path{P(1, 1)};
  EXPECT_FALSE(logic.FindPath(0, P(3, 1), P(200, 1), path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(logic.FindPath(0, P(200, 1), P(3, 2), path));
  // The searches of the three arms are called directly as well, because each must check both ends
  // itself and cannot count on FindPath having done it.
  EXPECT_FALSE(logic.FindPathOfArmy(P(3, 1), P(255, 255), path));
  EXPECT_FALSE(logic.FindPathOfNavy(P(3, 1), P(255, 255), path));
  EXPECT_FALSE(logic.FindPathOfAirman(P(4, 2), P(255, 255), path));
  EXPECT_FALSE(logic.FindPathOfAirman(P(255, 2), P(4, 3), path));
}

// Two bytes per cell, x then y, so 03 0f 03 0e is (3, 15), (3, 14). No bytes at all is a valid
// empty path. Refused are an odd length, column 0x0b = 11, row 0x11 = 17, and a path with one cell
// more than the board has.
TEST(GameLogicRefusals, PathBytes) {
  android_log::LogCapture log;
  std::vector<SMALL_POINT> path;
  EXPECT_TRUE(GameLogic::DecodePath(std::string("\x03\x0f\x03\x0e", 4), path));
  EXPECT_EQ(Show(path), "(3,15)(3,14)");
  EXPECT_EQ(GameLogic::EncodePath(path), std::string("\x03\x0f\x03\x0e", 4));
  EXPECT_TRUE(GameLogic::DecodePath("", path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(GameLogic::DecodePath(std::string("\x03\x0f\x03", 3), path));
  EXPECT_FALSE(GameLogic::DecodePath(std::string("\x03\x0f\x0b\x0e", 4), path));
  // The first cell of the refused bytes was good, yet none of it is kept: a path is decoded whole
  // or left empty.
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(GameLogic::DecodePath(std::string("\x03\x11", 2), path));
  EXPECT_FALSE(GameLogic::DecodePath(std::string(2 * (kCellCount + 1), '\x01'), path));
  EXPECT_EQ(log.Count(kLogTag, "refused"), 4u);
}

// The source always answers 0, so every call gives the same layout and the tests can damage a
// known one.
std::string ValidLayout() {
  std::string layout;
  GameLogic::RandomLayout(layout, [] { return 0L; });
  return layout;
}

TEST(Layouts, ValidityRules) {
  const std::string base = ValidLayout();
  ASSERT_TRUE(GameLogic::IsValidLayout(base));
  EXPECT_FALSE(GameLogic::IsValidLayout(base.substr(0, 32)));
  // Appends a zero byte, making 34. It reads as one more empty cell, so only the length can give
  // it away.
  EXPECT_FALSE(GameLogic::IsValidLayout(base + '\0'));

  // Finds the first empty cell whatever its ground, or size() when there is none, which the
  // assertion below has to rule out before the write.
  auto firstEmptyArmyCell = [&](const std::string& l) {
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i] == 0) return i;
    return l.size();
  };
  std::string extra = base;
  size_t free = firstEmptyArmyCell(extra);
  ASSERT_LT(free, extra.size());
  extra[free] = '#';  // a 26th piece, also a second army rank 3
  EXPECT_FALSE(GameLogic::IsValidLayout(extra));

  std::string threeBombs = base;
  // Turns an army rank 2 into a rank 1. The total stays 25, so only the count per rank can catch
  // it; the next case does the same in the air arm.
  threeBombs[threeBombs.find('"')] = '!';
  EXPECT_FALSE(GameLogic::IsValidLayout(threeBombs));

  std::string twoA = base;
  twoA[twoA.find('b')] = 'a';
  EXPECT_FALSE(GameLogic::IsValidLayout(twoA));

  std::string hidden = base;
  // 0x2F is an army piece of hidden rank. That form is fine for showing an opponent's pieces, but
  // a player's own layout must name every rank.
  hidden[hidden.find('"')] = 0x2F;
  EXPECT_FALSE(GameLogic::IsValidLayout(hidden));
}

// Each half swaps two pieces so that the army piece lands on ground it may use. The other piece's
// ground is then the only rule broken, and counts and ranks stay right.
TEST(Layouts, ArmsOnTheWrongGroundAreInvalid) {
  std::string layout = ValidLayout();
  // Swap a navy piece with an army piece standing on sea, and back.
  for (size_t i = 0; i < layout.size(); ++i) {
    CHESS b = static_cast<CHESS>(layout[i]);
    if (ChessSuitOf(b) != SUIT_ARMY || !(TraitsAt(LAYOUT_POINTS[i]) & BOARD_SEA)) continue;
    size_t navy = layout.find('A');
    std::string swapped = layout;
    std::swap(swapped[i], swapped[navy]);
    EXPECT_FALSE(GameLogic::IsValidLayout(swapped));
    break;
  }
  for (size_t i = 0; i < layout.size(); ++i) {
    CHESS b = static_cast<CHESS>(layout[i]);
    if (ChessSuitOf(b) != SUIT_ARMY || !(TraitsAt(LAYOUT_POINTS[i]) & BOARD_LAND)) continue;
    size_t air = layout.find('a');
    std::string swapped = layout;
    std::swap(swapped[i], swapped[air]);
    EXPECT_FALSE(GameLogic::IsValidLayout(swapped));
    break;
  }
}

TEST(Layouts, RandomLayoutWithoutASourceDrawsFromTheClientsOne) {
  long next = 0;
  auto counting = [&next] { return next++ * 7919; };
  std::string given;
  GameLogic::RandomLayout(given, counting);
  // Set back to 0 so the second layout draws the same numbers as the first: 0, 7919, 15838 and so
  // on.
  next = 0;
  Kestov::SetRandomSource(counting);
  std::string drawn;
  GameLogic::RandomLayout(drawn);
  // The installed source refers to the local variable next, so it has to be taken out before the
  // test returns.
  Kestov::SetRandomSource(nullptr);
  EXPECT_EQ(drawn, given);
}

TEST(Layouts, RandomLayoutIsAlwaysValid) {
  uint64_t state = 12345;
  auto draw = [&state] {
    // A fixed seed makes a failing round repeatable. The shift leaves 31 bits, which stay
    // non-negative even where long has 32.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<long>(state >> 33);
  };
  for (int round = 0; round < 500; ++round) {
    // RandomLayout must replace what the string held; if it appended, the length would already
    // make the layout invalid.
    std::string layout = "junk";
    GameLogic::RandomLayout(layout, draw);
    ASSERT_TRUE(GameLogic::IsValidLayout(layout)) << round;
    for (size_t i = 0; i < layout.size(); ++i) {
      int suit = ChessSuitOf(static_cast<CHESS>(layout[i]));
      if (suit == SUIT_NAVY) {
        EXPECT_TRUE(TraitsAt(LAYOUT_POINTS[i]) & BOARD_LAND);
      }
      if (suit == SUIT_AIR) {
        EXPECT_TRUE(TraitsAt(LAYOUT_POINTS[i]) & BOARD_SEA);
      }
    }
  }
  std::string layout;
  GameLogic::RandomLayout(layout);
  EXPECT_TRUE(GameLogic::IsValidLayout(layout));
}

TEST(Layouts, FirstDrawPicksTheCellAfterTheDrawnOne) {
  // r mod 33 = 0 starts at cell 1; r mod 33 = 32 wraps to cell 0.
  std::string layout;
  GameLogic::RandomLayout(layout, [] { return 0L; });
  EXPECT_EQ(layout.find('A'), 5u);  // cells 1..4 are sea, (2, 4) is the first land cell after 0
  // The first navy piece starts at cell 0, which is sea, and walks on to land at cell 5 as before.
  // The air piece accepts sea, so it takes cell 0 straight away.
  GameLogic::RandomLayout(layout, [] { return 32L; });
  EXPECT_EQ(layout.find('A'), 5u);
  EXPECT_EQ(layout.find('a'), 0u);
}

// View 0 keeps the layout cells as they are, and view 1 turns them half round, so rows 1 to 5
// become 15 to 11. Empty bytes give no placement, which leaves 25 out of 33.
TEST(Layouts, PlacementsOfEitherView) {
  std::string layout = ValidLayout();
  std::vector<GameLogic::Placement> out;
  ASSERT_TRUE(GameLogic::LayoutPlacements(0, layout, out));
  EXPECT_EQ(out.size(), 25u);
  ASSERT_TRUE(GameLogic::LayoutPlacements(1, layout, out));
  for (const auto& p : out) EXPECT_GE(p.point.y, 11);

  // Two hidden pieces are no valid layout but are accepted here, because this call checks length
  // and bytes, not counts. Cell 0 is (3, 5) and turns to (7, 11); cell 32 is (8, 1) and turns to
  // (2, 15).
  std::string hidden(33, '\0');
  hidden[0] = 0x2F;
  hidden[32] = 0x6F;
  ASSERT_TRUE(GameLogic::LayoutPlacements(1, hidden, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].point, P(7, 11));
  EXPECT_EQ(out[1].point, P(2, 15));

  EXPECT_FALSE(GameLogic::LayoutPlacements(0, layout.substr(1), out));
  // The two placements of the previous call are gone, so a caller that ignores the answer lays
  // nothing.
  EXPECT_TRUE(out.empty());
  std::string bad = layout;
  bad[0] = static_cast<char>(0x4A);  // navy rank 10 does not exist
  EXPECT_FALSE(GameLogic::LayoutPlacements(0, bad, out));
  // 0x80 has 4 in its top three bits, one past the last arm.
  bad[0] = static_cast<char>(0x80);
  EXPECT_FALSE(GameLogic::LayoutPlacements(0, bad, out));
}

}  // namespace
}  // namespace ZedIdeDer
