/*
 * Sends synthetic taps, drags and back keys to a running scene and compares the calls that the
 * layers record with an expected, ordered list. One-by-one layers are asked in ascending priority
 * value, the newest first among equals, and a swallowing claim hides the touch from the remaining
 * ones and from all-at-once layers. Layers register when they enter the stage and unregister when
 * they leave it, so adding or removing a node in a handler also changes the list being dispatched.
 * Logs and counters belong to the test body and are reached by raw pointer, so they must outlive
 * any event sent to the layers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine_testing/EngineTest.h"
#include "engine/TestSupport.h"

namespace engine {
namespace {

class TouchTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up has to run before a scene can be started on the director.
    test::EngineTest::SetUp();
    scene_ = test::runScene();
  }
  TouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
  Scene* scene_ = nullptr;
};

// A layer that records its touches and can be told what to do on a touch.
class Pad : public Layer {
 public:
  // The returned layer is autoreleased: a caller must add it to a tree or retain it before the
  // pool drains. Enabling touches here does not register it yet; that happens on entering the
  // stage, with the mode and priority set above.
  static Pad* make(std::vector<std::string>* log, const std::string& name, int priority, bool claims = true) {
    auto* p = new Pad();
    p->init();
    p->log_ = log;
    p->setName(name);
    p->claims_ = claims;
    p->setTouchMode(TouchMode::OneByOne);
    p->setTouchPriority(priority);
    p->setTouchEnabled(true);
    p->autorelease();
    return p;
  }
  bool onTouchBegan(Touch* t, Event*) override {
    // Logged before the hook runs, so the entry is there even when the hook removes layers or
    // disables touches.
    log_->push_back(getName() + ".began");
    if (onBegan) onBegan(t);
    // Read after the hook; a false return means no moved or ended calls for this touch.
    return claims_;
  }
  void onTouchMoved(Touch*, Event*) override { log_->push_back(getName() + ".moved"); }
  void onTouchEnded(Touch* t, Event*) override {
    log_->push_back(getName() + ".ended");
    // Runs last, so that nothing of the layer is read after a hook that closes it.
    if (onEnded) onEnded(t);
  }
  void keyBackClicked() override { log_->push_back(getName() + ".back"); }
  std::function<void(Touch*)> onBegan;
  std::function<void(Touch*)> onEnded;
  std::vector<std::string>* log_ = nullptr;
  bool claims_ = true;
};

TEST_F(TouchTest, LowerPriorityValueIsAskedFirstAndSwallows) {
  std::vector<std::string> log;
  scene_->addChild(Pad::make(&log, "low", 10));
  scene_->addChild(Pad::make(&log, "high", -10));
  // "low" would claim the tap if asked, so its absence from the log shows both the order and the
  // swallowing.
  test::tap(Point(5, 5));
  std::vector<std::string> expected{"high.began", "high.ended"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, AtEqualPriorityTheLaterRegisteredIsAskedFirst) {
  std::vector<std::string> log;
  scene_->addChild(Pad::make(&log, "first", 0, false));
  scene_->addChild(Pad::make(&log, "second", 0, false));
  scene_->addChild(Pad::make(&log, "third", 0, true));
  test::tap(Point(5, 5));
  std::vector<std::string> expected{"third.began", "third.ended"};
  EXPECT_EQ(log, expected);
  log.clear();
  // The last child is "third", the only claimer; without it both remaining pads refuse, so both
  // are asked and no end follows.
  scene_->getChildren().back()->removeFromParent();
  test::tap(Point(5, 5));
  expected = {"second.began", "first.began"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, ALayerRegistersBeforeItsChildrenEnter) {
  std::vector<std::string> log;
  Pad* parent = Pad::make(&log, "parent", 0, false);
  Pad* child = Pad::make(&log, "child", 0, false);
  // Attached before the parent is on stage, so one addChild brings both in. Newest-first order
  // then makes "child.began" leading the proof that the parent registered earlier.
  parent->addChild(child);
  scene_->addChild(parent);
  test::tap(Point(5, 5));
  std::vector<std::string> expected{"child.began", "parent.began"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, NonSwallowingClaimLetsOthersSeeTheTouch) {
  std::vector<std::string> log;
  Pad* below = Pad::make(&log, "below", 0);
  scene_->addChild(below);
  Pad* item = Pad::make(&log, "item", -1);
  // The claim still earns "item" its moves and end, but no longer stops the pad at priority 0.
  item->setSwallowsTouches(false);
  scene_->addChild(item);
  // Two move steps give 2 began, 2 x 2 moved and 2 ended entries, eight in all, with "item" ahead
  // of "below" in each phase.
  test::pressMoveRelease(Point(1, 1), Point(1, 40), 2);
  std::vector<std::string> expected{"item.began", "below.began", "item.moved", "below.moved",
                                    "item.moved", "below.moved", "item.ended", "below.ended"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, OnlyTheClaimingDelegateGetsMovesAndEnd) {
  std::vector<std::string> log;
  scene_->addChild(Pad::make(&log, "refuses", -5, false));
  scene_->addChild(Pad::make(&log, "claims", 0));
  test::pressMoveRelease(Point(1, 1), Point(2, 2));
  std::vector<std::string> expected{"refuses.began", "claims.began", "claims.moved", "claims.ended"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, RegistrationDuringDispatchTakesEffectNextTouch) {
  std::vector<std::string> log;
  Pad* first = Pad::make(&log, "first", 0, false);
  scene_->addChild(first);
  // At -100 it would lead the order if the dispatcher took it in at once, yet the first tap must
  // log only "first".
  Pad* late = Pad::make(&log, "late", -100);
  first->onBegan = [&](Touch*) {
    // The parent check keeps a repeated call from adding the same node twice.
    if (!late->getParent()) scene_->addChild(late);
  };
  test::tap(Point(5, 5));
  std::vector<std::string> expected{"first.began"};
  EXPECT_EQ(log, expected);
  log.clear();
  test::tap(Point(5, 5));
  expected = {"late.began", "late.ended"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, DelegateRemovedDuringDispatchIsNotAskedAgain) {
  std::vector<std::string> log;
  // At 5 the victim comes after the killer at 0, so it is still waiting its turn when it is
  // removed.
  Pad* victim = Pad::make(&log, "victim", 5, false);
  scene_->addChild(victim);
  Pad* killer = Pad::make(&log, "killer", 0, false);
  killer->onBegan = [&](Touch*) { victim->removeFromParent(); };
  scene_->addChild(killer);
  test::tap(Point(5, 5));
  std::vector<std::string> expected{"killer.began"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, DelegateFreedByItsOwnHandlerIsNotTouchedAgain) {
  std::vector<std::string> log;
  Pad* dialog = Pad::make(&log, "dialog", -1000);
  dialog->onEnded = [](Touch*) {};
  scene_->addChild(dialog);
  Pad* below = Pad::make(&log, "below", 0);
  scene_->addChild(below);
  // The dialog closes itself (removal with cleanup) when the touch ends; its
  // last reference goes with it.
  dialog->onEnded = [dialog](Touch*) { dialog->removeFromParentAndCleanup(true); };
  // Without this frame the pool's reference from make() could keep the dialog alive through the
  // tap, and the live count would not fall.
  stepFrame();  // only the tree and the dispatcher hold the dialog now
  long before = Ref::liveCount();
  test::tap(Point(5, 5));
  EXPECT_LT(Ref::liveCount(), before);
  log.clear();
  test::tap(Point(5, 5));
  // At -1000 the dialog swallowed the first tap; "below" getting the second shows that no stale
  // registration is left.
  std::vector<std::string> expected{"below.began", "below.ended"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, HandlerRemovingItselfOnBeganGetsNoEnd) {
  std::vector<std::string> log;
  Pad* p = Pad::make(&log, "self", 0);
  // The handler still returns true, so this checks that unregistering outweighs the claim. The
  // layer itself stays in the scene.
  p->onBegan = [p](Touch*) { p->setTouchEnabled(false); };
  scene_->addChild(p);
  test::tap(Point(5, 5));
  std::vector<std::string> expected{"self.began"};
  EXPECT_EQ(log, expected);
}

TEST_F(TouchTest, PriorityChangeWhileRunning) {
  std::vector<std::string> log;
  Pad* a = Pad::make(&log, "a", 0);
  Pad* b = Pad::make(&log, "b", 1);
  scene_->addChild(a);
  scene_->addChild(b);
  // Already registered at 1, behind "a" at 0; the new value must reorder the live list without
  // leaving the stage.
  b->setTouchPriority(-1);
  test::tap(Point(5, 5));
  EXPECT_EQ(log.front(), "b.began");
  EXPECT_EQ(dispatcher()->getPriority(b), -1);
}

TEST_F(TouchTest, LayersUnregisterWhenTheyLeaveTheStage) {
  std::vector<std::string> log;
  Pad* p = Pad::make(&log, "p", 0);
  scene_->addChild(p);
  EXPECT_TRUE(dispatcher()->isRegistered(p));
  // Keeps the layer alive while it has no parent; the release at the end balances it.
  p->retain();
  p->removeFromParentAndCleanup(false);
  EXPECT_FALSE(dispatcher()->isRegistered(p));
  // Adding it again is enough to register it, because the touch-enabled setting survives the
  // removal.
  scene_->addChild(p);
  EXPECT_TRUE(dispatcher()->isRegistered(p));
  p->release();
}

TEST_F(TouchTest, BackKeyReachesEveryKeypadLayerInRegistrationOrder) {
  std::vector<std::string> log;
  Pad* a = Pad::make(&log, "a", 0);
  a->setKeypadEnabled(true);
  Pad* b = Pad::make(&log, "b", 0);
  b->setKeypadEnabled(true);
  Pad* off = Pad::make(&log, "off", 0);
  scene_->addChild(a);
  scene_->addChild(b);
  scene_->addChild(off);
  EXPECT_TRUE(test::backKey());
  // A back key is not swallowed, and it runs oldest first, the reverse of touches at equal
  // priority. "off" never enabled its keypad, so it is skipped.
  std::vector<std::string> expected{"a.back", "b.back"};
  EXPECT_EQ(log, expected);
}

class Closer : public Layer {
 public:
  static Closer* make(int* count) {
    auto* c = new Closer();
    c->init();
    c->count_ = count;
    c->setKeypadEnabled(true);
    c->autorelease();
    return c;
  }
  void keyBackClicked() override {
    // Counted before the removal, which can drop the last reference to this layer.
    ++*count_;
    removeFromParentAndCleanup(true);
  }
  int* count_ = nullptr;
};

TEST_F(TouchTest, BackKeyHandlerClosingItsLayerIsSafe) {
  int count = 0;
  scene_->addChild(Closer::make(&count));
  scene_->addChild(Closer::make(&count));
  test::backKey();
  // The first layer leaves the list while the key is being delivered, and the second must still
  // get it.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  // With no keypad layer left, the call reports that nobody received the key.
  EXPECT_FALSE(test::backKey());
}

TEST_F(TouchTest, TapNodeHitsTheNodesCentreThroughItsTransform) {
  Sprite* s = Sprite::create("engine/test/box.png");
  s->setPosition(300, 200);
  s->setScale(2);
  scene_->addChild(s);
  Point c = test::centerOf(s);
  EXPECT_NEAR(c.x, 300, 1e-3);
  EXPECT_NEAR(c.y, 200, 1e-3);
}

// A full-window layer claiming touches only while it and its ancestors are
// visible and the touch lies inside it (the modal base layer's rule).
class Modal : public LayerColor {
 public:
  static Modal* make(int* claims) {
    auto* m = new Modal();
    m->init();
    m->claims_ = claims;
    m->setTouchMode(TouchMode::OneByOne);
    m->setTouchEnabled(true);
    m->setAnchorPoint(Point(0, 0));
    m->autorelease();
    return m;
  }
  bool onTouchBegan(Touch* t, Event*) override {
    // In the layer's own space the bounds run from 0 to its size, wherever its parents place it.
    // The edges count as inside.
    Point p = convertTouchToNodeSpace(t);
    Size s = getContentSize();
    bool inside = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    // A refusal leaves the counter alone and lets the touch go on to the next layer.
    if (!isVisibleInHierarchy() || !inside) return false;
    ++*claims_;
    return true;
  }
  int* claims_ = nullptr;
};

TEST_F(TouchTest, ModalLayerUnderAnInvisibleParentLetsTouchesPass) {
  std::vector<std::string> log;
  int claims = 0;
  scene_->addChild(Pad::make(&log, "below", 0));
  Node* holder = Node::create();
  // Modal sets no priority of its own; it is asked before "below" because it enters the stage
  // later.
  Modal* modal = Modal::make(&claims);
  holder->addChild(modal);
  scene_->addChild(holder);
  test::tap(Point(500, 300));
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(log.empty());
  // Hides the parent only: the modal's own visible flag stays set, so a check of that flag alone
  // would still claim the second tap.
  holder->setVisible(false);
  test::tap(Point(500, 300));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(log.front(), "below.began");
}

TEST_F(TouchTest, ColourLayerDefaults) {
  LayerColor* l = LayerColor::create();
  EXPECT_EQ(l->getOpacity(), 0);
  EXPECT_EQ(l->getColor(), Color3B(0, 0, 0));
  EXPECT_EQ(l->getContentSize(), Size(1024, 768));
  LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 127), 200, 100);
  EXPECT_EQ(dim->getOpacity(), 127);
  EXPECT_EQ(dim->getContentSize(), Size(200, 100));
  EXPECT_FALSE(l->isTouchEnabled());
  // This default is why Pad and Modal must choose OneByOne themselves, while Multi leaves the mode
  // alone.
  EXPECT_EQ(l->getTouchMode(), TouchMode::AllAtOnce);
}

class Multi : public Layer {
 public:
  static Multi* make(std::vector<std::string>* log) {
    auto* m = new Multi();
    m->init();
    m->log_ = log;
    m->setTouchEnabled(true);  // all at once
    m->autorelease();
    return m;
  }
  void onTouchesBegan(const std::vector<Touch*>& t, Event*) override {
    // Logs how many touches arrive in the call, so a single tap gives "began 1".
    log_->push_back("began " + std::to_string(t.size()));
  }
  void onTouchesEnded(const std::vector<Touch*>& t, Event*) override {
    log_->push_back("ended " + std::to_string(t.size()));
  }
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(TouchTest, StandardDelegatesGetWhatNobodySwallowed) {
  std::vector<std::string> log;
  scene_->addChild(Multi::make(&log));
  test::tap(Point(1, 1));
  Pad* top = Pad::make(&log, "top", 0);
  scene_->addChild(top);
  test::tap(Point(1, 1));
  // The log is not cleared between taps: the first two entries come from the tap without "top",
  // and the second tap adds nothing from Multi because "top" swallows it.
  std::vector<std::string> expected{"began 1", "ended 1", "top.began", "top.ended"};
  EXPECT_EQ(log, expected);
}

class Opener : public Layer {
 public:
  static Opener* make(std::vector<std::string>* log, Scene* scene) {
    auto* o = new Opener();
    o->init();
    o->log_ = log;
    o->scene_ = scene;
    o->setKeypadEnabled(true);
    o->autorelease();
    return o;
  }
  void keyBackClicked() override {
    log_->push_back("opener");
    // The new layer counts into this object's own member, so the opener must outlive the layers it
    // opens.
    scene_->addChild(Closer::make(&count));
  }
  int count = 0;
  std::vector<std::string>* log_ = nullptr;
  Scene* scene_ = nullptr;
};

TEST_F(TouchTest, KeypadLayerAddedDuringTheBackKeyWaitsForTheNextKey) {
  std::vector<std::string> log;
  Opener* opener = Opener::make(&log, scene_);
  scene_->addChild(opener);
  test::backKey();
  // The new layer is already a child, hence 2 children below, but it did not get the key that
  // created it.
  EXPECT_EQ(opener->count, 0);
  EXPECT_EQ(scene_->getChildrenCount(), 2u);
  // Stops the opener from adding another layer, so the second key only closes the first one and
  // leaves the opener as the single child.
  opener->setKeypadEnabled(false);
  test::backKey();
  EXPECT_EQ(opener->count, 1);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace engine
