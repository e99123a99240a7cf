/*
 * Pins down when the scheduler calls back: the order inside a frame, intervals, delays and
 * repeats, and what happens when a callback changes the timers or the tree. Tests run in simulated
 * time through advance and stepFrame, where a frame is 1/30 s, so counts are exact. Ticker
 * supplies the callbacks and writes to a log owned by the test, which has to outlive it. A node's
 * timers run while it is on the running stage, so a test adds the node to the scene before it
 * advances time.
 */
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class SchedulerTest : public test::EngineTest {};

class Ticker : public Node {
 public:
  // Returns an autoreleased node: add it to the scene or retain it before time advances.
  static Ticker* make(std::vector<std::string>* log, const std::string& name) {
    auto* t = new Ticker();
    t->log_ = log;
    t->setName(name);
    t->autorelease();
    return t;
  }
  void update(float) override { log_->push_back(getName() + ".update"); }
  void tick(float dt) {
    log_->push_back(getName() + ".tick");
    lastDt = dt;
    ++ticks;
  }
  void once(float) {
    log_->push_back(getName() + ".once");
    ++ticks;
  }
  void selfRemove(float) {
    // Counted before the removal, since the scene may hold the last reference apart from the
    // scheduler's.
    ++ticks;
    removeFromParentAndCleanup(true);
  }
  void selfUnschedule(float) {
    ++ticks;
    unschedule(schedule_selector(Ticker::selfUnschedule));
  }
  std::vector<std::string>* log_ = nullptr;
  float lastDt = 0;
  int ticks = 0;
};

TEST_F(SchedulerTest, FrameOrderActionsThenUpdatesByPriorityThenTimers) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* a = Ticker::make(&log, "a");
  Ticker* b = Ticker::make(&log, "b");
  Ticker* c = Ticker::make(&log, "c");
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(c);
  a->schedule(schedule_selector(Ticker::tick));
  a->scheduleUpdateWithPriority(5);
  b->scheduleUpdateWithPriority(-1);
  c->scheduleUpdate();
  a->runAction(CallFunc::create([&] { log.push_back("action"); }));
  stepFrame();
  // The set-up order is mixed on purpose: a is first in the tree and has its timer set first, yet
  // ends last. Updates run by rising priority, -1, 0 and 5, and timers follow them all.
  std::vector<std::string> expected{"action", "b.update", "c.update", "a.update", "a.tick"};
  EXPECT_EQ(log, expected);
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  scene->addChild(t);
  // The repeat figure counts the runs after the first, so 2 gives three calls.
  t->schedule(schedule_selector(Ticker::tick), 1.0f, 2, 0.5f);  // at 0.5, 1.5, 2.5
  advance(0.4);
  EXPECT_EQ(t->ticks, 0);
  advance(0.1);
  EXPECT_EQ(t->ticks, 1);
  advance(1.0);
  EXPECT_EQ(t->ticks, 2);
  // The callback gets the time since its last call, a whole interval, and not the 1/30 s of the
  // frame.
  EXPECT_NEAR(t->lastDt, 1.0f, 1e-3);
  advance(1.0);
  EXPECT_EQ(t->ticks, 3);
  advance(5);
  EXPECT_EQ(t->ticks, 3);
  // A timer that has used up its repeats removes itself.
  EXPECT_FALSE(t->isScheduled(schedule_selector(Ticker::tick)));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAtItsDelay) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  scene->addChild(t);
  t->scheduleOnce(schedule_selector(Ticker::once), 3.3f);
  advance(3.2);
  EXPECT_EQ(t->ticks, 0);
  // 3.3 s is 99 frames. Neither 3.3 nor 1/30 is exact in binary, and the rounding must not push
  // the call to frame 100.
  advance(0.1);
  EXPECT_EQ(t->ticks, 1);
  advance(10);
  EXPECT_EQ(t->ticks, 1);
}

TEST_F(SchedulerTest, EveryFrameTimerGetsTheFrameTime) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  scene->addChild(t);
  t->schedule(schedule_selector(Ticker::tick));
  advance(1);
  EXPECT_EQ(t->ticks, 30);
  EXPECT_NEAR(t->lastDt, 1.0f / 30, 1e-6);
}

