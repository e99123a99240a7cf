/*
 * Exercises the board rules without any view: targets, the check test, touches, reported moves,
 * take-backs and the reading of boards. A position comes in as a list of 90 values or as six-byte
 * stone records, and is then held in local orientation, with the local side at the bottom and
 * moving up. Hand-made positions pin down single rules, while two tests on seeded random positions
 * compare the rules' answers with slower walks. Trial moves change the board in place, so each one
 * is taken back before the next begins.
 */
#include "ChessRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "android/log_capture.h"

namespace CCHESS {
namespace {

// One living stone of a test position. Its place in the vector becomes both its index and its
// slot.
struct S {
  int type, x, y;
  bool red;
};

// A position in the local orientation, as reconnect records.
ChessRules Position(bool localRed, const std::vector<S>& stones) {
  // A record is six bytes: type, x, y, index, dead and red. The dead byte is 0 for all stones
  // here, and zero bytes survive because the characters are appended as a list and not as a C
  // string.
  std::string records;
  for (size_t i = 0; i < stones.size(); ++i) {
    const S& s = stones[i];
    records +=
        {static_cast<char>(s.type), static_cast<char>(s.x), static_cast<char>(s.y), static_cast<char>(i), 0,
         static_cast<char>(s.red)};
  }
  ChessRules rules;
  // Has to be an EXPECT, because the fatal ASSERT macros return without a value and this function
  // returns one.
  EXPECT_TRUE(rules.ReconnectInitStone(records, localRed));
  return rules;
}

// Writes points as text that is easy to compare and to read in a failure message. It sorts its own
// copy by x and then y, so the result says nothing about the order in which the rules produced the
// points.
std::string Points(std::vector<BoardPoint> pts) {
  std::sort(pts.begin(), pts.end(),
            [](BoardPoint a, BoardPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::string s;
  for (BoardPoint p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s.empty() ? "none" : s;
}

// The targets of the stone on `from` that also pass the check test.
std::string LegalTargets(ChessRules& rules, BoardPoint from) {
  // LegalMoves covers the local side only, so for a stone of the opponent the answer is "none",
  // however many points it can reach.
  std::vector<ChessRules::Move> moves;
  rules.LegalMoves(moves);
  std::vector<BoardPoint> out;
  for (const auto& m : moves)
    if (m.fromX == from.x && m.fromY == from.y) out.push_back({m.toX, m.toY});
  return Points(out);
}

constexpr int K = STONE_JIANG, A = STONE_SHI, E = STONE_XIANG, H = STONE_MA, R = STONE_JU, C = STONE_PAO,
              P = STONE_BING;

// One row of the table below. Both expected texts must be written the way Points builds them:
// sorted by x and then y, with "none" for no point at all.
struct PositionCase {
  const char* name;
  bool localRed;
  std::vector<S> stones;
  BoardPoint from;
  const char* reach;  // the stone's own targets (the target list)
  const char* legal;  // those that keep the own king safe
};

class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, TargetsAndCheckTest) {
  const PositionCase& c = GetParam();
  ChessRules rules = Position(c.localRed, c.stones);
  const StoneState* stone = rules.GetStoneByXY(c.from.x, c.from.y);
  ASSERT_NE(stone, nullptr);
  rules.ShowCanMovePoint(*stone);
  // The target list knows only how the stone moves. In KingSteppingOntoTheOpenColumn it holds (5,
  // 0), although the black king looks down column 5 with nothing between.
  EXPECT_EQ(Points(rules.GetTargetList()), c.reach);
  // What is missing here compared with the target list was refused by the check test. In
  // OpponentHorseChecksTheKing the horse on (3, 2) attacks (4, 0) by way of (3, 1); the chariot
  // can neither take the horse nor reach (3, 1), so none of its twelve targets is legal.
  EXPECT_EQ(LegalTargets(rules, c.from), c.legal);
}

// Kings kept apart on different columns unless a case is about them.
const S kRedKing{K, 4, 0, true};
const S kBlackKing{K, 3, 9, false};

// Positions are in local orientation, so opposing soldiers move down. In
// PinnedChariotStaysOnItsColumn the chariot stands between its king on (4, 0) and the chariot on
// (4, 8): it may slide along column 4 or take the attacker, but a step sideways opens the column.
// In SecondScreenOfACannonMayNotLeave the advisor and the horse are two screens before the cannon
// on (4, 7); if the advisor leaves, one remains and the cannon attacks the king, so all four of
// its moves are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, Positions,
    ::testing::Values(
        PositionCase{"HorseLegFree",
                     true,
                     {kRedKing, kBlackKing, {H, 1, 0, true}},
                     {1, 0},
                     "(0,2)(2,2)(3,1)",
                     "(0,2)(2,2)(3,1)"},
        PositionCase{"HorseLegBlocked",
                     true,
                     {kRedKing, kBlackKing, {H, 1, 0, true}, {P, 1, 1, false}, {P, 2, 0, true}},
                     {1, 0},
                     "none",
                     "none"},
        PositionCase{"HorseLegSideways",
                     true,
                     {kRedKing, kBlackKing, {H, 4, 5, true}, {P, 5, 5, false}},
                     {4, 5},
                     "(2,4)(2,6)(3,3)(3,7)(5,3)(5,7)",
                     "(2,4)(2,6)(3,3)(3,7)(5,3)(5,7)"},
        PositionCase{"ElephantEyeBlocked",
                     true,
                     {kRedKing, kBlackKing, {E, 2, 0, true}, {A, 3, 1, true}},
                     {2, 0},
                     "(0,2)",
                     "(0,2)"},
        PositionCase{"ElephantNeverCrossesTheRiver",
                     true,
                     {kRedKing, kBlackKing, {E, 2, 4, true}},
                     {2, 4},
                     "(0,2)(4,2)",
                     "(0,2)(4,2)"},
        PositionCase{"BlackElephantOfTheOpponentStaysUp",
                     true,
                     {kRedKing, kBlackKing, {E, 2, 5, false}},
                     {2, 5},
                     "(0,7)(4,7)",
                     "none"},  // not the local side: never a legal move of ours
        PositionCase{
            "SoldierBeforeTheRiver", true, {kRedKing, kBlackKing, {P, 4, 3, true}}, {4, 3}, "(4,4)", "(4,4)"},
        PositionCase{"SoldierAcrossTheRiver",
                     true,
                     {kRedKing, kBlackKing, {P, 4, 5, true}},
                     {4, 5},
                     "(3,5)(4,6)(5,5)",
                     "(3,5)(4,6)(5,5)"},
        PositionCase{"SoldierOnTheLastRow",
                     true,
                     {kRedKing, kBlackKing, {P, 6, 9, true}},
                     {6, 9},
                     "(5,9)(7,9)",
                     "(5,9)(7,9)"},
        PositionCase{"CannonWithoutScreen",
                     true,
                     {kRedKing, kBlackKing, {C, 1, 2, true}, {H, 1, 7, false}},
                     {1, 2},
                     "(0,2)(1,0)(1,1)(1,3)(1,4)(1,5)(1,6)(2,2)(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)",
                     "(0,2)(1,0)(1,1)(1,3)(1,4)(1,5)(1,6)(2,2)(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)"},
        PositionCase{"CannonWithOneScreen",
                     true,
                     {kRedKing, kBlackKing, {C, 1, 2, true}, {P, 1, 5, true}, {H, 1, 7, false}},
                     {1, 2},
                     "(0,2)(1,0)(1,1)(1,3)(1,4)(1,7)(2,2)(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)",
                     "(0,2)(1,0)(1,1)(1,3)(1,4)(1,7)(2,2)(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)"},
        PositionCase{
            "CannonWithTwoScreens",
            true,
            {kRedKing, kBlackKing, {C, 1, 2, true}, {P, 1, 4, true}, {P, 1, 5, false}, {H, 1, 7, false}},
            {1, 2},
            // (1, 5) falls to the first screen; (1, 7) has two.
            "(0,2)(1,0)(1,1)(1,3)(1,5)(2,2)(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)",
            "(0,2)(1,0)(1,1)(1,3)(1,5)(2,2)(3,2)(4,2)(5,2)(6,2)(7,2)(8,2)"},
        PositionCase{"PinnedChariotStaysOnItsColumn",
                     true,
                     {kRedKing, {K, 3, 9, false}, {R, 4, 3, true}, {R, 4, 8, false}},
                     {4, 3},
                     "(0,3)(1,3)(2,3)(3,3)(4,1)(4,2)(4,4)(4,5)(4,6)(4,7)(4,8)(5,3)(6,3)(7,3)(8,3)",
                     "(4,1)(4,2)(4,4)(4,5)(4,6)(4,7)(4,8)"},
        PositionCase{"SecondScreenOfACannonMayNotLeave",
                     true,
                     {kRedKing, {K, 5, 9, false}, {A, 4, 1, true}, {H, 4, 3, true}, {C, 4, 7, false}},
                     {4, 1},
                     "(3,0)(3,2)(5,0)(5,2)",
                     "none"},
        PositionCase{"KingsMayNotFace",
                     true,
                     {kRedKing, {K, 4, 9, false}, {H, 4, 5, true}},
                     {4, 5},
                     "(2,4)(2,6)(3,3)(3,7)(5,3)(5,7)(6,4)(6,6)",
                     "none"},
        PositionCase{"KingSteppingOntoTheOpenColumn",
                     true,
                     {kRedKing, {K, 5, 9, false}},
                     {4, 0},
                     "(3,0)(4,1)(5,0)",
                     "(3,0)(4,1)"},
        PositionCase{"SoldierBesideTheKing",
                     true,
                     {kRedKing, {K, 5, 9, false}, {P, 3, 0, false}, {R, 0, 0, true}},
                     {0, 0},
                     "(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)(0,7)(0,8)(0,9)(1,0)(2,0)(3,0)",
                     "(3,0)"},
        PositionCase{"KingEscapesTheSoldier",
                     true,
                     {kRedKing, {K, 5, 9, false}, {P, 3, 0, false}, {R, 0, 0, true}},
                     {4, 0},
                     "(3,0)(4,1)(5,0)",
                     "(3,0)(4,1)"},
        PositionCase{"SoldierBelowTheKingDoesNotAttack",
                     true,
                     {{K, 4, 1, true}, {K, 5, 9, false}, {P, 4, 0, false}, {R, 0, 0, true}},
                     {0, 0},
                     "(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)(0,7)(0,8)(0,9)(1,0)(2,0)(3,0)(4,0)",
                     "(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)(0,7)(0,8)(0,9)(1,0)(2,0)(3,0)(4,0)"},
        PositionCase{"OpponentSoldierBeforeItsRiverOnlyAdvancesDown",
                     true,
                     {kRedKing, kBlackKing, {P, 4, 5, false}},
                     {4, 5},
                     "(4,4)",
                     "none"},
        PositionCase{"OpponentSoldierAcrossItsRiverStepsSideways",
                     true,
                     {kRedKing, kBlackKing, {P, 4, 4, false}},
                     {4, 4},
                     "(3,4)(4,3)(5,4)",
                     "none"},
        PositionCase{
            "OpponentKingKeepsToItsPalace", true, {kRedKing, {K, 3, 7, false}}, {3, 7}, "(3,8)(4,7)", "none"},
        PositionCase{"OpponentAdvisorKeepsToItsPalace",
                     true,
                     {kRedKing, kBlackKing, {A, 4, 8, false}},
                     {4, 8},
                     "(3,7)(5,7)(5,9)",
                     "none"},  // (3, 9) holds its own king
        PositionCase{"AdvisorInThePalace",
                     true,
                     {kRedKing, kBlackKing, {A, 4, 1, true}},
                     {4, 1},
                     "(3,0)(3,2)(5,0)(5,2)",
                     "(3,0)(3,2)(5,0)(5,2)"},
        PositionCase{"BlackLocalPlayerMovesUpToo",
                     false,
                     {{K, 4, 0, false}, {K, 3, 9, true}, {P, 4, 3, false}},
                     {4, 3},
                     "(4,4)",
                     "(4,4)"},
        PositionCase{"OpponentHorseChecksTheKing",
                     true,
                     {kRedKing, kBlackKing, {H, 3, 2, false}, {R, 8, 0, true}},
                     {8, 0},
                     "(5,0)(6,0)(7,0)(8,1)(8,2)(8,3)(8,4)(8,5)(8,6)(8,7)(8,8)(8,9)",
                     "none"}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST(ChessRules, OpeningBoardListRowByRow) {
  const std::vector<int> list = OpeningBoardList();
  ASSERT_EQ(list.size(), 90u);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 9),
            (std::vector<int>{15, 14, 13, 12, 11, 12, 13, 14, 15}));
  EXPECT_EQ(std::vector<int>(list.begin() + 81, list.end()), (std::vector<int>{5, 4, 3, 2, 1, 2, 3, 4, 5}));
  // An index is row * 9 + column: 19 and 25 are columns 1 and 7 of row 2, and 64 and 70 are the
  // same columns of row 7.
  EXPECT_EQ(list[19], 16);
  EXPECT_EQ(list[25], 16);
  EXPECT_EQ(list[64], 6);
  EXPECT_EQ(list[70], 6);
  for (int x = 0; x < 9; ++x) {
    // Row 3 starts at 27 and row 6 at 54; soldiers stand on the even columns and 100 marks an
    // empty point.
    EXPECT_EQ(list[27 + x], x % 2 == 0 ? 17 : 100);
    EXPECT_EQ(list[54 + x], x % 2 == 0 ? 7 : 100);
  }
  // 90 points less 32 stones leaves 58 empty.
  EXPECT_EQ(std::count(list.begin(), list.end(), 100), 58);
}

TEST(ChessRules, OpeningBoardsOfBothColours) {
  ChessRules red;
  ASSERT_TRUE(red.InitStone(OpeningBoardList(), true));
  EXPECT_EQ(red.GetSlotCount(), 32);
  // Slots are handed out in list order, and with red local the first row of the list is y 9. Slot
  // 0 is therefore black's chariot in the far corner.
  EXPECT_EQ(red.GetSlot(0)->type, STONE_JU);
  EXPECT_FALSE(red.GetSlot(0)->isRed);
  EXPECT_EQ(red.GetSlot(0)->y, 9);
  // Black's 16 stones take slots 0 to 15, red's soldiers 16 to 20, its cannons 21 and 22, and its
  // back row starts at 23, so the horse on x 1 is 24. Later tests use 21 and 24 in the same way.
  EXPECT_EQ(red.GetStoneIDByXY(1, 0), 24);
  red.ShowCanMovePoint(*red.GetStoneByXY(1, 0));
  EXPECT_EQ(Points(red.GetTargetList()), "(0,2)(2,2)");
  EXPECT_EQ(red.ToBoardList(), OpeningBoardList());

  ChessRules black;
  ASSERT_TRUE(black.InitStone(OpeningBoardList(), false));
  const StoneState* king = black.FindTheBlackBoss();
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->x, 4);
  EXPECT_EQ(king->y, 0);
  // The list comes out in its own fixed orientation again, whichever side is local.
  EXPECT_EQ(black.ToBoardList(), OpeningBoardList());
  // Index i in one orientation is n - 1 - i in the other.
  EXPECT_EQ(black.GetStoneIDByXY(4, 0), 31 - 4);
}

TEST(ChessRules, TargetsRunColumnByColumn) {
  ChessRules rules = Position(true, {{K, 4, 0, true}, {K, 3, 9, false}, {R, 4, 7, true}});
  rules.ShowCanMovePoint(*rules.GetStoneByXY(4, 7));
  std::string order;
  // Built by hand and not through Points, which sorts and would hide the order checked here: x
  // outside, y inside.
  for (BoardPoint p : rules.GetTargetList())
    order += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  EXPECT_EQ(order, "(0,7)(1,7)(2,7)(3,7)(4,1)(4,2)(4,3)(4,4)(4,5)(4,6)(4,8)(4,9)(5,7)(6,7)(7,7)(8,7)");
}

TEST(ChessRules, CountBetweenAndOffLine) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  const StoneState& chariot = *rules.GetStoneByXY(0, 0);
  // Only stones strictly between the two points count. On column 0 these are the soldiers on y 3
  // and y 6; the chariot on y 9 is the end point and is left out.
  EXPECT_EQ(rules.GetStoneCountInSingleXY(chariot, 0, 9), 2);
  EXPECT_EQ(rules.GetStoneCountInSingleXY(chariot, 8, 0), 7);
  // -1 means that the points share no row or column. It must be kept apart from 0, which means a
  // free line between them.
  EXPECT_EQ(rules.GetStoneCountInSingleXY(chariot, 1, 1), -1);
  EXPECT_EQ(rules.GetStoneCountInSingleXY(chariot, 0, 1), 0);
}

TEST(ChessRules, MissingKingsGiveADefinedAnswer) {
  // No red king: nothing of red's can be attacked.
  ChessRules noRed = Position(true, {{K, 4, 9, false}, {R, 4, 5, false}, {R, 0, 0, true}});
  // Attacks are judged by what hits the mover's king, so without that king every position passes.
  EXPECT_TRUE(noRed.CheckCanMoveStone(true));
  EXPECT_EQ(LegalTargets(noRed, {0, 0}),
            "(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)(0,7)(0,8)(0,9)(1,0)(2,0)(3,0)(4,0)(5,0)(6,0)(7,0)(8,0)");
  // No black king: no facing rule, but attacks still count.
  ChessRules noBlack = Position(true, {{K, 4, 0, true}, {R, 4, 5, false}, {R, 0, 1, true}});
  // The black chariot on (4, 5) looks straight down column 4 at the king.
  EXPECT_FALSE(noBlack.CheckCanMoveStone(true));
  EXPECT_EQ(LegalTargets(noBlack, {0, 1}), "(4,1)");  // only blocking the chariot helps
  // (4, 1) is within the king's reach but still on the chariot's column, so only the sideways
  // steps remain.
  EXPECT_EQ(LegalTargets(noBlack, {4, 0}), "(3,0)(5,0)");
  ChessRules none = Position(true, {{R, 0, 0, true}, {R, 8, 9, false}});
  EXPECT_TRUE(none.CheckCanMoveStone(true));
  EXPECT_TRUE(none.CheckCanMoveStone(false));
}

// The check test done the long way: both kings, then the reach list of
// every opposing stone searched for the mover's king.
bool CheckByReachLists(ChessRules& rules, bool moverIsRed) {
  const StoneState* red = rules.FindTheRedBoss();
  const StoneState* black = rules.FindTheBlackBoss();
  // Facing kings count against whichever side has just moved, so this comes before the mover's
  // colour is looked at.
  if (red && black && red->x == black->x && rules.GetStoneCountInSingleXY(*red, black->x, black->y) == 0)
    return false;
  const StoneState* mine = moverIsRed ? red : black;
  if (!mine) return true;
  for (int i = 0; i < rules.GetSlotCount(); ++i) {
    const StoneState& s = *rules.GetSlot(i);
    // A captured stone keeps its slot, so it has to be passed over here.
    if (s.isDead || s.isRed == moverIsRed) continue;
    // Each call refills the one shared reach list, so it has to be read before the next stone is
    // asked.
    rules.FindEnemyCanMovePoint(s);
    for (BoardPoint p : rules.GetReachList())
      if (p.x == mine->x && p.y == mine->y) return false;
  }
  return true;
}

TEST(ChessRules, CheckTestAgreesWithFullReachListsOnRandomPositions) {
  // The fixed seed lets a failure be repeated; the message at the ASSERT names the round, the
  // stone and the target.
  std::mt19937 rng(5);
  int refused = 0, trials = 0;
  for (int round = 0; round < 200; ++round) {
    bool localRed = round % 2 == 0;
    std::vector<S> stones;
    bool taken[10][9] = {};
    auto place = [&](int type, bool red, int x, int y) {
      // A point that is already taken is skipped, because two living stones on one point would
      // make the whole position be refused.
      if (taken[y][x]) return;
      taken[y][x] = true;
      stones.push_back({type, x, y, red});
    };
    // Kings in their palaces (sometimes missing), then random stones anywhere.
    if (round % 7 != 0) place(K, localRed, 3 + rng() % 3, rng() % 3);
    // Every 7th round lacks the local king and every 11th the other one, so rounds 0, 77 and 154
    // have neither. The missing-king branches are thus compared too.
    if (round % 11 != 0) place(K, !localRed, 3 + rng() % 3, 7 + rng() % 3);
    int extra = 4 + rng() % 20;
    // Types start at 1 here because 0 is the king. With at most 23 extra stones and two kings the
    // total stays at 25, below the limit of 32.
    for (int i = 0; i < extra; ++i) place(1 + rng() % 6, rng() % 2 == 0, rng() % 9, rng() % 10);
    ChessRules rules = Position(localRed, stones);
    for (int slot = 0; slot < rules.GetSlotCount(); ++slot) {
      // Copied, not referenced: the trial move changes the board in place, while the starting
      // point is still needed to take it back.
      const StoneState s = *rules.GetSlot(slot);
      if (s.isRed != localRed) continue;
      for (int x = 0; x <= 8; ++x) {
        for (int y = 0; y <= 9; ++y) {
          // This asks only whether the stone can move there, not whether its king stays safe,
          // which is what the trial below finds out.
          if (!rules.CanStoneMoveTo(s, x, y)) continue;
          int stone, captured;
          // Fills in stone and captured, which RecoverTable needs to restore the position.
          ASSERT_TRUE(rules.TempChangeTable(s.x, s.y, x, y, stone, captured));
          bool fast = rules.CheckCanMoveStone(localRed);
          bool literal = CheckByReachLists(rules, localRed);
          // Taken back before the comparison, so the next target starts from the same position.
          rules.RecoverTable(stone, s.x, s.y, captured);
          ASSERT_EQ(fast, literal) << "round " << round << " stone " << slot << " to " << x << "," << y;
          ++trials;
          refused += !fast;
        }
      }
    }
  }
  // Agreement would prove little if hardly any move were tried or refused, so both numbers need a
  // lower bound.
  EXPECT_GT(trials, 1000);
  EXPECT_GT(refused, 100);
}

TEST(ChessRules, TrialMoveIsTakenBack) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  int stone, captured;
  ASSERT_TRUE(rules.TempChangeTable(1, 2, 1, 9, stone, captured));
  // Slot 21 is red's cannon from (1, 2), and slot 1 is black's horse on (1, 9).
  EXPECT_EQ(stone, 21);
  EXPECT_EQ(captured, 1);
  // Even in a trial the captured stone is marked dead, so taking the move back also has to revive
  // it.
  EXPECT_TRUE(rules.GetSlot(1)->isDead);
  EXPECT_EQ(rules.GetStoneIDByXY(1, 9), 21);
  EXPECT_EQ(rules.GetStoneIDByXY(1, 2), -1);
  rules.RecoverTable(stone, 1, 2, captured);
  EXPECT_EQ(rules.ToBoardList(), OpeningBoardList());
  // There is no stone on (4, 4), so nothing is tried and there is nothing to take back.
  EXPECT_FALSE(rules.TempChangeTable(4, 4, 4, 5, stone, captured));
}

