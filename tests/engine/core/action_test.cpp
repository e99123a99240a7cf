/*
 * Runs engine actions on node_, a sprite already on the stage, and moves simulated time on with
 * advance or stepFrame. A table samples one property of the node after a given time for single
 * actions and for combinations of them. The tests after it cover what one sample can't show:
 * callback order, stopping, reference counts and nodes removed in mid-action. The expected numbers
 * rest on 30 frames a second and on the node starting at (100, 100).
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine_testing/EngineTest.h"
#include "sprite_on_stage.h"

namespace engine {
namespace {

class ActionTest : public test::SpriteOnStageTest {};

// One row: an action built on a fresh node at (100, 100), the time advanced,
// and the observable outcome.
struct TimingCase {
  const char* name;
  // Builds the action inside the test body. The table itself is made before any test runs, so a
  // ready-made action here would be created outside the fixture's engine.
  std::function<Action*()> make;
  double seconds;
  std::function<float(Node*)> read;
  float expected;
  // Whether the node has no running action left once the time has passed.
  bool done;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class ActionTimings : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTimings, Table) {
  const TimingCase& c = GetParam();
  node_->runAction(c.make());
  advance(c.seconds);
  EXPECT_NEAR(c.read(node_), c.expected, 0.01) << c.name;
  // Checked both ways: an action that ends early fails its row just as one that lingers does.
  EXPECT_EQ(node_->numberOfRunningActions() == 0, c.done) << c.name;
}

float posX(Node* n) { return n->getPositionX(); }
float posY(Node* n) { return n->getPositionY(); }
float scaleOf(Node* n) { return n->getScaleX(); }
float rotationOf(Node* n) { return n->getRotation(); }
float opacityOf(Node* n) { return n->getOpacity(); }
// Turned into a float so that it fits the same read signature as the other properties.
float visibleOf(Node* n) { return n->isVisible() ? 1.0f : 0.0f; }
float redOf(Node* n) { return n->getColor().r; }

// Some rows worked out. DelayTime then MoveTo at 0.8 s is 0.3 s into a 0.5 s move, so 0.6 of 100
// units gives 160. FadeTo 55 at half way is 255 - 200 / 2 = 155. FadeIn starts again from 0, so
// 0.2 s gives 0.2 * 255 = 51. RotateTo 270 ends at -90, the shorter turn to the same angle, while
// RepeatForever adds up without wrapping: 3 s at 180 degrees a second is 540. Rows with 1.0 / 30
// run a single frame, which must be enough for instant and zero-duration actions.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTimings,
    ::testing::Values(
        TimingCase{"MoveTo half way", [] { return MoveTo::create(1, Point(200, 100)); }, 0.5, posX, 150,
                   false},
        TimingCase{"MoveTo done in exactly its duration", [] { return MoveTo::create(1, Point(200, 100)); },
                   1.0, posX, 200, true},
        TimingCase{"MoveBy", [] { return MoveBy::create(0.5f, Point(0, -50)); }, 0.5, posY, 50, true},
        TimingCase{"zero-duration MoveTo lands in the first frame",
                   [] { return MoveTo::create(0, Point(7, 7)); }, 1.0 / 30, posX, 7, true},
        TimingCase{"Place", [] { return Place::create(Point(3, 4)); }, 1.0 / 30, posX, 3, true},
        TimingCase{"JumpBy peaks at height mid-jump", [] { return JumpBy::create(1, Point(0, 0), 40, 1); },
                   0.5, posY, 140, false},
        TimingCase{"JumpTo ends on the target", [] { return JumpTo::create(1, Point(10, 20), 40, 2); }, 1.0,
                   posY, 20, true},
        TimingCase{"BezierTo ends on the end point",
                   [] {
                     BezierConfig b{{300, 300}, {100, 300}, {300, 100}};
                     return BezierTo::create(1, b);
                   },
                   1.0, posX, 300, true},
        TimingCase{"ScaleTo", [] { return ScaleTo::create(1, 3); }, 0.5, scaleOf, 2, false},
        TimingCase{"ScaleBy", [] { return ScaleBy::create(1, 0.5f); }, 1.0, scaleOf, 0.5f, true},
        TimingCase{"RotateBy", [] { return RotateBy::create(2, 360); }, 1.0, rotationOf, 180, false},
        TimingCase{"RotateTo takes the short way", [] { return RotateTo::create(1, 270); }, 1.0, rotationOf,
                   -90, true},
        TimingCase{"FadeOut", [] { return FadeOut::create(1); }, 1.0, opacityOf, 0, true},
        TimingCase{"FadeIn of an opaque node starts from nothing", [] { return FadeIn::create(1); }, 0.2,
                   opacityOf, 51, false},
        TimingCase{"FadeTo half way", [] { return FadeTo::create(1, 55); }, 0.5, opacityOf, 155, false},
        TimingCase{"TintTo", [] { return TintTo::create(1, 0, 0, 0); }, 1.0, redOf, 0, true},
        TimingCase{"Hide", [] { return Hide::create(); }, 1.0 / 30, visibleOf, 0, true},
        TimingCase{"Blink restores visibility at the end", [] { return Blink::create(1, 3); }, 1.0, visibleOf,
                   1, true},
        TimingCase{
            "DelayTime then MoveTo",
            [] { return Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, Point(200, 100))); },
            0.8, posX, 160, false},
        TimingCase{"Sequence of MoveBys",
                   [] {
                     // The list of steps may end in nullptr or go without it, as the DelayTime row
                     // does. Each MoveBy starts where the one before it stopped: 100, 110, 120.
                     return Sequence::create(MoveBy::create(0.5f, Point(10, 0)),
                                             MoveBy::create(0.5f, Point(10, 0)), nullptr);
                   },
                   1.0, posX, 120, true},
        TimingCase{"Spawn runs both",
                   [] { return Spawn::create(MoveBy::create(1, Point(50, 0)), ScaleTo::create(0.5f, 2)); },
                   0.5, scaleOf, 2, false},
        TimingCase{"Repeat three times", [] { return Repeat::create(MoveBy::create(0.2f, Point(10, 0)), 3); },
                   0.6, posX, 130, true},
        TimingCase{"RepeatForever never ends", [] { return RepeatForever::create(RotateBy::create(2, 360)); },
                   3.0, rotationOf, 540, false},
        TimingCase{"Speed doubles the pace",
                   [] { return Speed::create(MoveBy::create(1, Point(100, 0)), 2); }, 0.5, posX, 200, true},
        TimingCase{"EaseExponentialOut ends exactly",
                   [] { return EaseExponentialOut::create(MoveBy::create(1, Point(100, 0))); }, 1.0, posX,
                   200, true},
        TimingCase{"EaseSineIn starts slowly",
                   [] { return EaseSineIn::create(MoveBy::create(1, Point(100, 0))); }, 0.5, posX,
                   100 + 100 * (1 - std::cos(3.14159265f / 4)), false},
        TimingCase{"EaseBackOut overshoots",
                   [] { return EaseBackOut::create(MoveBy::create(1, Point(100, 0))); }, 0.6, posX,
                   100 + 100 * easing::backOut(0.6f), false},
        TimingCase{"EaseElasticOut ends exactly",
                   [] { return EaseElasticOut::create(MoveBy::create(1, Point(100, 0))); }, 1.0, posX, 200,
                   true},
        TimingCase{"EaseBounceOut ends exactly", [] { return EaseBounceOut::create(ScaleTo::create(1, 2)); },
                   1.0, scaleOf, 2, true},
        TimingCase{"EaseOut with rate", [] { return EaseOut::create(ScaleTo::create(1, 2), 2); }, 0.2,
                   scaleOf, 1 + std::sqrt(0.2f), false},
        TimingCase{"Reverse of MoveBy", [] { return MoveBy::create(1, Point(40, 0))->reverse(); }, 1.0, posX,
                   60, true}));

TEST_F(ActionTest, EasingCurvesHitTheirEnds) {
  using Curve = float (*)(float);
  // Only curves taking a single float fit this pointer type. The elastic ones need a second
  // argument and are checked on their own below.
  Curve curves[] = {easing::exponentialIn, easing::exponentialOut, easing::exponentialInOut,
                    easing::sineIn,        easing::sineOut,        easing::sineInOut,
                    easing::backIn,        easing::backOut,        easing::backInOut,
                    easing::bounceIn,      easing::bounceOut,      easing::bounceInOut};
  for (Curve c : curves) {
    // An eased action feeds its progress through the curve, so a curve that misses 0 or 1 would
    // make the action jump at the start or finish off its target.
    EXPECT_NEAR(c(0), 0, 1e-6);
    EXPECT_NEAR(c(1), 1, 1e-6);
  }
  EXPECT_NEAR(easing::elasticIn(1, 0.3f), 1, 1e-6);
  EXPECT_NEAR(easing::elasticInOut(0, 0.3f), 0, 1e-6);
  EXPECT_LT(easing::backIn(0.2f), 0);  // pulls back first
}

// The callback takes no time, so it has to run in the very frame that ends the blink. A sequence
// that put it off to the next frame would leave events empty after advance(0.3).
TEST_F(ActionTest, SequenceStopsEachStepBeforeTheNext) {
  std::vector<std::string> events;
  node_->runAction(Sequence::create(
      Blink::create(0.3f, 3),
      CallFunc::create([&] { events.push_back(node_->isVisible() ? "visible" : "hidden"); }), nullptr));
  advance(0.3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "visible");  // Blink's stop restored it before the call
}

// A finished step must hand over to the next within the same frame. At one step a frame, calls
// would be 1 here instead of 3, and long chains of callbacks would lag behind the animation they
// belong to.
TEST_F(ActionTest, ZeroDurationStepsInASequenceAllRunInOneFrame) {
  int calls = 0;
  node_->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; }),
                                    DelayTime::create(0), CallFunc::create([&] { ++calls; })));
  stepFrame();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackFiresAtItsTimeOnly) {
  int calls = 0;
  node_->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; })));
  advance(0.9);
  EXPECT_EQ(calls, 0);
  advance(0.1);
  EXPECT_EQ(calls, 1);
  // A further second shows that the finished sequence is gone and doesn't fire again.
  advance(1);
  EXPECT_EQ(calls, 1);
}

// The spawn lasts as long as its longest child, so it goes on stepping for a second after the
// callback is done. Those later frames must not call it again.
TEST_F(ActionTest, InstantActionInASpawnRunsOnce) {
  int calls = 0;
  node_->runAction(Spawn::create(CallFunc::create([&] { ++calls; }), DelayTime::create(1)));
  advance(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, CallFuncNRemovingItsNodeIsSafe) {
  Node* victim = Node::create();
  scene_->addChild(victim);
  bool after = false;
  // The sequence is stopped from inside its own step: removal with cleanup ends the victim's
  // actions while the first callback is still on the call stack. The sequence has to notice this
  // on return and not start the second callback.
  victim->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                     CallFunc::create([&] { after = true; }), nullptr));
  // Taken once the victim and its actions exist, so only their destruction can bring the count
  // below it.
  long before = Ref::liveCount();
  advance(0.1);
  EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence
  // The one child left is node_.
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  EXPECT_LT(Ref::liveCount(), before);  // the node and its actions are gone
}

// The same removal, now three levels deep. The stop has to reach the inner Sequence through
// RepeatForever and Spawn, and RepeatForever must not begin another round on a node that has left
// the scene.
TEST_F(ActionTest, NestedSequenceStopsWhenItsNodeIsRemovedMidWay) {
  Node* victim = Node::create();
  scene_->addChild(victim);
  bool after = false;
  victim->runAction(RepeatForever::create(
      Spawn::create(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                     CallFunc::create([&] { after = true; })),
                    DelayTime::create(1))));
  advance(0.1);
  EXPECT_FALSE(after);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

// Receiver for the selector form of CallFunc and CallFuncN. It counts calls and remembers the node
// it was handed. make returns an autoreleased object, so a test that reads it after a frame has
// run must hold its own reference.
class Target : public Node {
 public:
  static Target* make() {
    auto* t = new Target();
    t->autorelease();
    return t;
  }
  void hit() { ++hits; }
  void hitN(Node* n) { lastNode = n; }
  int hits = 0;
  Node* lastNode = nullptr;
};

TEST_F(ActionTest, CallFuncRetainsItsTarget) {
  Target* target = Target::make();
  // Keeps the target readable after the sequence has finished and let go of it; released at the
  // end of the test.
  target->retain();
  unsigned int before = target->getReferenceCount();
  CallFunc* call = CallFunc::create(target, callfunc_selector(Target::hit));
  // The reference is taken at creation, before the action runs, so a caller may drop its target
  // right after building the call.
  EXPECT_EQ(target->getReferenceCount(), before + 1);
  node_->runAction(Sequence::create(call, CallFuncN::create(target, callfuncN_selector(Target::hitN))));
  advance(0.1);
  EXPECT_EQ(target->hits, 1);
  // CallFuncN passes the node the action runs on, not the target the selector is called on.
  EXPECT_EQ(target->lastNode, node_);
  target->release();
}

TEST_F(ActionTest, ActionsWaitForTheStageAndPauseOffIt) {
  Node* n = Node::create();
  n->runAction(MoveBy::create(1, Point(10, 0)));
  // A whole second passes with no progress. The move then needs its full duration after addChild,
  // so time spent off the stage is not made up.
  advance(1);
  EXPECT_EQ(n->getPositionX(), 0);  // not on the stage yet
  scene_->addChild(n);
  advance(1);
  EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
}

TEST_F(ActionTest, ActionsAddedByACallbackStartNextFrame) {
  Node* n = Node::create();
  scene_->addChild(n);
  // The new move is added while the frame's actions are being stepped. Had it been stepped in that
  // same frame, x would already be 30 / 30 = 1 at the first check. The following 30 frames then
  // cover the move exactly.
  n->runAction(CallFuncN::create([](Node* self) { self->runAction(MoveBy::create(1, Point(30, 0))); }));
  stepFrame();  // the call runs, the move is added
  EXPECT_EQ(n->getPositionX(), 0);
  advance(1);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
  Node* other = Node::create();
  scene_->addChild(other);
  RefPtr<MoveBy> move = MoveBy::create(0.5f, Point(10, 0));  // kept past its first run
  node_->runAction(move.get());
  // The refusal must also leave the first run alone, which is why node_ is still expected at 110.
  // Once free, the same MoveBy takes its start from the new node and moves other from 0 to 10.
  other->runAction(move.get());  // refused: it runs already
  EXPECT_EQ(other->numberOfRunningActions(), 0u);
  advance(0.5);
  other->runAction(move.get());  // finished: free to run again
  advance(0.5);
  EXPECT_NEAR(node_->getPositionX(), 110, 1e-3);
  EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
}

TEST_F(ActionTest, StopActionByTagAndQueries) {
  // runAction returns the action it was given, so a tag can still be set after the start.
  Action* a = node_->runAction(MoveBy::create(1, Point(10, 0)));
  a->setTag(5);
  node_->runAction(RotateBy::create(1, 90));
  EXPECT_EQ(node_->getActionByTag(5), a);
  EXPECT_EQ(node_->numberOfRunningActions(), 2u);
  node_->stopActionByTag(5);
  EXPECT_EQ(node_->getActionByTag(5), nullptr);
  EXPECT_EQ(node_->numberOfRunningActions(), 1u);
  node_->stopAllActions();
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

// stopAllActions empties the node's actions while the frame is still working through them. A frame
// of the move is worth about 3.3 units, so the bound of 110 allows an early step but not the full
// second, which would end at 200.
TEST_F(ActionTest, StopAllActionsFromInsideACallback) {
  node_->runAction(MoveBy::create(1, Point(100, 0)));
  node_->runAction(CallFuncN::create([](Node* n) { n->stopAllActions(); }));
  node_->runAction(RotateBy::create(1, 90));
  advance(1);
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
  EXPECT_LT(node_->getPositionX(), 110);
}

TEST_F(ActionTest, SpeedCanChangeWhileRunning) {
  // The raw pointer stays usable because the action never ends and node_ holds it while it runs.
  Speed* s = Speed::create(RepeatForever::create(RotateBy::create(3, 360)), 2);
  node_->runAction(s);
  advance(1.5);  // 3 s of rotation at speed 2
  EXPECT_NEAR(node_->getRotation(), 360, 0.5);
  s->setSpeed(7);
  advance(1.0 / 30);
  // The inner turn makes 120 degrees a second, so one frame at speed 7 adds 7 * 120 / 30 = 28
  // degrees. The new speed applies from the next frame and doesn't rescale what has already been
  // turned.
  EXPECT_NEAR(node_->getRotation(), 360 + 7 * 120.0f / 30, 0.5);
}

// A custom interval action in the way widgets write their own (a shake).
class Nudge : public ActionInterval {
 public:
  static Nudge* create(float d) {
    auto* n = new Nudge();
    n->initWithDuration(d);
    n->autorelease();
    return n;
  }
  // Copies the duration only; the step count and start position belong to one run.
  Nudge* clone() const override { return create(duration_); }
  // The start position is read here and not in create, since the node may move between the two.
  // update and stop both work from it.
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
  }
  // Ignores the progress value and alternates by step: the first update puts the node 1 unit to
  // the right, the second puts it back. Working from start_ keeps the offsets from piling up.
  void update(float) override { target_->setPosition(start_ + Point(1, 0) * float(++steps_ % 2)); }
  // Restores the position before the base stop, so target_ is used while it is still sure to be
  // set.
  void stop() override {
    target_->setPosition(start_);
    ActionInterval::stop();
  }
  int steps_ = 0;

 private:
  Point start_;
};

// Half a second is 15 frames. With one update a frame the last step is an odd one and leaves x at
// 101, so finding (100, 100) shows that stop ran when the time was up.
TEST_F(ActionTest, CustomIntervalActionGetsStopWhenDone) {
  node_->runAction(Nudge::create(0.5f));
  advance(0.4);
  advance(0.1);
  EXPECT_EQ(node_->getPosition(), Point(100, 100));
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceReverse) {
  Sequence* s = Sequence::create(MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(0, 10)));
  // Reversing turns the order round as well as each step: +10 x, +10 y, then -10 y, -10 x. Four
  // steps of 0.5 s fill the 2 s below.
  node_->runAction(Sequence::create(s, s->reverse()));
  advance(2);
  EXPECT_NEAR(node_->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(node_->getPositionY(), 100, 1e-3);
}

TEST_F(ActionTest, AnimateShowsFramesInTimeAndRestores) {
  // The sheet must be in the cache before its frames can be looked up by name.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/test/sheet.plist");
  std::vector<SpriteFrame*> frames;
  for (const char* n : {"cell_01.png", "cell_02.png", "cell_03.png"})
    frames.push_back(SpriteFrameCache::getInstance()->spriteFrameByName(n));
  Animation* anim = Animation::createWithSpriteFrames(frames, 0.1f);
  // Makes the sprite go back to the image it showed before, icon.png, when the three frames of 0.1
  // s are over.
  anim->setRestoreOriginalFrame(true);
  node_->runAction(Animate::create(anim));
  advance(0.1);
  EXPECT_EQ(node_->getDisplayFrameName(), "cell_02.png");
  advance(0.1);
  EXPECT_EQ(node_->getDisplayFrameName(), "cell_03.png");
  advance(0.1);
  EXPECT_EQ(node_->getTextureSource(), "engine/test/icon.png");
  EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
