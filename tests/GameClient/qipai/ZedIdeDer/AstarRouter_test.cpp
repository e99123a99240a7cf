// The router and the path finder checked against a plain breadth-first search
// over the same moves on many random boards.
#include "AstarRouter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "GameLogic.h"

namespace ZedIdeDer {
namespace {

// The cast wraps a step off the low edge: -1 becomes 255, which IsInsideBoard rejects. That check
// must therefore come before any use of CellIndex.
SMALL_POINT P(int x, int y) { return SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; }

using Accept = std::function<bool(SMALL_POINT)>;  // may the search enter this cell

// Fewest steps from `from` to `to` where every cell but `to` must be accepted
// and steps are the given offsets; -1 when unreachable.
int BfsSteps(SMALL_POINT from, SMALL_POINT to, const std::vector<std::array<int, 2>>& steps,
             const Accept& open, const Accept& reach) {
  // The value -1 marks a cell as not yet visited, so one array serves as both distance table and
  // visited set.
  std::array<int, kCellCount> dist;
  dist.fill(-1);
  std::deque<SMALL_POINT> queue{from};
  dist[CellIndex(from)] = 0;
  while (!queue.empty()) {
    SMALL_POINT c = queue.front();
    queue.pop_front();
    for (const auto& s : steps) {
      SMALL_POINT n = P(c.x + s[0], c.y + s[1]);
      if (!IsInsideBoard(n) || !reach(n) || dist[CellIndex(n)] >= 0) continue;
      // The target is tested before open, since it may be occupied, but it must still satisfy
      // reach. Cells are taken in order of distance, so the first arrival is a shortest one.
      if (n == to) return dist[CellIndex(c)] + 1;
      if (!open(n)) continue;
      dist[CellIndex(n)] = dist[CellIndex(c)] + 1;
      queue.push_back(n);
    }
  }
  return -1;
}

// Runs the router the way the path finder does.
bool RouterSearch(SMALL_POINT from, SMALL_POINT to, const std::vector<std::array<int, 2>>& steps,
                  const Accept& open, const Accept& reach, std::vector<SMALL_POINT>& path) {
  // The router keeps its state between calls, also after a search that stopped early, so each
  // search relies on Begin to clear the last one.
  static AstarRouter router;  // fixed size: reused like the model's own
  router.Begin(from, to);
  SMALL_POINT c;
  while (router.PopItem(c)) {
    for (const auto& s : steps) {
      SMALL_POINT n = P(c.x + s[0], c.y + s[1]);
      if (!IsInsideBoard(n) || !reach(n)) continue;
      // The search ends when the target is first seen beside a popped cell; the target itself is
      // never passed to the router.
      if (n == to) {
        router.End(path);
        return true;
      }
      // Pass gets only the cell, so the router has to link it to the item popped last. Passing
      // cells of another item in between would break the path.
      if (open(n)) router.Pass(n.x, n.y);
    }
  }
  return false;
}

// Every step one of the offsets, every cell but the last open, no cell twice.
void ExpectWellFormed(const std::vector<SMALL_POINT>& path, SMALL_POINT from, SMALL_POINT to,
                      const std::vector<std::array<int, 2>>& steps, const Accept& open, const Accept& reach) {
  // Start and target differ in every caller, so a path has at least two cells. The check is fatal
  // because front and back need a non-empty path; it leaves only this helper, not the calling
  // test.
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), from);
  EXPECT_EQ(path.back(), to);
  std::set<int> seen;
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_TRUE(seen.insert(CellIndex(path[i])).second) << "cell twice";
    // Both ends are exempt: the start holds the moving piece or may be blocked, and the target may
    // be occupied.
    if (i > 0 && i + 1 < path.size()) {
      EXPECT_TRUE(open(path[i]) && reach(path[i]));
    }
    if (i == 0) continue;
    int dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
    bool known = false;
    for (const auto& s : steps) known |= s[0] == dx && s[1] == dy;
    EXPECT_TRUE(known) << "step " << dx << "," << dy;
  }
}

const std::vector<std::array<int, 2>> kFour = {{{-1, 0}}, {{1, 0}}, {{0, -1}}, {{0, 1}}};
const std::vector<std::array<int, 2>> kEight = {{{-1, -1}}, {{-1, 0}}, {{-1, 1}}, {{0, -1}},
                                                {{0, 1}},   {{1, -1}}, {{1, 0}},  {{1, 1}}};