// Walks through one turn. A tap is not taken while nothing is selected, is refused when the
// selected stone may not go there, and otherwise asks the caller to send the move.
TEST(TouchFlow, SelectTapAndSend) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  int horse = rules.GetStoneSlotByXY(1, 0);
  // Touches count only after OnMoveStone has given the turn to the local side.
  EXPECT_FALSE(rules.TouchOwnStone(horse));  // not our turn yet
  EXPECT_EQ(rules.TapPoint(0, 2), ChessRules::TapResult::kNotTaken);
  rules.OnMoveStone();
  EXPECT_FALSE(rules.TouchOwnStone(rules.GetStoneSlotByXY(1, 9)));  // not our stone
  ASSERT_TRUE(rules.TouchOwnStone(horse));
  EXPECT_TRUE(rules.IsSelectionActive());
  EXPECT_EQ(rules.GetSelectedID(), 24);
  EXPECT_EQ(rules.TapPoint(1, 2), ChessRules::TapResult::kRefused);  // no target
  // A refusal keeps the selection, so the player can tap another target at once.
  EXPECT_TRUE(rules.IsSelectionActive());
  EXPECT_EQ(rules.TapPoint(2, 2), ChessRules::TapResult::kSend);
  // Sending ends the selection, so a second tap before the server answers finds nothing selected
  // and cannot send the move again.
  EXPECT_FALSE(rules.IsSelectionActive());
  EXPECT_TRUE(rules.GetTargetList().empty());
  EXPECT_TRUE(rules.GetSlot(horse)->selected);  // until the server reports the move
}

