// Costs of the extension classes on a frame: a long table view scrolled row
// by row, and many armatures and particle systems stepping together.
#include <benchmark/benchmark.h>

#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine/extensions.h"

namespace {

// Times two heavy scenes of the extension classes: a long table scrolled in small steps, and many
// looping armatures beside particle systems. The table asks this data source for its row count,
// row size and cells; a cell is taken from the table's reuse queue first and built, with its one
// child, only when the queue gives null. The row index is ignored, so the figures cover the
// table's own work and not the filling of rows.
struct Rows : engine::TableViewDataSource {
  unsigned int count = 10000;
  engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(720, 52); }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int) override {
    engine::TableViewCell* c = table->dequeueCell();
    if (c == nullptr) {
      c = engine::TableViewCell::create();
      c->addChild(engine::Node::create());
    }
    return c;
  }
  unsigned int numberOfCellsInTableView(engine::TableView*) override { return count; }
};

// One scroll step of 13 units through a 10,000-row list shown 8 rows at a time.
void BM_TableViewScrollStep(benchmark::State& state) {
  engine::test::resetEngine();
  engine::Scene* scene = engine::test::runScene();
  Rows rows;
  // The view is 416 high and a row is 52, which gives the 8 visible rows.
  engine::TableView* t = engine::TableView::create(&rows, engine::Size(720, 416));
  t->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  scene->addChild(t);
  t->reloadData();
  const float bottom = t->minContainerOffset().y;
  float y = bottom;
  for (auto _ : state) {
    // Four steps of 13 cross one 52-unit row, so about one pass in four brings in a new row. Past
    // offset 0 the list jumps back to its starting end.
    y += 13;
    if (y > 0) y = bottom;
    t->setContentOffset(engine::Point(0, y));
  }
  benchmark::DoNotOptimize(t->usedCellCount());
}
BENCHMARK(BM_TableViewScrollStep);

// One frame of 200 looping armatures and 20 particle systems of 150 particles.
void BM_EffectsFrame(benchmark::State& state) {
  engine::test::resetEngine();
  engine::Scene* scene = engine::test::runScene();
  engine::ArmatureData d;
  d.name = "effect";
  engine::MovementData m;
  m.name = "loop";
  m.duration = 24;
  m.loop = true;
  d.movements = {m};
  // The armature data is made in memory and registered under a file name, then loaded by that same
  // name. Both steps come before the armatures are created, because they look up "effect" by name.
  engine::ArmatureDataManager::getInstance()->registerArmatureFile("bench/effect.csb", {d});
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("bench/effect.csb");
  int loops = 0;
  for (int i = 0; i < 200; ++i) {
    engine::Armature* a = engine::Armature::create("effect");
    a->getAnimation()->setMovementEventCallFunc(
        [&loops](engine::Armature*, engine::MovementEventType, const std::string&) { ++loops; });
    a->getAnimation()->play("loop");
    scene->addChild(a);
  }
  for (int i = 0; i < 20; ++i) {
    engine::ParticleSystemQuad* p = engine::ParticleSystemQuad::createWithTotalParticles(150);
    p->setLife(0.6f);
    p->setLifeVar(0.3f);
    // At 250 particles a second with a mean life of 0.6 seconds, about 250 * 0.6 = 150 are alive
    // at once, which matches the size each system is created with.
    p->setEmissionRate(250);
    scene->addChild(p);
  }
  engine::Director* director = engine::Director::getInstance();
  for (auto _ : state) director->stepFrame();
  benchmark::DoNotOptimize(loops);
  // Drops the registered data, so a repeated call of this function starts from an empty manager.
  engine::ArmatureDataManager::destroyInstance();
}
BENCHMARK(BM_EffectsFrame);

}  // namespace

BENCHMARK_MAIN();