// The fixed seed repeats the same boards from run to run. Of the cells, 0 to 49 percent are
// blocked, so both open boards and cut-off targets come up.
TEST(AstarRouter, FourNeighbourSearchIsShortestOnRandomGrids) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    std::array<bool, kCellCount> blocked{};
    int density = round % 50;
    for (bool& b : blocked) b = static_cast<int>(rng() % 100) < density;
    SMALL_POINT from = P(rng() % 11, rng() % 17), to = P(rng() % 11, rng() % 17);
    if (from == to) continue;
    Accept open = [&](SMALL_POINT p) { return !blocked[CellIndex(p)]; };
    Accept any = [](SMALL_POINT) { return true; };
    std::vector<SMALL_POINT> path;
    int steps = BfsSteps(from, to, kFour, open, any);
    bool found = RouterSearch(from, to, kFour, open, any, path);
    // Reachability must agree first; only then is there a path whose length can be compared.
    ASSERT_EQ(found, steps >= 0) << round;
    if (!found) continue;
    ExpectWellFormed(path, from, to, kFour, open, any);
    // Manhattan distance never overestimates a four-neighbour walk.
    EXPECT_EQ(static_cast<int>(path.size()) - 1, steps) << round;
  }
}

TEST(AstarRouter, EightNeighbourSearchReachesWhatBfsReaches) {
  std::mt19937 rng(11);
  int longer = 0, found = 0;
  for (int round = 0; round < 400; ++round) {
    std::array<bool, kCellCount> blocked{};
    // Blocks 20 to 69 percent of the cells, denser than the four-neighbour test.
    int density = 20 + round % 50;
    for (bool& b : blocked) b = static_cast<int>(rng() % 100) < density;
    SMALL_POINT from = P(rng() % 11, rng() % 17), to = P(rng() % 11, rng() % 17);
    if (from == to) continue;
    Accept open = [&](SMALL_POINT p) { return !blocked[CellIndex(p)]; };
    Accept any = [](SMALL_POINT) { return true; };
    std::vector<SMALL_POINT> path;
    int steps = BfsSteps(from, to, kEight, open, any);
    bool ok = RouterSearch(from, to, kEight, open, any, path);
    ASSERT_EQ(ok, steps >= 0) << round;
    if (!ok) continue;
    ++found;
    ExpectWellFormed(path, from, to, kEight, open, any);
    // The heuristic may overestimate diagonal walks: never shorter than BFS,
    // and never longer than the cells the search may visit.
    EXPECT_GE(static_cast<int>(path.size()) - 1, steps);
    // Longer paths are allowed here, so they are counted and reported as a test property instead
    // of failing. A diagonal step shows the cause: its Manhattan distance is 2, yet it takes one
    // step.
    longer += static_cast<int>(path.size()) - 1 > steps;
  }
  // Without this floor the test could pass while hardly ever comparing a path.
  EXPECT_GT(found, 100);
  RecordProperty("longer_than_bfs", longer);
}

// The move graph written out plainly: what FindPath must answer.
struct Reference {
  const GameLogic& logic;

  // Applies the rules in order: a single step, headquarters, railway, sea, flight. Both counts
  // stay -1 unless that search ran and got through, which tells the caller which kind of path to
  // expect.
  bool Reaches(SMALL_POINT from, SMALL_POINT to, int* railwaySteps, int* seaSteps) const {
    *railwaySteps = *seaSteps = -1;
    if (!logic.IsMovable(0, from) || !logic.IsPlacable(0, to)) return false;
    if (std::abs(from.x - to.x) + std::abs(from.y - to.y) == 1) return true;
    // Headquarters can be entered only by the single step accepted above, never by railway, sea or
    // flight.
    if (TraitsAt(to) & BOARD_HEADQUARTERS) return false;
    Accept empty = [&](SMALL_POINT p) { return logic.GetChess(p) == 0; };
    // The walk may use any line that serves both ends, and may change between such lines, as each
    // cell needs just one of the shared bits.
    uint32_t mask = RailwaysAt(from) & RailwaysAt(to);
    if (mask != 0) {
      Accept onLine = [mask](SMALL_POINT p) { return (RailwaysAt(p) & mask) != 0; };
      *railwaySteps = BfsSteps(from, to, kEight, empty, onLine);
    }
    int suit = ChessSuitOf(logic.GetChess(from));
    // Once the railway connects the two cells, the suit alone decides, and the sea and flight
    // rules are not tried. A blocked railway falls through to them.
    if (*railwaySteps >= 0) return suit >= SUIT_ARMY && suit <= SUIT_AIR;
    if (suit == SUIT_NAVY && (TraitsAt(from) & BOARD_SEA)) {
      Accept sea = [](SMALL_POINT p) { return (TraitsAt(p) & BOARD_SEA) != 0; };
      *seaSteps = BfsSteps(from, to, kFour, empty, sea);
      return *seaSteps >= 0;
    }
    // A flight needs a land cell to start from; distance and pieces in between do not matter.
    return suit == SUIT_AIR && (TraitsAt(from) & BOARD_LAND);
  }
};