TEST(TouchFlow, DeselectThenTapFormerTarget) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  rules.OnMoveStone();
  int horse = rules.GetStoneSlotByXY(1, 0);
  ASSERT_TRUE(rules.TouchOwnStone(horse));
  // The return value tells whether the stone is selected now, so touching the selected stone again
  // gives false.
  EXPECT_FALSE(rules.TouchOwnStone(horse));
  EXPECT_EQ(rules.TapPoint(2, 2), ChessRules::TapResult::kNotTaken);
  // Selecting another stone unselects the first.
  ASSERT_TRUE(rules.TouchOwnStone(horse));
  ASSERT_TRUE(rules.TouchOwnStone(rules.GetStoneSlotByXY(0, 0)));
  EXPECT_FALSE(rules.GetSlot(horse)->selected);
}

TEST(TouchFlow, OnlyStoneBetweenTheKingsIsRefused) {
  ChessRules rules = Position(true, {{K, 4, 0, true}, {K, 4, 9, false}, {R, 4, 4, true}});
  rules.OnMoveStone();
  ASSERT_TRUE(rules.TouchOwnStone(rules.GetStoneSlotByXY(4, 4)));
  // The chariot could move to (0, 4), but it is the only stone between the kings on column 4 and
  // leaving would make them face.
  EXPECT_EQ(rules.TapPoint(0, 4), ChessRules::TapResult::kRefused);
  EXPECT_TRUE(rules.GetReachList().empty());
  // On (4, 8) the chariot still stands between the kings. The result only asks for a send: the
  // stone itself stays on (4, 4) until the move is reported.
  EXPECT_EQ(rules.TapPoint(4, 8), ChessRules::TapResult::kSend);
  EXPECT_EQ(rules.GetStoneIDByXY(4, 4), 2);  // the trial was taken back
}