TEST_F(SchedulerTest, TimersWaitForTheStageAndPauseOffIt) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  // The node has no parent yet, so without this reference the autorelease pool could free it while
  // time advances.
  t->retain();
  t->schedule(schedule_selector(Ticker::tick), 0.5f);
  advance(2);
  EXPECT_EQ(t->ticks, 0);
  scene->addChild(t);
  advance(1);
  EXPECT_EQ(t->ticks, 2);
  // Passing false keeps the timers, which stand still off the stage. With cleanup, adding the node
  // back would not bring the ticks back.
  t->removeFromParentAndCleanup(false);
  advance(2);
  EXPECT_EQ(t->ticks, 2);
  scene->addChild(t);
  advance(0.5);
  EXPECT_EQ(t->ticks, 3);
  t->release();
}

TEST_F(SchedulerTest, UnscheduleFromInsideTheCallback) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  scene->addChild(t);
  t->schedule(schedule_selector(Ticker::selfUnschedule));
  advance(1);
  EXPECT_EQ(t->ticks, 1);
}

TEST_F(SchedulerTest, TargetRemovingItselfInItsTimerStaysAliveForTheCall) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  scene->addChild(t);
  t->schedule(schedule_selector(Ticker::selfRemove), 0.1f);
  Ticker* other = Ticker::make(&log, "other");
  scene->addChild(other);
  other->schedule(schedule_selector(Ticker::tick));
  long before = Ref::liveCount();
  advance(1);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  // The removal happens while timers are being run, and the other node must not lose a tick over
  // it.
  EXPECT_EQ(other->ticks, 30);
  // Exactly one object is gone, so the scheduler kept the node for the length of the call and then
  // let it go. The pointer t is dead from here on.
  EXPECT_EQ(Ref::liveCount(), before - 1);
}

TEST_F(SchedulerTest, CallableTimersByKey) {
  Scene* scene = test::runScene();
  int fired = 0;
  scene->schedule([&](float) { ++fired; }, "count", 0.5f);
  EXPECT_TRUE(scene->isScheduled("count"));
  advance(1);
  EXPECT_EQ(fired, 2);
  scene->unschedule("count");
  advance(1);
  EXPECT_EQ(fired, 2);
  // The delay comes before the key here, while schedule takes the key before the interval.
  scene->scheduleOnce([&](float) { fired += 10; }, 0.2f, "later");
  advance(1);
  EXPECT_EQ(fired, 12);
}

TEST_F(SchedulerTest, TimersScheduledDuringATickStartNextTick) {
  Scene* scene = test::runScene();
  int inner = 0;
  // With a delay of 0 the outer callback runs in the next frame. The timer it adds must wait one
  // more, or a callback that adds timers could keep a single tick going without end.
  scene->scheduleOnce([&](float) { scene->schedule([&](float) { ++inner; }, "inner"); }, 0, "outer");
  stepFrame();
  EXPECT_EQ(inner, 0);
  stepFrame();
  EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, ReschedulingChangesTheInterval) {
  std::vector<std::string> log;
  Scene* scene = test::runScene();
  Ticker* t = Ticker::make(&log, "t");
  scene->addChild(t);
  t->schedule(schedule_selector(Ticker::tick), 1.0f);
  // The second call changes the existing timer. Two separate timers would give 1 + 2 = 3 ticks in
  // the second.
  t->schedule(schedule_selector(Ticker::tick), 0.5f);
  advance(1);
  EXPECT_EQ(t->ticks, 2);
}

TEST_F(SchedulerTest, NonNodeTargetsAndGlobalTimers) {
  Scheduler* s = director()->getScheduler();
  int global = 0;
  s->schedule([&](float) { ++global; }, nullptr, "global", 0.25f, kRepeatForever, 0, false);
  advance(1);
  // 0.25 s is 7.5 frames, so calls fall on frames 8, 15, 23 and 30. The remainder has to carry
  // over: restarting from zero would give frames 8, 16 and 24, just three calls.
  EXPECT_EQ(global, 4);
  s->unschedule("global", nullptr);
  EXPECT_EQ(s->timerCount(), 0u);
}

}  // namespace
}  // namespace engine
