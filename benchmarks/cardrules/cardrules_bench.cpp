// Hint building for a full 20-card Dou Di Zhu hand against each kind of last play,
// and the TRSX group-3 classification of every three-card subset of the deck.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "LordTipHelp.h"
#include "TieRenArrange.h"
#include "TsdcTipHelp.h"

namespace {

// Times three sets of card rules on hands built in memory, where each card is one byte. The first
// group feeds a full hand and one entry of a table of last plays to the hint builder, then sorts a
// 20-card play into its type. The second asks another hint builder, which also reads a list shared
// by its whole class, to answer a three. The last classifies three-card sets and builds hints for
// six-card hands. Setup stays outside the timed loops except where a fresh object is part of the
// cost.
typedef std::vector<uint8_t> Cards;

// The value sits in the high four bits and the suit in the low four, so C(11, 2) is 11 * 16 + 2 =
// 0xB2. The jokers do not go through here; they are written as 0xE0 and 0xE1.
uint8_t C(int value, int suit) { return static_cast<uint8_t>(value << 4 | suit); }

// The landlord's 20 cards: three fours, runs, pairs and both jokers, so that every
// builder has work to do.
Cards LandlordHand() {
  return Cards{C(1, 0), C(1, 1), C(1, 2), C(2, 0), C(2, 1), C(2, 2), C(3, 0), C(3, 1),  C(3, 2), C(3, 3),
               C(4, 0), C(5, 0), C(5, 1), C(6, 0), C(7, 0), C(7, 1), C(9, 0), C(11, 0), 0xE0,    0xE1};
}

struct LastPlay {
  const char* name;
  Cards cards;
};

const std::vector<LastPlay>& LastPlays() {
  static const std::vector<LastPlay> plays = {
      {"none", {}},
      {"single", {C(1, 3)}},
      {"pair", {C(1, 3), C(1, 1)}},
      {"three", {C(1, 3), C(1, 1), C(1, 0)}},
      {"three_one", {C(1, 3), C(1, 1), C(1, 0), C(2, 3)}},
      {"three_pair", {C(1, 3), C(1, 1), C(1, 0), C(2, 3), C(2, 2)}},
      {"straight", {C(1, 3), C(2, 3), C(3, 3), C(4, 3), C(5, 3)}},
      {"double_straight", {C(1, 3), C(1, 2), C(2, 3), C(2, 2), C(3, 3), C(3, 2)}},
      {"plane", {C(1, 3), C(1, 2), C(1, 1), C(2, 3), C(2, 2), C(2, 1)}},
      {"plane_wing", {C(1, 3), C(1, 2), C(1, 1), C(2, 3), C(2, 2), C(2, 1), C(8, 1), C(9, 1)}},
      {"four_two", {C(1, 3), C(1, 2), C(1, 1), C(1, 0), C(8, 1), C(9, 1)}},
      {"bomb", {C(1, 3), C(1, 2), C(1, 1), C(1, 0)}},
      {"rocket", {0xE0, 0xE1}},
  };
  return plays;
}

void BM_LordCalcTip(benchmark::State& state) {
  const LastPlay& last = LastPlays()[static_cast<size_t>(state.range(0))];
  state.SetLabel(last.name);
  const Cards hand = LandlordHand();
  CTipHelp help;
  // The last play is set once, so the loop times hint building alone and each pass answers the
  // same question.
  help.SetPushCard(last.cards);
  for (auto _ : state) {
    help.CalcTip(hand);
    benchmark::DoNotOptimize(help.GetTipCards().data());
  }
  state.counters["hints"] = static_cast<double>(help.GetTipCards().size());
}
// DenseRange includes both ends, so 0 to 12 covers the 13 entries of LastPlays. The argument is
// used as an index without a bounds check, so change this range together with the table.
BENCHMARK(BM_LordCalcTip)->DenseRange(0, 12);

void BM_LordGetCardType20(benchmark::State& state) {
  // Five threes in a row, values 1 to 5, make 15 cards, and five single cards bring the play to
  // 20.
  const Cards plane{C(1, 0), C(1, 1), C(1, 2), C(2, 0), C(2, 1), C(2, 2), C(3, 0), C(3, 1), C(3, 2),  C(4, 0),
                    C(4, 1), C(4, 2), C(5, 0), C(5, 1), C(5, 2), C(7, 0), C(8, 0), C(9, 0), C(10, 0), 0xE0};
  for (auto _ : state) {
    uint8_t key = 0;
    benchmark::DoNotOptimize(CTipHelp::GetCardType(plane, key));
  }
}
BENCHMARK(BM_LordGetCardType20);

void BM_TsdcCalcTipAfterAThree(benchmark::State& state) {
  // This list is a static member, so it is set through the class and keeps its value after the
  // benchmark returns.
  TSDC::CTipHelp::m_chuCards = {C(12, 0), C(12, 2)};
  const Cards hand{C(1, 0), C(1, 1), C(1, 2), C(2, 0),  C(3, 0),  C(4, 0), C(5, 0),
                   C(5, 1), C(5, 2), C(5, 3), C(12, 0), C(12, 2), C(13, 1)};
  TSDC::CTipHelp help;
  help.SetPushCard({C(1, 3), C(1, 1), C(1, 0)});
  for (auto _ : state) {
    help.CalcTip(hand);
    benchmark::DoNotOptimize(help.GetTipCards().data());
  }
}
BENCHMARK(BM_TsdcCalcTipAfterAThree);

void BM_TrsxClassifyEveryThreeCardSubset(benchmark::State& state) {
  Cards deck;
  for (int v = 1; v <= 13; ++v)
    for (int s = 0; s < 4; ++s) deck.push_back(C(v, s));
  for (auto _ : state) {
    int total = 0;
    Cards three(3);
    for (size_t i = 0; i < deck.size(); ++i)
      for (size_t j = i + 1; j < deck.size(); ++j)
        for (size_t k = j + 1; k < deck.size(); ++k) {
          three[0] = deck[i];
          three[1] = deck[j];
          three[2] = deck[k];
          total += TRSX::CTieRenArrange::ClassifyThree(three);
        }
    benchmark::DoNotOptimize(total);
  }
  // The ordered indices i < j < k visit each subset once: 52 * 51 * 50 / 6 = 22100. A change to
  // the deck must change this number too.
  state.SetItemsProcessed(state.iterations() * 22100);
}
BENCHMARK(BM_TrsxClassifyEveryThreeCardSubset)->Unit(benchmark::kMillisecond);

void BM_TrsxHint(benchmark::State& state) {
  // The fixed seed gives the same 256 hands on each run with the same standard library, which
  // keeps timings comparable.
  std::mt19937 rng(5004);
  Cards deck;
  for (int v = 1; v <= 13; ++v)
    for (int s = 0; s < 4; ++s) deck.push_back(C(v, s));
  std::vector<Cards> hands;
  for (int i = 0; i < 256; ++i) {
    std::shuffle(deck.begin(), deck.end(), rng);
    hands.emplace_back(deck.begin(), deck.begin() + 6);
  }
  size_t next = 0;
  for (auto _ : state) {
    // A new board each pass keeps one hand's state out of the next, so its construction is part of
    // the measured time.
    TRSX::CTieRenArrange board;
    board.StartMakeNiu(hands[next++ % hands.size()]);
    benchmark::DoNotOptimize(board.OnTipNiuClick());
  }
}
BENCHMARK(BM_TrsxHint);

}  // namespace

BENCHMARK_MAIN();