TEST(ReportedMoves, AppliedAndRecorded) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  rules.OnMoveStone();
  ChessRules::Applied applied;
  // After the two points come the capture flag and whether the move is the local side's own.
  ASSERT_TRUE(rules.MoveStone(1, 2, 1, 9, true, true, &applied));
  // The report of an own move is what ends the turn.
  EXPECT_FALSE(rules.IsMyTurn());
  EXPECT_EQ(applied.stone, 21);
  EXPECT_EQ(applied.captured, 1);
  EXPECT_TRUE(rules.GetSlot(1)->isDead);
  // A captured stone loses its ID but keeps its slot, so the slot numbers of all other stones stay
  // valid for the rest of the game.
  EXPECT_EQ(rules.GetSlot(1)->ID, -1);
  ASSERT_EQ(rules.GetMoveHistory().size(), 1u);
  const MoveRecord& r = rules.GetMoveHistory()[0];
  EXPECT_EQ(r.capture, 1);
  EXPECT_EQ(r.capturedID, 1);
  EXPECT_EQ(r.ownMove, 1);
  EXPECT_TRUE(rules.CanTakeBack());

  // A capture reported onto an empty point moves the stone and nothing else.
  ChessRules other;
  ASSERT_TRUE(other.InitStone(OpeningBoardList(), true));
  ASSERT_TRUE(other.MoveStone(1, 9, 2, 7, true, false, &applied));
  EXPECT_EQ(applied.captured, -1);
  EXPECT_EQ(other.GetStoneIDByXY(2, 7), 1);
  // The only move so far is the opponent's, so there is none of our own to take back.
  EXPECT_FALSE(other.CanTakeBack());
}

