/*
 * Exercises the two registries that choose which layer gets the back key and which gets a touch,
 * together with the templates built on them: closing on an outside tap, click reporting and the
 * slide animation. Panels append what they receive to the fixture's log, so one string comparison
 * shows who was called and in what order. The touch registry keeps its answer for 50 ms, so a test
 * that changes the stacking after a lookup lets that window pass or destroys the cached item.
 * Layers stay registered after leaving the stage and drop out on destruction, which often needs a
 * frame to empty the autorelease pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "UI/BaseLayer.h"
#include "UI/Button.h"
#include "UI/util/AniLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "UI/util/OrderedTouchNode.h"
#include "UI/util/TopItemRegistry.h"
#include "UiTestSupport.h"
#include "util/SingletonObject.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;
using engine::Size;

// A panel as the screens build them: back key and touch order over a plain
// layer, 200 x 100 at (100, 100) unless moved.
class Panel : public OrderedTouchNodeT<KeyBackLayerT<engine::Layer>> {
 public:
  // Both arguments are kept as raw pointers, so they must outlive the panel. The tests pass the
  // fixture's string and string literals.
  static Panel* create(std::string* log, const char* name) {
    Panel* p = new Panel;
    p->init();
    p->autorelease();
    p->log_ = log;
    p->name_ = name;
    p->setContentSize(Size(200, 100));
    p->setPosition(Point(100, 100));
    return p;
  }
  // Replaces the default handler, which would take the layer off the stage, so the panel stays and
  // can receive further keys.
  void onBackKeyClicked() override { *log_ += std::string(name_) + ".back "; }
  bool onInsideClicked(engine::Touch*, engine::Event*) override {
    *log_ += std::string(name_) + ".in ";
    return true;
  }
  bool onOutsideClicked(engine::Touch*, engine::Event*) override {
    *log_ += std::string(name_) + ".out ";
    return false;
  }

 private:
  std::string* log_ = nullptr;
  const char* name_ = "";
};

// Adds no handlers, so the closing seen in the test comes from the template alone.
class ClosingPanel : public ClickOutsideToCloseT<KeyBackLayerT<engine::LayerColor>> {
 public:
  ENGINE_CREATE_FUNC(ClosingPanel)
};

class RegistriesTest : public uikit_test::UiTest {
 protected:
  // Without a parent the panel goes directly under the scene. The caller gets no reference of its
  // own: once the panel is removed and a frame has run, the pointer dangles.
  Panel* addPanel(const char* name, engine::Node* parent = nullptr, int z = 0) {
    Panel* p = Panel::create(&log, name);
    (parent ? parent : scene)->addChild(p, z);
    return p;
  }
  void nextTouchWindow() { advanceClock(50); }

  // Shared by the panels of one test and cleared by hand between steps.
  std::string log;
};

// Lies within the default panel area of (100, 100) to (300, 200), so unmoved panels overlap here
// and the stacking decides.
const Point kInPanel(150, 150);

// Both panels have z 0, so the arrival order breaks the tie for the key and for the touch.
TEST_F(RegistriesTest, LaterArrivalGetsBothUntilItIsDestroyed) {
  Panel* first = addPanel("first");
  Panel* second = addPanel("second");
  EXPECT_EQ(KeyBackLayerT_getTopItem(), second);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), second);
  engine::test::backKey();
  engine::test::tap(kInPanel);
  EXPECT_EQ(log, "second.back second.in ");

  log.clear();
  // After the next frame this pointer dangles, so the later checks use first instead.
  second->removeFromParent();
  stepFrame();  // the pool drops the last reference: destroyed, unregistered, cache cleared
  engine::test::backKey();
  engine::test::tap(kInPanel);
  EXPECT_EQ(log, "first.back first.in ");
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), first);
}

// Visibility counts for touches only. The hidden panel arrived last and would win both lookups on
// stacking; the key still goes to it, while the tap falls to the panel beneath.
TEST_F(RegistriesTest, HiddenPanelTakesTheBackKeyButNotTouches) {
  addPanel("visible");
  Panel* hidden = addPanel("hidden");
  hidden->setVisible(false);
  EXPECT_EQ(KeyBackLayerT_getTopItem(), hidden);
  engine::test::backKey();
  engine::test::tap(kInPanel);
  EXPECT_EQ(log, "hidden.back visible.in ");
}

// The panel with z 5 is added first, so a choice by arrival alone would pick the one with z 1.
TEST_F(RegistriesTest, ZOrderBeatsArrival) {
  Panel* front = addPanel("front", nullptr, 5);
  addPanel("back", nullptr, 1);
  EXPECT_EQ(KeyBackLayerT_getTopItem(), front);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), front);
}

TEST_F(RegistriesTest, TopItemIsCachedForFiftyMilliseconds) {
  Panel* lower = addPanel("lower");
  // This lookup starts the window. At 49 ms the tap still goes to lower although upper is already
  // in front; one more millisecond brings the age to 50 and the next tap looks again.
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), lower);
  advanceClock(49);
  Panel* upper = addPanel("upper");
  engine::test::tap(kInPanel);
  EXPECT_EQ(log, "lower.in ");
  advanceClock(1);
  log.clear();
  engine::test::tap(kInPanel);
  EXPECT_EQ(log, "upper.in ");

  // A removed cached item is never returned, window or not.
  Panel* newest = addPanel("newest");
  // The tap above made upper the cached answer. Its destruction must clear that answer, or a
  // lookup inside the window could return a freed pointer.
  upper->removeFromParent();
  stepFrame();
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), newest);
}

// The age of the cached answer must not depend on wall time. Measured that way, it would turn
// negative after the jump and the old answer could stay for decades.
TEST_F(RegistriesTest, WallClockJumpsDoNotFreezeTheCache) {
  addPanel("lower");
  // Fills the cache before the jump; without this lookup there would be no old answer to get
  // stuck.
  EXPECT_NE(OrderedTouchNodeT_getTopItem(), nullptr);
  clock.SetWall(1000);  // the wall clock jumps back by decades
  Panel* upper = addPanel("upper");
  advanceClock(50);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), upper);
}

TEST_F(RegistriesTest, EmptyRegistriesGiveNothing) {
  EXPECT_EQ(KeyBackLayerT_getTopItem(), nullptr);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), nullptr);
  KeyBackLayerT_addItem(nullptr);  // logged, ignored
  OrderedTouchNodeT_removeItem(nullptr);
  EXPECT_TRUE(engine::LogCapture::contains("function:"));
  // The second lookup shows that the null item was not stored.
  EXPECT_EQ(KeyBackLayerT_getTopItem(), nullptr);
  EXPECT_TRUE(engine::LogCapture::contains("getTopItem: (0)"));
}

TEST_F(RegistriesTest, RegisteredFromConstructionToDestruction) {
  auto& registry = Kestov::SingletonObjectT<KeyBackLayerT_Manager>::instance();
  // Compared with a starting count, so the test does not rely on an empty registry.
  const size_t before = registry.count();
  Panel* p = Panel::create(&log, "off-stage");
  EXPECT_EQ(registry.count(), before + 1);
  EXPECT_TRUE(p->isKeypadEnabled());
  // Keeps the panel alive through removeFromParent(), so that step tests leaving the stage and not
  // destruction.
  p->retain();
  scene->addChild(p);
  p->removeFromParent();  // off the stage, still registered
  EXPECT_TRUE(registry.contains(p));
  // Gives up only the test's own reference. The pool still holds one until the next frame, and the
  // count falls back after that.
  p->release();
  advance(1.0 / 30);
  EXPECT_EQ(registry.count(), before);
}

// The tap is converted to the panel's own space and must lie strictly between 0 and the size. For
// 200 x 100 at the origin, x = 0 and x = 200 are outside, while (1, 1) and (199, 99) are inside.
TEST_F(RegistriesTest, InsideIsStrictAndInNodeSpace) {
  Panel* p = addPanel("p");
  p->setPosition(Point(0, 0));
  const struct {
    Point at;
    const char* expect;
  } cases[] = {
      {{0, 50}, "p.out "},  {{100, 0}, "p.out "},  {{1, 1}, "p.in "},
      {{199, 99}, "p.in "}, {{200, 50}, "p.out "}, {{100, 100}, "p.out "},
  };
  for (const auto& c : cases) {
    log.clear();
    engine::test::tap(c.at);
    EXPECT_EQ(log, c.expect) << c.at.x << "," << c.at.y;
  }
  // Scaled by 2 about its centre: the panel covers (-100, -50) to (300, 150)
  // on the screen, and that whole area is inside.
  p->setScale(2);
  // Undoing the scale about the centre (100, 50) turns (290, 140) into (195, 95), which is inside
  // 200 x 100. The later tap at x = 310 becomes 205 and is outside.
  for (const Point at : {Point(-90, -40), Point(290, 140), Point(250, 120)}) {
    log.clear();
    engine::test::tap(at);
    EXPECT_EQ(log, "p.in ") << at.x << "," << at.y;
  }
  log.clear();
  engine::test::tap(Point(310, 140));
  EXPECT_EQ(log, "p.out ");
}

// One outside tap must both remove the panel and still click the button. The panel covers (0, 0)
// to (200, 100), so (50, 50) is inside it and the button at (600, 600) is not.
TEST_F(RegistriesTest, ClickOutsideClosesAndPassesTheTapOn) {
  CButton* below = CButton::create("test/btn.png");
  below->setPosition(Point(600, 600));
  below->setPriority(10);
  scene->addChild(below);
  int clicks = 0;
  below->setButtonEvent(2, [&](int) { ++clicks; });

  ClosingPanel* panel = ClosingPanel::create();
  panel->setContentSize(Size(200, 100));
  scene->addChild(panel);
  engine::test::tap(Point(50, 50));  // inside: claimed, stays
  EXPECT_EQ(panel->getParent(), scene);
  EXPECT_EQ(clicks, 0);
  engine::test::tap(Point(600, 600));
  EXPECT_EQ(clicks, 1);
  // Reading the panel is still valid because no frame has run since create(), so the pool holds a
  // reference.
  EXPECT_EQ(panel->getParent(), nullptr);
  stepFrame();
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), nullptr);

  // Held by its parent only, the panel is freed inside its own touch handler.
  panel = ClosingPanel::create();
  panel->setContentSize(Size(200, 100));
  scene->addChild(panel);
  stepFrame();
  engine::test::tap(Point(600, 600));
  EXPECT_EQ(clicks, 2);
  // The panel pointer dangles by now, so the children are counted instead; the one left is the
  // button.
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  advanceClock(50);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), nullptr);
}

// Without an override of onBackKeyClicked() the layer leaves the stage during the key press, and
// the next frame destroys and so unregisters it.
TEST_F(RegistriesTest, DefaultBackKeyRemovesTheLayer) {
  KeyBackLayerT<engine::LayerColor>* layer = new KeyBackLayerT<engine::LayerColor>;
  layer->init();
  layer->autorelease();
  scene->addChild(layer);
  engine::test::backKey();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  stepFrame();
  EXPECT_EQ(KeyBackLayerT_getTopItem(), nullptr);
}

TEST_F(RegistriesTest, OneBackKeyClosesOnlyTheTopLayer) {
  for (int i = 0; i < 3; ++i) {
    auto* layer = new KeyBackLayerT<engine::Layer>;
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
  }
  // A single press must not run on through the stack: three children become two, then one after
  // the second press.
  engine::test::backKey();
  EXPECT_EQ(scene->getChildrenCount(), 2u);
  stepFrame();
  engine::test::backKey();  // the closed layer is gone: the next one takes the key at once
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Pairs are passed to selectItem() both ways round, because the winner must not depend on the
// argument order.
TEST_F(RegistriesTest, AncestorAndCrossTreeRules) {
  auto& touch = Kestov::SingletonObjectT<OrderedTouchNodeT_Manager>::instance();
  Panel* outer = addPanel("outer");
  Panel* inner = addPanel("inner", outer);
  EXPECT_EQ(touch.selectItem(outer, inner), inner);
  EXPECT_EQ(touch.selectItem(inner, outer), inner);
  inner->setZOrder(-1);  // drawn behind its ancestor
  EXPECT_EQ(touch.selectItem(outer, inner), outer);
  EXPECT_EQ(touch.selectItem(inner, outer), outer);

  // Cousins: decided by the siblings under the common ancestor.
  engine::Node* left = engine::Node::create();
  engine::Node* right = engine::Node::create();
  scene->addChild(left, 2);
  scene->addChild(right, 1);
  Panel* a = addPanel("a", left);
  // Its z of 9 counts only among the children of right. Under the scene, left with 2 beats right
  // with 1, so a wins.
  Panel* b = addPanel("b", right, 9);
  EXPECT_EQ(touch.selectItem(a, b), a);
  EXPECT_EQ(touch.selectItem(b, a), a);

  // Different trees: the one in the running scene wins.
  engine::Node* elsewhere = engine::Node::create();
  // Its tree is never attached to the scene, so it shares no ancestor with a. Being the later
  // arrival does not help it.
  Panel* offStage = addPanel("off", elsewhere);
  EXPECT_EQ(touch.selectItem(offStage, a), a);
  EXPECT_EQ(touch.selectItem(a, offStage), a);
  EXPECT_EQ(touch.selectItem(nullptr, a), a);
  EXPECT_EQ(touch.selectItem(a, nullptr), a);
  // An item compared with itself has no winner, so the result is null and not the item.
  EXPECT_EQ(touch.selectItemWithSameParent(a, a), nullptr);
}

class ClickNode : public ClickEventNodeT<engine::Node, 0> {
 public:
  ENGINE_CREATE_FUNC(ClickNode)
  void onTouched() override { log += "touched "; }
  void onClicked() override { log += "clicked "; }
  std::string log;
};

// The touch is reported on the press, the click only if the release is inside too. The node covers
// (10, 10) to (60, 60), so a release at (200, 200) leaves just the touch.
TEST_F(RegistriesTest, ClickEventNodeReportsTouchAndClick) {
  ClickNode* node = ClickNode::create();
  node->setContentSize(Size(50, 50));
  node->setPosition(Point(10, 10));
  scene->addChild(node);
  auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  EXPECT_EQ(dispatcher->getPriority(node), 0);
  engine::test::tap(Point(30, 30));
  EXPECT_EQ(node->log, "touched clicked ");
  node->log.clear();
  engine::test::pressMoveRelease(Point(30, 30), Point(200, 200));
  EXPECT_EQ(node->log, "touched ");
  node->log.clear();
  engine::test::tap(Point(10, 30));  // the left edge is outside
  EXPECT_EQ(node->log, "");
  // Keeps the node alive, so the check shows that leaving the stage ends the dispatcher
  // registration, without waiting for destruction.
  node->retain();
  node->removeFromParent();
  EXPECT_FALSE(dispatcher->isRegistered(node));
  node->release();
}

class SlidePanel : public KeyBackLayerT<AniLayerT<engine::LayerColor>> {
 public:
  ENGINE_CREATE_FUNC(SlidePanel)
};

// The slide moves the scene while the content waits at x = -1024, and at the end both are set to
// 0. Closing starts with the reverse jump and then slides the scene back to 0.
TEST_F(RegistriesTest, AniLayerSlidesInAndOut) {
  SlidePanel* panel = SlidePanel::create();
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  engine::Layer* content = panel->getContentLayer();
  EXPECT_EQ(content->getPosition(), Point(-1024, 0));
  EXPECT_EQ(content->getAnchorPoint(), Point(0.5f, 0.5f));
  advance(0.25);
  EXPECT_GT(scene->getPositionX(), 0);
  EXPECT_FALSE(panel->isOpened());
  advance(0.3);
  EXPECT_EQ(scene->getPosition(), Point(0, 0));
  EXPECT_EQ(content->getPosition(), Point(0, 0));
  EXPECT_TRUE(panel->isOpened());

  int closed = 0;
  panel->setCloseCallback([&] {
    ++closed;
    EXPECT_NE(panel->getParent(), nullptr);  // called before the removal
  });
  panel->StartCloseAction();
  panel->StartCloseAction();  // a second request while closing is ignored
  EXPECT_TRUE(panel->isClosing());
  EXPECT_EQ(scene->getPosition(), Point(0, 0));  // the jump comes with the next frame
  stepFrame();
  // The two jumps cancel out on screen: with the scene beyond 900 and the content at -1024, the
  // content still appears less than 124 from its resting place.
  EXPECT_GT(scene->getPositionX(), 900);
  EXPECT_EQ(content->getPosition(), Point(-1024, 0));
  advance(0.4);
  EXPECT_EQ(closed, 0);
  advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(scene->getPosition(), Point(0, 0));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Runs on after the close to show that two requests gave one callback.
  advance(1);
  EXPECT_EQ(closed, 1);
}

// Every combination the screens build compiles, enters and leaves the stage.
template <class T>
void enterAndLeave(engine::Scene* scene) {
  T* node = new T;
  // A fatal assertion ends only this helper, so the test goes on with the next combination.
  ASSERT_TRUE(node->init());
  node->autorelease();
  scene->addChild(node);
  engine::test::tap(Point(5, 5));
  engine::test::backKey();
  // The tap or the back key may have removed the node already. The pool's reference keeps it alive
  // for this call, which must then cope with a node that has no parent.
  node->removeFromParent();
}

TEST_F(RegistriesTest, TheCombinationsInUse) {
  using engine::Layer;
  using engine::LayerColor;
  enterAndLeave<KeyBackLayerT<Layer>>(scene);
  enterAndLeave<KeyBackLayerT<LayerColor>>(scene);
  enterAndLeave<KeyBackLayerT<CBaseLayer>>(scene);
  enterAndLeave<KeyBackLayerT<AniLayerT<Layer>>>(scene);
  enterAndLeave<KeyBackLayerT<AniLayerT<LayerColor>>>(scene);
  enterAndLeave<KeyBackLayerT<OrderedTouchNodeT<LayerColor>>>(scene);
  enterAndLeave<OrderedTouchNodeT<KeyBackLayerT<Layer>>>(scene);
  enterAndLeave<OrderedTouchNodeT<LayerColor>>(scene);
  enterAndLeave<OrderedTouchNodeT<KeyBackLayerT<LayerColor>>>(scene);
  enterAndLeave<OrderedTouchNodeT<Layer>>(scene);
  enterAndLeave<ClickOutsideToCloseT<KeyBackLayerT<Layer>>>(scene);
  enterAndLeave<ClickOutsideToCloseT<KeyBackLayerT<LayerColor>>>(scene);
  enterAndLeave<ClickEventNodeT<engine::Node, 0>>(scene);
  enterAndLeave<AniLayerT<Layer>>(scene);
  enterAndLeave<AniLayerT<LayerColor>>(scene);
  // Lets the pool free the nodes; the lookups then show that no combination leaves an entry
  // behind.
  advance(1);
  EXPECT_EQ(KeyBackLayerT_getTopItem(), nullptr);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), nullptr);
}

}  // namespace