TEST(FindPath, MatchesBreadthFirstSearchOnRandomBoards) {
  std::mt19937 rng(2024);
  int questions = 0, railway = 0, railwayLonger = 0, sea = 0, flights = 0;
  for (int round = 0; round < 300; ++round) {
    GameLogic logic;
    int pieces = 5 + round % 46;  // up to the full 50
    // Only accepted placements count towards the goal. PutChess may refuse a piece, so the limit
    // on tries keeps a crowded board from looping forever.
    for (int put = 0, tries = 0; put < pieces && tries < 1000; ++tries) {
      SMALL_POINT p = P(rng() % 11, rng() % 17);
      if (TraitsAt(p) == 0 || logic.GetChess(p) != 0) continue;
      CHESS chess = MakeChess(1 + rng() % 3, 1 + rng() % 7);
      put += logic.PutChess(static_cast<int>(rng() % 2), p, chess);
    }
    // FindPath is asked for side 0 below, so starts are drawn from that side's pieces.
    std::vector<SMALL_POINT> own;
    for (int i = 0; i < kCellCount; ++i)
      if (logic.GetSide(P(i % 11, i / 11)) == 0) own.push_back(P(i % 11, i / 11));
    if (own.empty()) continue;
    Reference ref{logic};
    for (int q = 0; q < 40; ++q) {
      SMALL_POINT from = own[rng() % own.size()];
      SMALL_POINT to = P(rng() % 11, rng() % 17);
      int railSteps, seaSteps;
      bool expected = ref.Reaches(from, to, &railSteps, &seaSteps);
      std::vector<SMALL_POINT> path;
      bool got = logic.FindPath(0, from, to, path);
      ++questions;
      ASSERT_EQ(got, expected) << "round " << round << " from " << int(from.x) << "," << int(from.y) << " to "
                               << int(to.x) << "," << int(to.y);
      // A refused move must leave the path empty, and has nothing more to check.
      if (!got) {
        EXPECT_TRUE(path.empty());
        continue;
      }
      Accept empty = [&](SMALL_POINT p) { return logic.GetChess(p) == 0; };
      if (railSteps >= 0) {
        uint32_t mask = RailwaysAt(from) & RailwaysAt(to);
        Accept onLine = [mask](SMALL_POINT p) { return (RailwaysAt(p) & mask) != 0; };
        if (path.size() == 2 && std::abs(from.x - to.x) + std::abs(from.y - to.y) == 1) continue;
        ++railway;
        ExpectWellFormed(path, from, to, kEight, empty, onLine);
        // Railway walks may turn diagonally, so the breadth-first count is only a lower bound; sea
        // walks use four neighbours and must match it exactly.
        EXPECT_GE(static_cast<int>(path.size()) - 1, railSteps);
        railwayLonger += static_cast<int>(path.size()) - 1 > railSteps;
      } else if (seaSteps >= 0) {
        ++sea;
        Accept isSea = [](SMALL_POINT p) { return (TraitsAt(p) & BOARD_SEA) != 0; };
        ExpectWellFormed(path, from, to, kFour, empty, isSea);
        EXPECT_EQ(static_cast<int>(path.size()) - 1, seaSteps);
      } else {
        // Neither search applied, so the path is just start and target. Those more than one step
        // apart are counted as flights.
        ASSERT_EQ(path.size(), 2u);  // a step or a flight
        flights += std::abs(from.x - to.x) + std::abs(from.y - to.y) > 1;
      }
    }
  }
  // These floors make sure that the random boards really exercised each kind of long move.
  EXPECT_GT(railway, 50);
  EXPECT_GT(sea, 50);
  EXPECT_GT(flights, 50);
  RecordProperty("questions", questions);
  RecordProperty("railway_longer_than_bfs", railwayLonger);
}

}  // namespace
}  // namespace ZedIdeDer