TEST(ReportedMoves, OffBoardPointsAreRefused) {
  android_log::LogCapture log;
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  rules.OnMoveStone();
  // Three ways to be refused: y 10 lies above the board, x -1 beside it, and the third move ends
  // where it began.
  EXPECT_FALSE(rules.MoveStone(1, 2, 1, 10, true, true));
  EXPECT_FALSE(rules.MoveStone(-1, 2, 1, 3, true, true));
  EXPECT_FALSE(rules.MoveStone(1, 2, 1, 2, false, true));
  // A refused report leaves the turn, the history and the board as they were, and writes one line
  // to the log.
  EXPECT_TRUE(rules.IsMyTurn());
  EXPECT_TRUE(rules.GetMoveHistory().empty());
  EXPECT_EQ(rules.ToBoardList(), OpeningBoardList());
  EXPECT_EQ(log.Count(kLogTag, "refused"), 3u);
  // A report from an empty point is recorded but moves nothing.
  EXPECT_TRUE(rules.MoveStone(4, 4, 4, 5, false, false));
  EXPECT_EQ(rules.ToBoardList(), OpeningBoardList());
  EXPECT_TRUE(log.Contains(kLogTag, "no stone there"));
}

TEST(ReportedMoves, WithoutCaptureOntoAStoneBothStay) {
  android_log::LogCapture log;
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  rules.OnMoveStone();
  const int red = rules.GetStoneSlotByXY(1, 2);
  const int black = rules.GetStoneSlotByXY(1, 7);
  ASSERT_TRUE(rules.TouchOwnStone(red));
  // The server reports red's cannon onto black's cannon, but no capture.
  ASSERT_TRUE(rules.MoveStone(1, 2, 1, 7, false, true));
  EXPECT_FALSE(rules.GetSlot(red)->selected);  // the mover loses its selected look
  EXPECT_EQ(rules.GetSlot(red)->y, 7);
  EXPECT_FALSE(rules.GetSlot(black)->isDead);
  // An ID that still equals the slot shows that the stone was not treated as captured, which would
  // have made it -1.
  EXPECT_EQ(rules.GetSlot(black)->ID, black);
  EXPECT_EQ(rules.GetSlot(black)->y, 7);
  EXPECT_TRUE(log.Contains(kLogTag, "without capture"));
  // The record still names the stone that stood on the target.
  ASSERT_EQ(rules.GetMoveHistory().size(), 1u);
  EXPECT_EQ(rules.GetMoveHistory()[0].capture, 0);
  // The number alone does not mean a capture; it has to be read together with the capture field,
  // which is 0 here.
  EXPECT_EQ(rules.GetMoveHistory()[0].capturedID, black);
  // Two live stones on one point count as two between.
  EXPECT_EQ(rules.GetStoneCountInSingleXY(*rules.GetStoneByXY(1, 9), 1, 0), 2);
}

