// Speed of the two board-game rules cores: legal-move counting from the
// Chinese chess opening, and ZedIdeDer path finding on a crowded board.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ChessMoveCount.h"
#include "GameLogic.h"

namespace {

void BM_ChessLegalMoveCount(benchmark::State& state) {
  static const uint64_t kKnown[] = {1, 44, 1920, 79666, 3290240};
  const int depth = static_cast<int>(state.range(0));
  CCHESS::ChessRules opening;
  opening.InitStone(CCHESS::OpeningBoardList(), true);
  uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = CCHESS::CountLegalMoves(opening, depth);
    benchmark::DoNotOptimize(leaves);
  }
  if (leaves != kKnown[depth]) state.SkipWithError("legal-move count differs from the known total");
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["leaves_per_s"] =
      benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ChessLegalMoveCount)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ChessCheckTest(benchmark::State& state) {
  CCHESS::ChessRules opening;
  opening.InitStone(CCHESS::OpeningBoardList(), true);
  std::vector<CCHESS::ChessRules::Move> moves;
  for (auto _ : state) {
    opening.LegalMoves(moves);
    benchmark::DoNotOptimize(moves.data());
  }
}
BENCHMARK(BM_ChessCheckTest);

using ZedIdeDer::SMALL_POINT;

// Both full sides laid out, a dozen pieces moved into the middle; every
// question is one the board view could ask on a touch.
struct CrowdedBoard {
  ZedIdeDer::GameLogic logic;
  std::vector<std::pair<SMALL_POINT, SMALL_POINT>> questions;

  CrowdedBoard() {
    std::mt19937 rng(99);
    std::string layout;
    ZedIdeDer::GameLogic::RandomLayout(layout, [&rng] { return static_cast<long>(rng() >> 1); });
    std::vector<ZedIdeDer::GameLogic::Placement> placements;
    for (int side = 0; side < 2; ++side) {
      ZedIdeDer::GameLogic::LayoutPlacements(side, layout, placements);
      for (size_t i = 0; i < placements.size(); ++i) {
        SMALL_POINT p = placements[i].point;
        if (i % 4 == 0) p.y = static_cast<uint8_t>(side == 0 ? 6 + i % 5 : 10 - i % 5);  // into the middle
        if (logic.GetChess(p) == 0) logic.PutChess(side, p, placements[i].chess);
      }
    }
    for (int y = 0; y <= 16; ++y)
      for (int x = 0; x <= 10; ++x) {
        SMALL_POINT from{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
        if (!logic.IsMovable(0, from)) continue;
        for (int k = 0; k < 8; ++k)
          questions.push_back(
              {from, SMALL_POINT{static_cast<uint8_t>(rng() % 11), static_cast<uint8_t>(rng() % 17)}});
      }
  }
};

void BM_ZedIdeDerFindPathCrowded(benchmark::State& state) {
  CrowdedBoard board;
  std::vector<SMALL_POINT> path;
  size_t found = 0;
  for (auto _ : state) {
    for (const auto& q : board.questions) found += board.logic.FindPath(0, q.first, q.second, path);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * board.questions.size()));
}
BENCHMARK(BM_ZedIdeDerFindPathCrowded);

void FindPathRepeatedly(benchmark::State& state, const ZedIdeDer::GameLogic& board, SMALL_POINT from,
                        SMALL_POINT to) {
  ZedIdeDer::GameLogic logic = board;
  std::vector<SMALL_POINT> path;
  for (auto _ : state) benchmark::DoNotOptimize(logic.FindPath(0, from, to, path));
  state.counters["cells"] = static_cast<double>(path.size());
}

// The longest railway walk: column 3 from end to end.
void BM_ZedIdeDerLongestRailway(benchmark::State& state) {
  ZedIdeDer::GameLogic logic;
  logic.PutChess(0, SMALL_POINT{3, 1}, 0x26);
  FindPathRepeatedly(state, logic, SMALL_POINT{3, 1}, SMALL_POINT{3, 15});
}
BENCHMARK(BM_ZedIdeDerLongestRailway);

// A navy sea search across the whole board, around a blocked cell.
void BM_ZedIdeDerSeaSearch(benchmark::State& state) {
  ZedIdeDer::GameLogic logic;
  logic.PutChess(0, SMALL_POINT{0, 6}, 0x44);
  logic.PutChess(1, SMALL_POINT{3, 8}, 0x21);
  FindPathRepeatedly(state, logic, SMALL_POINT{0, 6}, SMALL_POINT{4, 14});
}
BENCHMARK(BM_ZedIdeDerSeaSearch);

// A fresh model filled with both sides, as the board view does on each touch.
void BM_ZedIdeDerFillModel(benchmark::State& state) {
  CrowdedBoard board;
  for (auto _ : state) {
    ZedIdeDer::GameLogic logic;
    for (int i = 0; i < ZedIdeDer::kCellCount; ++i) {
      SMALL_POINT p{static_cast<uint8_t>(i % 11), static_cast<uint8_t>(i / 11)};
      if (board.logic.GetChess(p)) logic.PutChess(board.logic.GetSide(p), p, board.logic.GetChess(p));
    }
    benchmark::DoNotOptimize(&logic);
  }
}
BENCHMARK(BM_ZedIdeDerFillModel);

}  // namespace

BENCHMARK_MAIN();
