// One frame of a busy scene: 2,000 nodes (sprites, labels and containers in a
// tree three levels deep), 500 of them running actions, 100 per-frame
// updates and 100 interval timers.
#include <benchmark/benchmark.h>

#include "engine/TestSupport.h"
#include "engine/engine.h"

namespace {

using namespace engine;

// Measures whole-engine costs on scenes built in code: stepping a frame, sending a tap through
// many layers and dumping a node tree. The frame and dump cases share one scene builder, which
// mixes plain nodes with small nodes that only add up the time passed to them. The engine state is
// global, so each case resets it before building and again when done.
class Ticking : public Node {
 public:
  static Ticking* make() {
    auto* t = new Ticking();
    t->autorelease();
    return t;
  }
  void update(float dt) override { total += dt; }
  void tick(float dt) { total += dt; }
  float total = 0;
};

// Each panel and its nine children count as ten nodes, so 2000 nodes come out as 200 panels.
// Actions go to the first children made until the quota is used up; with a quota of 0 no action
// runs, but the timers are still scheduled.
Scene* buildScene(int nodes, int actions) {
  test::ResetOptions options;
  options.mode = ResourceMode::Lenient;
  test::resetEngine(options);
  Scene* scene = test::runScene();
  int made = 0, running = 0, ticking = 0;
  while (made < nodes) {
    Node* panel = Node::create();
    panel->setPosition(static_cast<float>(made % 1024), static_cast<float>(made % 768));
    panel->setCascadeOpacityEnabled(true);
    scene->addChild(panel);
    ++made;
    for (int i = 0; i < 9 && made < nodes; ++i) {
      Node* child;
      if (i % 3 == 0) {
        child = LabelTTF::create("label 标签", "arial", 20);
      } else if (i % 3 == 1 && ticking < 200) {
        Ticking* t = Ticking::make();
        // Even and odd turns alternate between an update on each frame and a timer of half a
        // second, so 200 such nodes split 100 and 100.
        if (ticking % 2 == 0) {
          t->scheduleUpdate();
        } else {
          t->schedule(schedule_selector(Ticking::tick), 0.5f);
        }
        ++ticking;
        child = t;
      } else {
        child = Sprite::create("engine/test/icon.png");
      }
      child->setPosition(static_cast<float>(i * 10), static_cast<float>(i * 5));
      panel->addChild(child, i % 4);
      ++made;
      if (running < actions) {
        Action* a;
        // The running count picks the kind of action in turn, so 500 actions give 125 of each
        // kind.
        switch (running % 4) {
          case 0:
            // The second move undoes the first, so the node swings by 10 units and does not drift
            // however long the benchmark runs.
            a = RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(-10, 0))));
            break;
          case 1:
            a = RepeatForever::create(RotateBy::create(2, 360));
            break;
          case 2:
            a = RepeatForever::create(
                Sequence::create(FadeTo::create(0.75f, 50), FadeTo::create(0.75f, 255)));
            break;
          default:
            a = RepeatForever::create(EaseSineInOut::create(ScaleTo::create(1, 1.2f)));
            break;
        }
        child->runAction(a);
        ++running;
      }
    }
  }
  // One frame is stepped here so that first-frame work falls outside the timed loops.
  Director::getInstance()->stepFrame();
  return scene;
}

void BM_Frame2000Nodes500Actions(benchmark::State& state) {
  buildScene(2000, 500);
  Director* d = Director::getInstance();
  for (auto _ : state) d->stepFrame();
  state.counters["nodes"] = 2000;
  // Read before the reset below, while the scene and its actions still exist.
  state.counters["actions"] = static_cast<double>(d->getActionManager()->targetCount());
  test::resetEngine();
}
BENCHMARK(BM_Frame2000Nodes500Actions)->Unit(benchmark::kMicrosecond);

void BM_TapThrough200Delegates(benchmark::State& state) {
  test::resetEngine();
  Scene* scene = test::runScene();
  for (int i = 0; i < 200; ++i) {
    Layer* l = Layer::create();
    l->setTouchMode(TouchMode::OneByOne);
    // Priorities run from 0 to 6, so the 200 layers fall into seven groups of 28 or 29 with equal
    // priority.
    l->setTouchPriority(i % 7);
    // Without swallowing, a layer that takes the touch does not keep it from the layers after it.
    l->setSwallowsTouches(false);
    l->setTouchEnabled(true);
    scene->addChild(l);
  }
  for (auto _ : state) test::tap(Point(100, 100));
  test::resetEngine();
}
BENCHMARK(BM_TapThrough200Delegates)->Unit(benchmark::kMicrosecond);

void BM_DumpTree2000Nodes(benchmark::State& state) {
  Scene* scene = buildScene(2000, 0);
  for (auto _ : state) benchmark::DoNotOptimize(dumpNodeTree(scene));
  test::resetEngine();
}
BENCHMARK(BM_DumpTree2000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