TEST(TouchFlow, TurnStartClearsTheSelectedIDAndTakeBackClearsTheTurn) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  rules.OnMoveStone();
  const int horse = rules.GetStoneSlotByXY(1, 0);
  ASSERT_TRUE(rules.TouchOwnStone(horse));
  EXPECT_FALSE(rules.TouchOwnStone(horse));
  EXPECT_EQ(rules.GetSelectedID(), 24);  // a deselect still remembers the stone
  ASSERT_TRUE(rules.TouchOwnStone(horse));
  rules.SetGoBack();
  // SetGoBack ends the turn and empties the targets, so a tap on a former target is ignored.
  EXPECT_FALSE(rules.IsMyTurn());
  EXPECT_TRUE(rules.GetTargetList().empty());
  EXPECT_EQ(rules.TapPoint(2, 2), ChessRules::TapResult::kNotTaken);
  rules.OnMoveStone();
  // Being selected is held in two places: the remembered ID, which the start of a turn clears, and
  // the mark on the stone itself, which stays.
  EXPECT_EQ(rules.GetSelectedID(), -1);
  EXPECT_EQ(rules.TapPoint(2, 2), ChessRules::TapResult::kNotTaken);
  // The horse still looks selected: touching it deselects it and remembers it.
  EXPECT_FALSE(rules.TouchOwnStone(horse));
  EXPECT_EQ(rules.GetSelectedID(), 24);
}

// Builds one seven-byte history record: marker, captured index, from x and y, to x and y, and the
// mover's chair. The tests below pass -1 as marker for a move that took nothing and 0 for
// captures.
std::string Record(int marker, int index, int fx, int fy, int tx, int ty, int chair) {
  return {static_cast<char>(marker), static_cast<char>(index), static_cast<char>(fx),   static_cast<char>(fy),
          static_cast<char>(tx),     static_cast<char>(ty),    static_cast<char>(chair)};
}

TEST(TakeBack, TwoMovesRestoreStonesCapturedInEither) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));  // local chair 0 plays red
  // Red's cannon takes the horse; black's chariot takes the cannon back.
  ASSERT_TRUE(rules.MoveStone(1, 2, 1, 9, true, true));
  ASSERT_TRUE(rules.MoveStone(0, 9, 1, 9, true, false));
  // The server's history: each move in its mover's orientation.
  std::string history = Record(0, 1, 1, 2, 1, 9, 0) + Record(0, 10, 8, 0, 7, 0, 1);
  std::vector<ChessRules::Undone> undone;
  ASSERT_TRUE(rules.OnGoBackMove(0, true, history, &undone));
  EXPECT_EQ(rules.ToBoardList(), OpeningBoardList());
  // The newest move is undone first, and the order matters: the chariot must leave (1, 9) before
  // the cannon can return there, and the cannon must be back there before it can move to (1, 2)
  // and make room for the horse.
  ASSERT_EQ(undone.size(), 2u);
  EXPECT_EQ(undone[0].stone, 0);      // black's chariot back to (0, 9)
  EXPECT_EQ(undone[0].restored, 21);  // red's cannon
  EXPECT_EQ(undone[1].stone, 21);     // the cannon moved back last
  EXPECT_EQ(undone[1].restored, 1);
  // The capture had set these IDs to -1, so reviving a stone also gives it back its slot number.
  EXPECT_EQ(rules.GetSlot(21)->ID, 21);
  EXPECT_EQ(rules.GetSlot(1)->ID, 1);
  EXPECT_TRUE(rules.GetMoveHistory().empty());
  EXPECT_FALSE(rules.CanTakeBack());
  EXPECT_EQ(rules.GetBackChair(), 0);
  EXPECT_EQ(rules.GetBackHistory(), history);
}

TEST(TakeBack, SeenFromTheOtherChair) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), false));  // local chair 1 plays black
  // Red (chair 0) moved its cannon (1, 2) -> (4, 2) in red's orientation: (7, 7) -> (4, 7) for us.
  ASSERT_TRUE(rules.MoveStone(7, 7, 4, 7, false, false));
  // The move was made by chair 0 and is undone for chair 1, so both of its points are turned
  // before they are looked up on this board.
  ASSERT_TRUE(rules.OnGoBackMove(1, false, Record(-1, 0, 1, 2, 4, 2, 0)));
  EXPECT_EQ(rules.ToBoardList(), OpeningBoardList());
}

