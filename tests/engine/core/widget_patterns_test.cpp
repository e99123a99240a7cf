// The ways the client's widgets and screens drive the engine: compositions of
// actions, timers, touches and scene changes as the screens build them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine_testing/EngineTest.h"
#include "sprite_on_stage.h"
#include "engine/TestSupport.h"

namespace engine {
namespace {

class PatternTest : public test::SpriteOnStageTest {};

// --- Reverses ---

// Each row: an action and its reverse run back to back leave the node where
// it started.
struct ReverseCase {
  const char* name;
  std::function<FiniteTimeAction*()> make;
};

void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class ReverseTable : public PatternTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseTable, ThereAndBackEndsAtTheStart) {
  const ReverseCase& c = GetParam();
  node_->setScale(1.5f);
  node_->setRotation(10);
  node_->setColor(Color3B(100, 100, 100));
  FiniteTimeAction* there = c.make();
  FiniteTimeAction* back = there->reverse();
  ASSERT_NE(back, nullptr) << c.name;
  node_->runAction(Sequence::create(there, back));
  advance(there->getDuration() * 2 + 0.1);
  EXPECT_NEAR(node_->getPositionX(), 100, 1e-3) << c.name;
  EXPECT_NEAR(node_->getPositionY(), 100, 1e-3) << c.name;
  EXPECT_NEAR(node_->getScaleX(), 1.5f, 1e-4) << c.name;
  EXPECT_NEAR(node_->getScaleY(), 1.5f, 1e-4) << c.name;
  EXPECT_NEAR(node_->getRotation(), 10, 1e-3) << c.name;
  EXPECT_EQ(node_->getColor(), Color3B(100, 100, 100)) << c.name;
  EXPECT_EQ(node_->numberOfRunningActions(), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReverseTable,
    ::testing::Values(
        ReverseCase{"MoveBy", [] { return MoveBy::create(0.5f, Point(30, -20)); }},
        ReverseCase{"JumpBy", [] { return JumpBy::create(0.5f, Point(30, 0), 20, 2); }},
        ReverseCase{"BezierBy",
                    [] {
                      BezierConfig b{{60, 10}, {10, 80}, {50, 80}};
                      return BezierBy::create(0.5f, b);
                    }},
        ReverseCase{"ScaleBy", [] { return ScaleBy::create(0.7f, 1.1f); }},
        ReverseCase{"ScaleBy x and y", [] { return ScaleBy::create(0.5f, 2, 0.5f); }},
        ReverseCase{"RotateBy", [] { return RotateBy::create(0.5f, 135); }},
        ReverseCase{"TintBy", [] { return TintBy::create(0.5f, 50, -60, 20); }},
        ReverseCase{
            "Spawn",
            [] { return Spawn::create(MoveBy::create(0.5f, Point(10, 10)), ScaleBy::create(0.3f, 2)); }},
        ReverseCase{"Repeat", [] { return Repeat::create(MoveBy::create(0.2f, Point(5, 0)), 3); }},
        ReverseCase{"eased MoveBy",
                    [] { return EaseExponentialOut::create(MoveBy::create(0.5f, Point(40, 0))); }},
        ReverseCase{"eased with a rate",
                    [] { return EaseIn::create(MoveBy::create(0.5f, Point(40, 0)), 2); }},
        ReverseCase{"back-eased", [] { return EaseBackOut::create(MoveBy::create(0.5f, Point(40, 0))); }},
        ReverseCase{"elastic", [] { return EaseElasticOut::create(RotateBy::create(0.5f, 90)); }},
        ReverseCase{"bounce", [] { return EaseBounceInOut::create(MoveBy::create(0.5f, Point(0, 9))); }},
        ReverseCase{"sine", [] { return EaseSineInOut::create(MoveBy::create(0.5f, Point(0, 9))); }},
        ReverseCase{"Sequence with a delay", [] {
                      return Sequence::create(MoveBy::create(0.2f, Point(10, 0)), DelayTime::create(0.1f),
                                              RotateBy::create(0.2f, 30));
                    }}));

TEST_F(PatternTest, FadeInAndFadeOutReverseEachOther) {
  node_->runAction(Sequence::create(FadeOut::create(0.5f), FadeOut::create(0.5f)->reverse()));
  advance(0.5);
  EXPECT_EQ(node_->getOpacity(), 0);
  advance(0.5);
  EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(PatternTest, ShowHideAndFlipReverse) {
  node_->runAction(Hide::create()->reverse());  // Show
  node_->setVisible(false);
  stepFrame();
  EXPECT_TRUE(node_->isVisible());
  node_->runAction(FlipX::create(true)->reverse());
  node_->setFlipX(true);
  stepFrame();
  EXPECT_FALSE(node_->isFlipX());
}

// "Grows by 1.1 in 0.7 s and back, for ever": the scale comes back exactly
// every cycle, with no drift.
TEST_F(PatternTest, PulseForeverDoesNotDrift) {
  ScaleBy* grow = ScaleBy::create(0.7f, 1.1f);
  node_->runAction(RepeatForever::create(Sequence::create(grow, grow->reverse())));
  advance(0.7);
  EXPECT_NEAR(node_->getScale(), 1.1f, 1e-4);
  advance(0.7);
  EXPECT_NEAR(node_->getScale(), 1.0f, 1e-4);
  advance(1.4 * 50);
  EXPECT_NEAR(node_->getScale(), 1.0f, 1e-3);
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

// --- Zero durations ---

TEST_F(PatternTest, ZeroDurationIntervalActionsLandInOneFrame) {
  Node* n = Node::create();
  scene_->addChild(n);
  n->runAction(Spawn::create({MoveTo::create(0, Point(5, 6)), ScaleTo::create(0, 3), RotateTo::create(0, 45),
                              FadeTo::create(0, 20), TintTo::create(0, 1, 2, 3), Blink::create(0, 4)}));
  stepFrame();
  EXPECT_EQ(n->getPosition(), Point(5, 6));
  EXPECT_EQ(n->getScale(), 3);
  EXPECT_EQ(n->getRotation(), 45);
  EXPECT_EQ(n->getOpacity(), 20);
  EXPECT_EQ(n->getColor(), Color3B(1, 2, 3));
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  n->runAction(Sequence::create(JumpBy::create(0, Point(1, 1), 50, 3),
                                BezierBy::create(0, BezierConfig{{2, 2}, {9, 9}, {9, 9}})));
  stepFrame();
  EXPECT_EQ(n->getPosition(), Point(8, 9));
}

// A toast of release mode 1: wait, fade out over 0 s, remove itself.
TEST_F(PatternTest, ZeroFadeThenRemovalAfterTheDelay) {
  RefPtr<Sprite> toast = Sprite::create();
  toast->setCascadeOpacityEnabled(true);
  LabelTTF* text = LabelTTF::create("hi", "arial", 20);
  toast->addChild(text);
  scene_->addChild(toast.get());
  toast->runAction(Sequence::create(DelayTime::create(2), FadeOut::create(0),
                                    CallFuncN::create([](Node* n) { n->removeFromParent(); })));
  advance(2 - 1.0 / 30);
  EXPECT_EQ(text->getDisplayedOpacity(), 255);
  EXPECT_EQ(toast->getParent(), scene_);
  advance(1.0 / 30);
  EXPECT_EQ(toast->getParent(), nullptr);
}

// The lobby's shine: move over 1 s, jump back at once, wait 3 s; for ever.
TEST_F(PatternTest, RepeatedSweepWithAnInstantJumpBackStaysInPlace) {
  Node* stencil = Node::create();
  stencil->setPosition(-150, 0);
  scene_->addChild(stencil);
  stencil->runAction(RepeatForever::create(Sequence::create(
      MoveBy::create(1, Point(300, 0)), MoveBy::create(0, Point(-300, 0)), DelayTime::create(3))));
  advance(0.5);
  EXPECT_NEAR(stencil->getPositionX(), 0, 1e-3);
  advance(0.5);
  EXPECT_NEAR(stencil->getPositionX(), -150, 1e-3);  // jumped back in the same frame
  advance(3.5);
  EXPECT_NEAR(stencil->getPositionX(), 0, 1e-3);
  advance(4 * 25);
  EXPECT_NEAR(stencil->getPositionX(), 0, 1e-2);
}

TEST_F(PatternTest, RepeatOfAnInstantActionRunsEveryRound) {
  int calls = 0;
  node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
  stepFrame();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(PatternTest, RepeatForeverOfACallAndADelayFiresOncePerRound) {
  int calls = 0;
  node_->runAction(
      RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.5f))));
  advance(0.5);
  EXPECT_EQ(calls, 1);
  advance(0.5);
  EXPECT_EQ(calls, 2);
  advance(5);
  EXPECT_EQ(calls, 12);
}

// --- Compositions the screens build ---

// The treasure chest: three wiggles, a pause, for ever; at rest between.
TEST_F(PatternTest, WiggleThreeTimesThenPauseForever) {
  node_->setRotation(0);
  auto wiggle = [] {
    return Sequence::create(RotateTo::create(0.05f, 20), RotateTo::create(0.1f, -20),
                            RotateTo::create(0.05f, 0));
  };
  node_->runAction(
      RepeatForever::create(Sequence::create(Repeat::create(wiggle(), 3), DelayTime::create(2))));
  advance(0.1);
  EXPECT_NEAR(node_->getRotation(), 0, 1e-3);  // half way back from 20 to -20
  advance(0.5);
  EXPECT_NEAR(node_->getRotation(), 0, 1e-3);
  advance(2);
  EXPECT_NEAR(node_->getRotation(), 0, 1e-3);  // the pause is over
  stepFrame();
  EXPECT_NEAR(node_->getRotation(), 20 * (1.0f / 30) / 0.05f, 1e-2);  // the next round starts
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

// A rotation under a speed action that ends in a call: the call comes once,
// when the sped-up rotation is over.
TEST_F(PatternTest, SpedUpSequenceEndsWithItsCallOnce) {
  int calls = 0;
  node_->setRotation(0);
  node_->runAction(
      Speed::create(Sequence::create(RotateBy::create(3, 210), CallFunc::create([&] { ++calls; })), 7));
  advance(12.0 / 30);  // 2.8 s of the rotation
  EXPECT_EQ(calls, 0);
  stepFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(node_->getRotation(), 210, 1e-3);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// A highlight: opaque at once, an eased fade to 50, transparent, all at
// double speed.
TEST_F(PatternTest, EasedFadeInsideASpeedEndsTransparent) {
  node_->setOpacity(0);
  node_->runAction(
      Speed::create(Sequence::create(FadeTo::create(0, 255), EaseOut::create(FadeTo::create(1, 50), 2),
                                     FadeTo::create(0, 0)),
                    2));
  stepFrame();
  EXPECT_GT(node_->getOpacity(), 200);
  advance(0.5 - 1.0 / 30);
  EXPECT_EQ(node_->getOpacity(), 0);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// Eases over spawns and sequences reach their ends exactly.
TEST_F(PatternTest, EasedCompositesEndExactly) {
  node_->setScale(2);
  node_->runAction(
      EaseIn::create(Spawn::create(ScaleTo::create(0.5f, 1), MoveTo::create(0.5f, Point(320, 170))), 4));
  Node* other = Node::create();
  scene_->addChild(other);
  other->setScale(0);
  other->runAction(
      Sequence::create(EaseBackOut::create(ScaleTo::create(0.7f, 2)), DelayTime::create(1.3f),
                       Spawn::create(ScaleTo::create(0.5f, 0.5f), MoveTo::create(0.5f, Point(50, 718)))));
  advance(0.5);
  EXPECT_EQ(node_->getScale(), 1);
  EXPECT_EQ(node_->getPosition(), Point(320, 170));
  advance(0.2);
  EXPECT_EQ(other->getScale(), 2);
  advance(1.8);
  EXPECT_EQ(other->getScale(), 0.5f);
  EXPECT_EQ(other->getPosition(), Point(50, 718));
}

// Every ease kind, as an action: starts at the start, ends on the end.
TEST_F(PatternTest, EveryEaseKindEndsOnTheTarget) {
  using Make = std::function<ActionInterval*(ActionInterval*)>;
  std::vector<std::pair<const char*, Make>> kinds = {
      {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 3); }},
      {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); }},
      {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }},
      {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
      {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
      {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
      {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
      {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
      {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
      {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
      {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
      {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
      {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
      {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); }},
      {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
      {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
      {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
      {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
  };
  for (auto& k : kinds) {
    Node* n = Node::create();
    scene_->addChild(n);
    n->runAction(k.second(MoveTo::create(0.8f, Point(200, 0))));
    stepFrame();
    float early = n->getPositionX();
    advance(0.8 - 1.0 / 30);
    EXPECT_EQ(n->getPositionX(), 200) << k.first;
    EXPECT_LT(std::fabs(early), 100) << k.first;
    EXPECT_EQ(n->numberOfRunningActions(), 0u) << k.first;
  }
}

// A tint eased past its end does not wrap around the colour range.
TEST_F(PatternTest, OvershootingTintStaysInRange) {
  node_->setColor(Color3B(10, 250, 128));
  node_->runAction(EaseBackOut::create(TintTo::create(1, 250, 10, 128)));
  advance(0.6);  // back-out is above 1 here
  Color3B c = node_->getColor();
  EXPECT_GE(c.r, 200);
  EXPECT_LE(c.g, 60);
  advance(0.4);
  EXPECT_EQ(node_->getColor(), Color3B(250, 10, 128));
}

class CallSink : public Node {
 public:
  void got() { ++calls; }
  void gotN(Node* n) { node = n; }
  void gotND(Node* n, void* data) {
    node = n;
    value = *static_cast<int*>(data);
  }
  int calls = 0;
  Node* node = nullptr;
  int value = 0;
};

// Selector calls run straight by the action manager (not inside a sequence).
TEST_F(PatternTest, SelectorCallsRunOnTheirOwn) {
  RefPtr<CallSink> sink = new CallSink();
  sink->release();
  int payload = 42;
  node_->runAction(CallFunc::create(sink.get(), callfunc_selector(CallSink::got)));
  stepFrame();
  EXPECT_EQ(sink->calls, 1);
  node_->runAction(CallFuncN::create(sink.get(), callfuncN_selector(CallSink::gotN)));
  stepFrame();
  EXPECT_EQ(sink->node, node_);
  sink->node = nullptr;
  node_->runAction(CallFuncND::create(sink.get(), callfuncND_selector(CallSink::gotND), &payload));
  stepFrame();
  EXPECT_EQ(sink->node, node_);
  EXPECT_EQ(sink->value, 42);
  node_->runAction(
      Sequence::create(DelayTime::create(0), CallFunc::create(sink.get(), callfunc_selector(CallSink::got))));
  stepFrame();
  EXPECT_EQ(sink->calls, 2);
}

TEST_F(PatternTest, RemoveSelfAndToggleVisibility) {
  Node* n = Node::create();
  scene_->addChild(n);
  n->runAction(Sequence::create(ToggleVisibility::create(), DelayTime::create(0.1f), RemoveSelf::create()));
  stepFrame();
  EXPECT_FALSE(n->isVisible());
  advance(0.1);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(PatternTest, BlinkTwiceInItsTime) {
  node_->setVisible(false);  // a hidden light that blinks now and then
  node_->runAction(Blink::create(0.8f, 2));
  std::vector<bool> seen;
  for (int i = 0; i < 24; ++i) {
    stepFrame();
    seen.push_back(node_->isVisible());
  }
  int flips = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) flips += seen[i] != seen[i - 1];
  EXPECT_EQ(flips, 4);  // on, off, on, off
  EXPECT_FALSE(node_->isVisible());
}

// --- Timers as the screens use them ---

class Clock : public Node {
 public:
  static Clock* make() {
    auto* c = new Clock();
    c->autorelease();
    return c;
  }
  void tick(float dt) {
    elapsed += dt;
    ++ticks;
  }
  void timeout(float) { ++timeouts; }
  float elapsed = 0;
  int ticks = 0;
  int timeouts = 0;
};

// "Every 1 s, first after 1 s", summing the dt it is given: 59 s of play
// show 59 whole seconds, not 58.
TEST_F(PatternTest, SecondTimerSumsToWholeSeconds) {
  for (double interval : {1.0 / 30, 1.0 / 60, 1.0 / 45}) {
    director()->setAnimationInterval(interval);
    Clock* c = Clock::make();
    scene_->addChild(c);
    c->schedule(schedule_selector(Clock::tick), 1.0f);
    advance(59);
    EXPECT_EQ(c->ticks, 59) << interval;
    EXPECT_EQ(static_cast<int>(c->elapsed), 59) << interval;
    advance(1);
    EXPECT_EQ(static_cast<int>(c->elapsed), 60) << interval;
    c->removeFromParent();
  }
}

// A pending time-out cancelled by the answer never fires.
TEST_F(PatternTest, CancelledTimeoutNeverFires) {
  Clock* c = Clock::make();
  scene_->addChild(c);
  c->scheduleOnce(schedule_selector(Clock::timeout), 0.5f);
  advance(0.3);
  c->unschedule(schedule_selector(Clock::timeout));
  advance(1);
  EXPECT_EQ(c->timeouts, 0);
  c->scheduleOnce(schedule_selector(Clock::timeout), 0.5f);
  advance(0.5);
  EXPECT_EQ(c->timeouts, 1);
}

// A per-frame tick that removes its own node (and the node's children) and
// changes the scene, as the lobby does when it starts a game.
TEST_F(PatternTest, TickThatEmptiesItsLayerAndReplacesTheScene) {
  class Lobby : public Layer {
   public:
    void update(float) override {
      ++ticks;
      if (ticks == 2) {
        removeAllChildrenWithCleanup(true);
        next = Scene::create();
        Director::getInstance()->replaceScene(next);
      }
    }
    int ticks = 0;
    Scene* next = nullptr;
  };
  auto* lobby = new Lobby();
  lobby->init();
  lobby->autorelease();
  RefPtr<Lobby> keep(lobby);
  Node* child = Node::create();
  child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  lobby->addChild(child);
  scene_->addChild(lobby);
  lobby->scheduleUpdate();
  stepFrame();
  stepFrame();
  EXPECT_EQ(lobby->getChildrenCount(), 0u);
  EXPECT_EQ(director()->getRunningScene(), lobby->next);
  EXPECT_FALSE(lobby->isRunning());
  advance(1);
  EXPECT_EQ(lobby->ticks, 2);  // the old scene's cleanup stopped the tick
}

// A layer that empties itself while it leaves the stage, before the base
// behaviour: every child leaves once and unregisters its touches.
TEST_F(PatternTest, LayerEmptyingItselfOnExit) {
  class Host : public Layer {
   public:
    void onExit() override {
      removeAllChildrenWithCleanup(true);
      Layer::onExit();
    }
  };
  class Pad : public Layer {
   public:
    void onExit() override {
      ++exits;
      Layer::onExit();
    }
    int exits = 0;
  };
  auto* host = new Host();
  host->init();
  host->autorelease();
  auto* pad = new Pad();
  pad->init();
  pad->autorelease();
  RefPtr<Pad> keepPad(pad);
  pad->setTouchEnabled(true);
  pad->setTouchMode(TouchMode::OneByOne);
  host->addChild(pad);
  scene_->addChild(host);
  EXPECT_TRUE(director()->getTouchDispatcher()->isRegistered(pad));
  test::runScene();
  EXPECT_EQ(pad->exits, 1);
  EXPECT_FALSE(director()->getTouchDispatcher()->isRegistered(pad));
  EXPECT_EQ(pad->getParent(), nullptr);
}

// --- Touches ---

class Pad : public Layer {
 public:
  static Pad* make(int priority, std::vector<std::string>* log, const char* name) {
    auto* p = new Pad();
    p->init();
    p->autorelease();
    p->log_ = log;
    p->name_ = name;
    p->setTouchMode(TouchMode::OneByOne);
    p->setTouchPriority(priority);
    p->setTouchEnabled(true);
    return p;
  }
  bool onTouchBegan(Touch* t, Event* e) override {
    log_->push_back(name_ + ":began");
    if (onBegan) return onBegan(t, e);
    return true;
  }
  void onTouchEnded(Touch*, Event*) override {
    log_->push_back(name_ + ":ended");
    if (onEnded) onEnded();
  }
  std::function<bool(Touch*, Event*)> onBegan;
  std::function<void()> onEnded;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// A button that changes its priority inside its own handler (remove and
// add again) stays registered once, at the new priority.
TEST_F(PatternTest, PriorityChangeByRemoveAndAddInsideAHandler) {
  std::vector<std::string> log;
  Pad* a = Pad::make(0, &log, "a");
  Pad* b = Pad::make(-5, &log, "b");
  scene_->addChild(a);
  scene_->addChild(b);
  TouchDispatcher* d = director()->getTouchDispatcher();
  a->onEnded = [&] {
    d->removeDelegate(a);
    d->addTargetedDelegate(a, -10, true);
  };
  b->onBegan = [](Touch*, Event*) { return false; };
  test::tap(Point(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began", "a:ended"}));
  EXPECT_EQ(d->getPriority(a), -10);
  EXPECT_EQ(d->delegateCount(), 2u);
  log.clear();
  a->onEnded = nullptr;
  test::tap(Point(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:ended"}));
  a->removeFromParent();
  EXPECT_FALSE(d->isRegistered(a));
}

// A panel that closes on a tap outside it refuses the tap, removes itself and
// so frees itself; the button below still gets the same tap.
TEST_F(PatternTest, PanelFreedOnBeganLetsTheTapThroughToTheButtonBelow) {
  std::vector<std::string> log;
  Pad* button = Pad::make(0, &log, "button");
  Pad* panel = Pad::make(-1, &log, "panel");
  scene_->addChild(button);
  scene_->addChild(panel);
  long before = Ref::liveCount();
  panel->onBegan = [panel](Touch*, Event*) {
    panel->removeFromParent();
    return false;
  };
  test::tap(Point(5, 5));
  PoolManager::getInstance()->drain();
  EXPECT_EQ(log, (std::vector<std::string>{"panel:began", "button:began", "button:ended"}));
  EXPECT_LT(Ref::liveCount(), before);  // the panel is gone
}

// A claimed touch whose claimer is removed before the end: nobody gets the
// end, and the next touch starts clean.
TEST_F(PatternTest, ClaimerRemovedMidTouchGetsNoEnd) {
  std::vector<std::string> log;
  Pad* a = Pad::make(0, &log, "a");
  scene_->addChild(a);
  test::touchBegin(Point(1, 1));
  a->removeFromParent();
  test::touchEnd(Point(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"a:began"}));
}

// Screen coordinates of a touch follow the frame, with y from the top: a
// finger moving up on the window moves down on the screen.
TEST_F(PatternTest, ScreenDistanceOfADragUnderScaling) {
  director()->setFrameSize(2048, 1536);
  Touch t;
  t.setTouchInfo(0, Point(100, 100));
  t.moveTo(Point(100, 131));
  EXPECT_NEAR(t.getStartLocationInView().y - t.getLocationInView().y, 62, 1e-3);
}

// --- Colour through several cascading levels ---

TEST_F(PatternTest, FadeReachesGrandchildrenThroughCascadingLevels) {
  Sprite* centre = Sprite::create();
  centre->setCascadeOpacityEnabled(true);
  Node* button = Node::create();
  button->setCascadeOpacityEnabled(true);
  Sprite* face = Sprite::create("engine/test/icon.png");
  face->setCascadeOpacityEnabled(true);
  Sprite* badge = Sprite::create("engine/test/icon.png");
  face->addChild(badge);
  button->addChild(face);
  centre->addChild(button);
  scene_->addChild(centre);
  centre->runAction(FadeTo::create(0.3f, 51));
  advance(0.3);
  EXPECT_EQ(badge->getDisplayedOpacity(), 51);
  EXPECT_EQ(badge->getOpacity(), 255);
  // Rebuilt content added while faded takes the faded look at once.
  Sprite* late = Sprite::create("engine/test/icon.png");
  face->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 51);
  centre->runAction(EaseExponentialOut::create(FadeIn::create(0.6f)));
  advance(0.6);
  EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

// --- Sprites ---

// A sprite that showed a sheet frame and is then given a whole image reports
// the image as its source.
TEST_F(PatternTest, TextureReplacingAFrameIsTheNewSource) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/test/sheet.plist");
  Sprite* s = Sprite::createWithSpriteFrameName("cell_01.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getTextureSource(), "frame:cell_01.png");
  Texture2D* box = TextureCache::getInstance()->addImage("engine/test/box.png");
  s->setTexture(box);
  s->setTextureRect(Rect(0, 0, 150, 150));
  EXPECT_EQ(s->getTextureSource(), "engine/test/box.png");
  EXPECT_EQ(s->getContentSize(), Size(150, 150));
  s->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("cell_02.png"));
  EXPECT_EQ(s->getTextureSource(), "frame:cell_02.png");
}

// An animation that does not restore keeps its last frame.
TEST_F(PatternTest, AnimationKeepsItsLastFrameUnlessRestoring) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/test/sheet.plist");
  std::vector<SpriteFrame*> frames;
  for (const char* n : {"cell_01.png", "cell_02.png", "cell_03.png"})
    frames.push_back(SpriteFrameCache::getInstance()->spriteFrameByName(n));
  RefPtr<Animation> anim = Animation::createWithSpriteFrames(frames, 0.1f);
  node_->runAction(Sequence::create(FlipX::create(true), Animate::create(anim.get())));
  advance(0.4);
  EXPECT_EQ(node_->getDisplayFrameName(), "cell_03.png");
  EXPECT_TRUE(node_->isFlipX());
  // Looping for ever walks the frames round.
  node_->runAction(RepeatForever::create(Animate::create(anim.get())));
  advance(0.3 + 1.0 / 30);
  EXPECT_EQ(node_->getDisplayFrameName(), "cell_01.png");
}

// Animation packs load a sheet and name animations, load again (replacing)
// and free the lot; a sprite still showing a freed frame keeps it alive.
TEST_F(PatternTest, NamedAnimationsReplaceAndFreeWithTheirSheet) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  AnimationCache* anims = AnimationCache::getInstance();
  frames->addSpriteFramesWithFile("engine/test/sheet.plist");
  auto make = [&](std::initializer_list<const char*> names) {
    std::vector<SpriteFrame*> list;
    for (const char* n : names) list.push_back(frames->spriteFrameByName(n));
    return Animation::createWithSpriteFrames(list, 0.1f);
  };
  anims->addAnimation(make({"cell_01.png", "cell_02.png"}), "coinAni0");
  anims->addAnimation(make({"cell_03.png"}), "coinAni0");  // loaded again: replaced
  ASSERT_NE(anims->animationByName("coinAni0"), nullptr);
  EXPECT_EQ(anims->animationByName("coinAni0")->getFrames().size(), 1u);
  node_->runAction(RepeatForever::create(Animate::create(anims->animationByName("coinAni0"))));
  advance(0.1);
  EXPECT_EQ(node_->getDisplayFrameName(), "cell_03.png");
  frames->removeSpriteFramesFromFile("engine/test/sheet.plist");
  anims->removeAnimationByName("coinAni0");
  EXPECT_EQ(anims->animationByName("coinAni0"), nullptr);
  EXPECT_EQ(frames->findSpriteFrame("cell_03.png"), nullptr);
  EXPECT_FALSE(frames->isSheetLoaded("engine/test/sheet.plist"));
  advance(1);  // the running animation holds its own frames
  EXPECT_EQ(node_->getDisplayFrameName(), "cell_03.png");
  node_->stopAllActions();
  advance(0.1);
}

}  // namespace
}  // namespace engine
