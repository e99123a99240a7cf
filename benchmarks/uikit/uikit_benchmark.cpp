// Cost of the decisions the UI kit makes on every touch: the registries' fold
// over the registered panels (the 50 ms cache expired each time), for panels
// side by side and nested, and a whole tap through a message box.
#include <benchmark/benchmark.h>

#include "UI/TipDialog.h"
#include "UI/util/KeyBackLayer.h"
#include "UI/util/OrderedTouchNode.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "util/Time.h"

namespace {

using Panel = OrderedTouchNodeT<KeyBackLayerT<engine::Layer>>;

// Measures how the UI kit finds its topmost panel and how it handles a tap with a message box
// open. Panels made here are laid out either flat or in a deep chain, and the two layouts query
// different registries. Each case resets the engine, puts a hand-driven clock in place and then
// builds its scene, so that cached answers expire by command and not by real time.
Panel* newPanel() {
  Panel* p = new Panel;
  p->init();
  p->autorelease();
  return p;
}

void BM_TopItemSideBySide(benchmark::State& state) {
  engine::test::ResetOptions options;
  options.mode = engine::ResourceMode::Lenient;
  engine::test::resetEngine(options);
  Kestov::ManualClock clock;
  engine::Scene* scene = engine::test::runScene();
  // The z-orders repeat as 0, 1, 2, so many panels tie and the search must also settle equal
  // orders.
  for (int i = 0; i < state.range(0); ++i) scene->addChild(newPanel(), i % 3);
  for (auto _ : state) {
    // The step equals the cache lifetime; a shorter one would let some calls return the stored
    // answer and hide the cost of the search.
    clock.Advance(50);
    benchmark::DoNotOptimize(OrderedTouchNodeT_getTopItem());
  }
  engine::test::resetEngine(options);
}
BENCHMARK(BM_TopItemSideBySide)->Arg(10)->Arg(50);

void BM_TopItemNested(benchmark::State& state) {
  engine::test::ResetOptions options;
  options.mode = engine::ResourceMode::Lenient;
  engine::test::resetEngine(options);
  Kestov::ManualClock clock;
  engine::Node* parent = engine::test::runScene();
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* holder = engine::Node::create();
    parent->addChild(holder);
    holder->addChild(newPanel());
    // Each holder goes inside the one before, so depth grows with the count: the first panel is 2
    // levels below the scene, and the fiftieth is 51.
    parent = holder;
  }
  for (auto _ : state) {
    clock.Advance(50);
    benchmark::DoNotOptimize(KeyBackLayerT_getTopItem());
  }
  engine::test::resetEngine(options);
}
BENCHMARK(BM_TopItemNested)->Arg(10)->Arg(50);

void BM_TapThroughMessageBox(benchmark::State& state) {
  engine::test::ResetOptions options;
  options.mode = engine::ResourceMode::Lenient;
  engine::test::resetEngine(options);
  Kestov::ManualClock clock;
  engine::Scene* scene = engine::test::runScene();
  for (int i = 0; i < 10; ++i) scene->addChild(newPanel());
  // The box is opened once, after the ten panels are in the scene, so the loop times taps and not
  // its creation.
  CTipDialog::popup(scene, "benchmark", 0x0B, nullptr, 1000, -1000, 400);
  for (auto _ : state) {
    clock.Advance(50);
    engine::test::tap(engine::Point(512, 100));
  }
  engine::test::resetEngine(options);
}
BENCHMARK(BM_TapThroughMessageBox);

}  // namespace

BENCHMARK_MAIN();