TEST(TakeBack, HostileHistoriesAreRefused) {
  android_log::LogCapture log;
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  ASSERT_TRUE(rules.MoveStone(1, 2, 1, 9, true, true));
  // In order: no bytes, one byte short of a record, one record where two moves are asked for, a
  // target with y 10, and one stray byte after a full record.
  EXPECT_FALSE(rules.OnGoBackMove(0, false, ""));
  EXPECT_FALSE(rules.OnGoBackMove(0, false, std::string(6, '\0')));
  EXPECT_FALSE(rules.OnGoBackMove(0, true, Record(0, 1, 1, 2, 1, 9, 0)));
  EXPECT_FALSE(rules.OnGoBackMove(0, false, Record(0, 1, 1, 2, 1, 10, 0)));
  EXPECT_FALSE(rules.OnGoBackMove(0, false, Record(0, 1, 1, 2, 1, 9, 0) + "x"));
  EXPECT_EQ(log.Count(kLogTag, "refused"), 5u);
  // The history is checked before the first stone is touched, so a refused one leaves the captured
  // horse dead and the own move still open to a take-back.
  EXPECT_TRUE(rules.CanTakeBack());  // nothing changed
  // A captured index outside the slots restores no stone.
  std::vector<ChessRules::Undone> undone;
  ASSERT_TRUE(rules.OnGoBackMove(0, false, Record(0, 90, 1, 2, 1, 9, 0), &undone));
  EXPECT_EQ(undone[0].restored, -1);
  EXPECT_TRUE(rules.GetSlot(1)->isDead);
  // The cannon is moved back even though no captured stone could be restored.
  EXPECT_EQ(rules.GetStoneIDByXY(1, 2), 21);
}

TEST(BoardInput, HostileBoardsAreRefused) {
  android_log::LogCapture log;
  ChessRules rules;
  std::vector<int> list = OpeningBoardList();
  // One value short of the 90 points.
  EXPECT_FALSE(rules.InitStone(std::vector<int>(89, 100), true));
  // Known values are 1 to 7 for red, 11 to 17 for black and 100 for an empty point, so 8 refuses
  // the whole board.
  list[40] = 8;
  EXPECT_FALSE(rules.InitStone(list, true));
  EXPECT_EQ(rules.GetSlotCount(), 0);
  list = OpeningBoardList();
  for (int i = 27; i < 63; ++i) list[i] = 7;  // 32 + 27 stones
  // The length and each value are fine this time; it is the number of stones that is refused.
  EXPECT_FALSE(rules.InitStone(list, true));
  EXPECT_EQ(log.Count(kLogTag, "refused"), 3u);

  std::string bytes;
  // The largest value is 100, so each one fits a signed byte and the board survives the
  // conversion.
  for (int v : OpeningBoardList()) bytes.push_back(static_cast<char>(v));
  EXPECT_TRUE(rules.InitStoneFromBytes(bytes, true));
  EXPECT_EQ(rules.ToBoardList(), OpeningBoardList());
  bytes[0] = static_cast<char>(0xFF);  // -1 as a signed byte
  EXPECT_FALSE(rules.InitStoneFromBytes(bytes, true));
}

TEST(BoardInput, HostileStoneRecordsAreRefused) {
  android_log::LogCapture log;
  ChessRules rules;
  // The same six bytes as in Position, but with the index and the dead flag left to the caller, so
  // that broken records can be built.
  auto rec = [](int type, int x, int y, int index, int dead, int red) {
    return std::string{static_cast<char>(type),  static_cast<char>(x),    static_cast<char>(y),
                       static_cast<char>(index), static_cast<char>(dead), static_cast<char>(red)};
  };
  // One byte too many, so the length is no multiple of six.
  EXPECT_FALSE(rules.ReconnectInitStone(rec(0, 4, 0, 0, 0, 1) + "x", true));
  // Types run from 0 to 6, so 7 is the first unknown one; the next two records leave the board at
  // x 9 and at y -1.
  EXPECT_FALSE(rules.ReconnectInitStone(rec(7, 4, 0, 0, 0, 1), true));
  EXPECT_FALSE(rules.ReconnectInitStone(rec(0, 9, 0, 0, 0, 1), true));
  EXPECT_FALSE(rules.ReconnectInitStone(rec(0, 4, -1, 0, 0, 1), true));
  // Two living stones on one point refuse the whole set, not just the second stone.
  EXPECT_FALSE(rules.ReconnectInitStone(rec(0, 4, 0, 0, 0, 1) + rec(1, 4, 0, 1, 0, 1), true));
  std::string many;
  // All 33 stones are dead and on points of their own, so only their number is wrong: captured
  // stones count towards the limit of 32 as well.
  for (int i = 0; i < 33; ++i) many += rec(6, i % 9, i / 9, i, 1, 1);
  EXPECT_FALSE(rules.ReconnectInitStone(many, true));
  EXPECT_EQ(rules.GetSlotCount(), 0);
  EXPECT_EQ(log.Count(kLogTag, "refused"), 6u);
  // A dead stone may share the point of a live one.
  ASSERT_TRUE(rules.ReconnectInitStone(rec(0, 4, 0, 0, 0, 1) + rec(6, 4, 0, 1, 1, 0), true));
  EXPECT_EQ(rules.GetStoneIDByXY(4, 0), 0);
  EXPECT_TRUE(rules.GetSlot(1)->isDead);
}

TEST(BoardInput, StoneRecordsOfCapturedStones) {
  android_log::LogCapture log;
  auto rec = [](int type, int x, int y, int index, int dead, int red) {
    return std::string{static_cast<char>(type),  static_cast<char>(x),    static_cast<char>(y),
                       static_cast<char>(index), static_cast<char>(dead), static_cast<char>(red)};
  };
  ChessRules rules;
  // Only a dead value above 0 means captured.
  ASSERT_TRUE(rules.ReconnectInitStone(rec(0, 4, 0, 0, -1, 1) + rec(0, 3, 9, 1, 0, 0), true));
  EXPECT_FALSE(rules.GetSlot(0)->isDead);
  EXPECT_EQ(rules.GetStoneIDByXY(4, 0), 0);
  // A captured king is not found: the live one stands on the open column.
  ASSERT_TRUE(
      rules.ReconnectInitStone(rec(0, 3, 0, 0, 1, 1) + rec(0, 4, 0, 1, 0, 1) + rec(0, 4, 9, 2, 0, 0), true));
  ASSERT_NE(rules.FindTheRedBoss(), nullptr);
  EXPECT_EQ(rules.FindTheRedBoss()->x, 4);
  // The living kings face each other on column 4. Had the captured king on column 3 been taken for
  // the red one, nothing would face it and the answer would be true.
  EXPECT_FALSE(rules.CheckCanMoveStone(true));
  // A captured stone may come without a point on the board; it is kept, never
  // found, and a take-back restores no stone for it.
  ASSERT_TRUE(rules.ReconnectInitStone(
      rec(0, 4, 0, 0, 0, 1) + rec(0, 3, 9, 1, 0, 0) + rec(4, -1, -1, 2, 1, 0) + rec(4, 0, 9, 3, 0, 1), true));
  EXPECT_EQ(rules.GetSlotCount(), 4);
  EXPECT_TRUE(rules.GetSlot(2)->isDead);
  std::string history = {0, 2, 0, 0, 0, 9, 0};  // red's chariot took slot 2 on (0, 9)
  std::vector<ChessRules::Undone> undone;
  ASSERT_TRUE(rules.OnGoBackMove(0, false, history, &undone));
  // Slot 3 is the chariot on (0, 9); it goes back to (0, 0) although the stone it took has no
  // point to return to.
  EXPECT_EQ(undone[0].stone, 3);
  EXPECT_EQ(undone[0].restored, -1);
  EXPECT_TRUE(rules.GetSlot(2)->isDead);
  EXPECT_EQ(rules.GetStoneIDByXY(0, 0), 3);
  EXPECT_TRUE(log.Contains(kLogTag, "no point on the board"));
  // A live stone still needs a point on the board.
  EXPECT_FALSE(rules.ReconnectInitStone(rec(0, 4, 0, 0, 0, 1) + rec(4, -1, -1, 2, 0, 0), true));
}

TEST(ChessRules, ResetForANewGame) {
  ChessRules rules;
  ASSERT_TRUE(rules.InitStone(OpeningBoardList(), true));
  // Each state is moved away from its starting value first, so the checks below can tell a reset
  // from an untouched field.
  rules.OnMoveStone();
  rules.TouchOwnStone(0 + 24);
  rules.SetRequestAllowed(false);
  rules.Reset();
  EXPECT_EQ(rules.GetSlotCount(), 0);
  EXPECT_FALSE(rules.IsMyTurn());
  EXPECT_EQ(rules.GetSelectedID(), -1);
  EXPECT_FALSE(rules.IsSelectionActive());
  EXPECT_TRUE(rules.GetTargetList().empty());
  EXPECT_TRUE(rules.IsRequestAllowed());
}

// The legal moves come stone by stone, each stone's targets x outer and y
// inner, exactly as asking every one of the 90 points would give them.
TEST(ChessRules, LegalMovesAreThoseOfAWalkOverAllPoints) {
  // Its own seed and rounds; unlike the check test above, both kings are present in each position.
  std::mt19937 rng(17);
  size_t total = 0;
  for (int round = 0; round < 300; ++round) {
    const bool localRed = round % 2 == 0;
    std::vector<S> stones;
    bool taken[10][9] = {};
    auto place = [&](int type, bool red, int x, int y) {
      if (taken[y][x]) return;
      taken[y][x] = true;
      stones.push_back({type, x, y, red});
    };
    place(K, localRed, 3 + rng() % 3, rng() % 3);
    place(K, !localRed, 3 + rng() % 3, 7 + rng() % 3);
    // At most 27 extra stones and two kings make 29, so no position runs into the limit of 32.
    for (int i = 0, n = 4 + rng() % 24; i < n; ++i)
      place(1 + rng() % 6, rng() % 2 == 0, rng() % 9, rng() % 10);
    ChessRules rules = Position(localRed, stones);
    // The slow answer: every slot of the local side is asked about all 90 points, in the order in
    // which LegalMoves has to list its moves.
    std::vector<ChessRules::Move> walked;
    for (int slot = 0; slot < rules.GetSlotCount(); ++slot) {
      const StoneState s = *rules.GetSlot(slot);
      if (s.isRed != localRed) continue;
      for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 9; ++y)
          if (rules.IsLegalMove(slot, x, y)) walked.push_back(ChessRules::Move{slot, s.x, s.y, x, y});
    }
    std::vector<ChessRules::Move> moves;
    rules.LegalMoves(moves);
    // Fatal, because the loop below reads both lists with one index.
    ASSERT_EQ(moves.size(), walked.size()) << "round " << round;
    for (size_t i = 0; i < moves.size(); ++i) {
      // Compared position by position, so a right set of moves in a wrong order fails as well.
      EXPECT_EQ(moves[i].slot, walked[i].slot) << "round " << round << " move " << i;
      EXPECT_EQ(moves[i].toX, walked[i].toX) << "round " << round << " move " << i;
      EXPECT_EQ(moves[i].toY, walked[i].toY) << "round " << round << " move " << i;
    }
    // The reach lists are compared for the stones of both sides, since the opponent's are the ones
    // that decide whether a king is attacked.
    for (int slot = 0; slot < rules.GetSlotCount(); ++slot) {
      const StoneState s = *rules.GetSlot(slot);
      std::vector<BoardPoint> all;
      for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 9; ++y)
          if (rules.CanStoneMoveTo(s, x, y)) all.push_back(BoardPoint{x, y});
      // Has to give the same points in the same order as asking CanStoneMoveTo about each one;
      // king safety plays no part in either.
      rules.FindEnemyCanMovePoint(s);
      EXPECT_EQ(rules.GetReachList(), all) << "round " << round << " stone " << slot;
    }
    total += moves.size();
  }
  // Guards against passing on positions that hardly had any moves: 300 rounds must give more than
  // ten moves each on average.
  EXPECT_GT(total, 3000u);
}

}  // namespace
}  // namespace CCHESS
