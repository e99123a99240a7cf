#include "engine/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "engine/Touch.h"

namespace {

using engine::Director;
using engine::Layer;
using engine::Point;
using engine::ScrollView;
using engine::Size;

struct Reports : engine::ScrollViewDelegate {
  int scrolls = 0;
  int zooms = 0;
  void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
  void scrollViewDidZoom(ScrollView*) override { ++zooms; }
};

class ScrollViewTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = engine::test::runScene();
  }
  // A view of w x h at `at` holding content of cw x ch.
  ScrollView* make(Size view, Size content, ScrollView::Direction d, Point at = Point(0, 0)) {
    ScrollView* v = ScrollView::create(view);
    v->setDirection(d);
    v->setPosition(at);
    v->getContainer()->setContentSize(content);
    v->setDelegate(&reports_);
    scene_->addChild(v);
    return v;
  }
  void frames(double seconds) { Director::getInstance()->advance(seconds); }

  engine::Scene* scene_ = nullptr;
  Reports reports_;
};

TEST_F(ScrollViewTest, LimitsFollowViewAndScaledContainer) {
  struct Case {
    Size view, content;
    float scale;
    Point min;
  } cases[] = {
      {{100, 100}, {100, 300}, 1, {0, -200}},
      {{100, 100}, {400, 100}, 1, {-300, 0}},
      {{100, 100}, {100, 300}, 0.5f, {50, -50}},
      {{550, 350}, {550, 480}, 1, {0, -130}},  // eight phrases of 60 in a 350 view
      {{100, 100}, {50, 50}, 1, {50, 50}},     // smaller content sits against the top edge
  };
  for (const Case& c : cases) {
    ScrollView* v = make(c.view, c.content, ScrollView::Direction::BOTH);
    v->getContainer()->setScale(c.scale);
    EXPECT_EQ(v->minContainerOffset(), c.min);
    EXPECT_EQ(v->maxContainerOffset(), Point(0, 0));
    v->removeFromParent();
  }
}

TEST_F(ScrollViewTest, OffsetIsClampedOnlyWithoutBounce) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  v->setContentOffset(Point(0, -250));
  EXPECT_EQ(v->getContentOffset(), Point(0, -250));
  v->setBounceable(false);
  v->setContentOffset(Point(0, -250));
  EXPECT_EQ(v->getContentOffset(), Point(0, -200));
  v->setContentOffset(Point(10, 40));
  EXPECT_EQ(v->getContentOffset(), Point(0, 0));
  EXPECT_EQ(reports_.scrolls, 3);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterTheBounceTimeReportingEachFrame) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  v->setContentOffset(Point(0, -200));
  reports_.scrolls = 0;
  v->setContentOffset(Point(0, -100), true);
  EXPECT_TRUE(v->isAnimating());
  EXPECT_EQ(v->getContentOffset(), Point(0, -200));  // nothing moves before a frame
  frames(ScrollView::kBounceDuration + 2.0 / 30);
  EXPECT_FALSE(v->isAnimating());
  EXPECT_TRUE(v->getContentOffset().fuzzyEquals(Point(0, -100), 0.01f));
  EXPECT_GE(reports_.scrolls, 5);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongTheDirectionOnly) {
  ScrollView* v = make({100, 100}, {300, 300}, ScrollView::Direction::VERTICAL);
  v->setContentOffset(Point(0, -200));
  engine::test::touchBegin(Point(50, 50));
  EXPECT_TRUE(v->isDragging());
  EXPECT_FALSE(v->isTouchMoved());
  engine::test::touchMove(Point(70, 80));
  EXPECT_TRUE(v->isTouchMoved());
  EXPECT_EQ(v->getContentOffset(), Point(0, -170));
  engine::test::touchEnd(Point(70, 80));
  EXPECT_FALSE(v->isDragging());
  EXPECT_TRUE(v->isDeaccelerating());
  frames(3);
  EXPECT_FALSE(v->isDeaccelerating());
  EXPECT_FALSE(v->isAnimating());
  const Point o = v->getContentOffset();
  EXPECT_EQ(o.x, 0);
  EXPECT_GE(o.y, -200);
  EXPECT_LE(o.y, 0);
  EXPECT_GT(o.y, -170);  // the glide carried on upwards
}

TEST_F(ScrollViewTest, DragPastTheEdgeStopsAtTheInsetAndBouncesBack) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  v->setContentOffset(Point(0, 0));
  engine::test::touchBegin(Point(50, 10));
  engine::test::touchMove(Point(50, 60));
  EXPECT_EQ(v->getContentOffset(), Point(0, 20));  // a fifth of the view past the limit
  engine::test::touchEnd(Point(50, 60));
  frames(1);
  EXPECT_TRUE(v->getContentOffset().fuzzyEquals(Point(0, 0), 0.01f));
}

TEST_F(ScrollViewTest, TouchOutsideTheViewIsNotClaimed) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL, Point(200, 200));
  engine::test::touchBegin(Point(150, 250));
  EXPECT_FALSE(v->isDragging());
  engine::test::touchEnd(Point(150, 250));
  engine::test::touchBegin(Point(250, 250));
  EXPECT_TRUE(v->isDragging());
  engine::test::touchEnd(Point(250, 250));
  EXPECT_TRUE(v->isPointInViewRect(Point(299, 299)));
  EXPECT_FALSE(v->isPointInViewRect(Point(301, 250)));
}

TEST_F(ScrollViewTest, InvisibleViewTakesNoTouch) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  scene_->setVisible(false);
  engine::test::touchBegin(Point(50, 50));
  EXPECT_FALSE(v->isDragging());
  engine::test::touchEnd(Point(50, 50));
}

// Counts touches that reach a delegate asked after the scroll view.
struct Behind : Layer {
  int began = 0;
  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    ++began;
    return true;
  }
};

TEST_F(ScrollViewTest, ClaimedTouchesAreNotSwallowed) {
  make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  Behind* behind = new Behind();
  behind->init();
  behind->autorelease();
  behind->setTouchMode(engine::TouchMode::OneByOne);
  behind->setTouchPriority(10);
  behind->setTouchEnabled(true);
  scene_->addChild(behind);
  engine::test::tap(Point(50, 50));
  EXPECT_EQ(behind->began, 1);
  // A view asked to swallow keeps its touches.
  ScrollView* modal = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  modal->removeFromParentAndCleanup(false);
  modal->setSwallowsTouches(true);
  scene_->addChild(modal);
  engine::test::tap(Point(50, 50));
  EXPECT_EQ(behind->began, 1);
}

TEST_F(ScrollViewTest, PriorityChangedOnTheStageTakesEffect) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  Behind* before = new Behind();
  before->init();
  before->autorelease();
  before->setTouchMode(engine::TouchMode::OneByOne);
  before->setTouchPriority(-5);  // asked first, swallows
  before->setTouchEnabled(true);
  scene_->addChild(before);
  engine::test::touchBegin(Point(50, 50));
  EXPECT_FALSE(v->isDragging());
  engine::test::touchEnd(Point(50, 50));
  v->setTouchPriority(-10);
  engine::test::touchBegin(Point(50, 50));
  EXPECT_TRUE(v->isDragging());
  engine::test::touchEnd(Point(50, 50));
  EXPECT_EQ(before->began, 2);
}

// The room list's paging: snap to the nearest 900-wide page once a drag has ended.
struct Pager : engine::ScrollViewDelegate {
  bool dragSeen = false;
  int snaps = 0;
  void scrollViewDidScroll(ScrollView* v) override {
    if (v->isDragging()) {
      dragSeen = true;
      return;
    }
    if (!dragSeen) return;
    dragSeen = false;
    const float x = v->getContentOffset().x;
    if (x < v->minContainerOffset().x || x > v->maxContainerOffset().x) return;
    ++snaps;
    v->setContentOffset(Point(std::trunc((x - 450) / 900) * 900, 0), true);
  }
};

TEST_F(ScrollViewTest, PagingSnapsToTheNearestPageAfterADrag) {
  struct Case {
    float start;
    float dragBy;
    float page;
  } cases[] = {{0, -500, -900}, {0, -300, 0}, {-900, -500, -1800}, {-900, 300, -900}, {-900, 500, 0}};
  for (const Case& c : cases) {
    ScrollView* v = make({900, 500}, {2700, 500}, ScrollView::Direction::HORIZONTAL);
    Pager pager;
    v->setDelegate(&pager);
    v->setContentOffset(Point(c.start, 0));
    const float from = c.dragBy < 0 ? 850 : 50;
    engine::test::pressMoveRelease(Point(from, 250), Point(from + c.dragBy, 250), 5);
    frames(2);
    EXPECT_GE(pager.snaps, 1) << c.dragBy;
    EXPECT_TRUE(v->getContentOffset().fuzzyEquals(Point(c.page, 0), 0.01f))
        << c.dragBy << " -> " << v->getContentOffset().x;
    v->setDelegate(nullptr);
    v->removeFromParent();
  }
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  engine::Node* item = engine::Node::create();
  v->addChild(item, 3, 77);
  EXPECT_EQ(item->getParent(), v->getContainer());
  EXPECT_EQ(v->getContainer()->getChildByTag(77), item);
  EXPECT_EQ(item->getAnchorPoint(), Point(0, 0));
}

TEST_F(ScrollViewTest, ZoomKeepsWithinScaleLimitsAndReports) {
  ScrollView* v = make({100, 100}, {200, 200}, ScrollView::Direction::BOTH);
  v->setMinScale(0.5f);
  v->setMaxScale(2);
  v->setZoomScale(3);
  EXPECT_EQ(v->getZoomScale(), 2);
  v->setZoomScale(0.1f);
  EXPECT_EQ(v->getZoomScale(), 0.5f);
  EXPECT_EQ(reports_.zooms, 2);
}

TEST_F(ScrollViewTest, RemovingTheViewFromItsOwnDelegateDuringAGlideIsSafe) {
  ScrollView* v = make({100, 100}, {100, 300}, ScrollView::Direction::VERTICAL);
  struct Remover : engine::ScrollViewDelegate {
    bool armed = false;
    void scrollViewDidScroll(ScrollView* view) override {
      if (armed && !view->isDragging()) {
        armed = false;
        view->removeFromParent();
      }
    }
  } remover;
  v->setDelegate(&remover);
  v->setContentOffset(Point(0, -200));
  engine::test::touchBegin(Point(50, 20));
  engine::test::touchMove(Point(50, 60));
  remover.armed = true;
  engine::test::touchEnd(Point(50, 60));
  frames(1);
  EXPECT_FALSE(remover.armed);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// The game list hides its arrow on any scroll report and the endgame list
// clears its mark; a plain tap on an item must report none.
TEST_F(ScrollViewTest, TapWithoutMovingReportsNoScroll) {
  ScrollView* v = make({1024, 768}, {1500, 768}, ScrollView::Direction::HORIZONTAL);
  reports_.scrolls = 0;
  engine::test::tap(Point(500, 300));
  frames(1);
  EXPECT_EQ(reports_.scrolls, 0);
  EXPECT_EQ(v->getContentOffset(), Point(0, 0));
}

// A drag past either end is not snapped: the first report after the drag is
// out of bounds, so the view's own bounce brings it back to the end page.
TEST_F(ScrollViewTest, PagingLeavesAnOverdragToTheBounce) {
  struct Case {
    float start;
    float from;
    float dragBy;
  } cases[] = {{0, 50, 100}, {-1800, 850, -100}};
  for (const Case& c : cases) {
    ScrollView* v = make({900, 500}, {2700, 500}, ScrollView::Direction::HORIZONTAL);
    Pager pager;
    v->setDelegate(&pager);
    v->setContentOffset(Point(c.start, 0));
    engine::test::pressMoveRelease(Point(c.from, 250), Point(c.from + c.dragBy, 250), 4);
    frames(2);
    EXPECT_EQ(pager.snaps, 0) << c.start;
    EXPECT_FALSE(pager.dragSeen) << c.start;
    EXPECT_FALSE(v->isAnimating()) << c.start;
    EXPECT_TRUE(v->getContentOffset().fuzzyEquals(Point(c.start, 0), 0.01f))
        << c.start << " -> " << v->getContentOffset().x;
    v->setDelegate(nullptr);
    v->removeFromParent();
  }
}

// The quick-phrase dialog: a modal layer that claims every touch holds a
// phrase list; the table moves the dialog, the list and every row to -1000
// once they are on the stage. The list must still drag and the rows still
// see taps.
struct Modal : Layer {
  int began = 0;
  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    ++began;
    return true;
  }
};
struct Row : Layer {
  int began = 0, ended = 0;
  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    ++began;
    return true;
  }
  void onTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }
};

TEST_F(ScrollViewTest, ListInsideAModalLayerStillDragsAtTheModalPriority) {
  Modal* dialog = new Modal();
  dialog->init();
  dialog->autorelease();
  dialog->setTouchMode(engine::TouchMode::OneByOne);  // claims and swallows
  dialog->setTouchEnabled(true);
  ScrollView* list = ScrollView::create(Size(550, 350));
  list->setDirection(ScrollView::Direction::VERTICAL);
  list->getContainer()->setContentSize(Size(550, 480));
  list->setPosition(Point(50, 50));
  Row* row = new Row();
  row->init();
  row->autorelease();
  row->setContentSize(Size(550, 60));
  row->setTouchMode(engine::TouchMode::OneByOne);
  row->setSwallowsTouches(false);
  row->setTouchEnabled(true);
  list->addChild(row);
  dialog->addChild(list);
  scene_->addChild(dialog);
  list->setContentOffset(list->minContainerOffset());  // opens at the top
  dialog->setTouchPriority(-1000);
  list->setTouchPriority(-1000);
  row->setTouchPriority(-1000);

  engine::test::tap(Point(100, 100));
  EXPECT_EQ(row->ended, 1);
  EXPECT_EQ(dialog->began, 1);  // the dialog still takes it, after the list
  engine::test::pressMoveRelease(Point(300, 100), Point(300, 200), 4);
  frames(1);
  EXPECT_GT(list->getContentOffset().y, -130);  // dragged up from the top
}

// A finger that lands while a paging snap is still moving takes the list
// over at once; the snap neither drags it back nor reports on the finger's behalf.
TEST_F(ScrollViewTest, DragDuringAnAnimatedOffsetTakesOver) {
  ScrollView* v = make({900, 500}, {2700, 500}, ScrollView::Direction::HORIZONTAL);
  v->setContentOffset(Point(-900, 0), true);
  frames(1.0 / 30);
  ASSERT_TRUE(v->isAnimating());
  const float x = v->getContentOffset().x;
  engine::test::touchBegin(Point(450, 250));
  EXPECT_FALSE(v->isAnimating());
  frames(ScrollView::kBounceDuration);
  EXPECT_EQ(v->getContentOffset().x, x);  // no further step of the snap
  engine::test::touchMove(Point(400, 250));
  EXPECT_EQ(v->getContentOffset().x, x - 50);
  frames(ScrollView::kBounceDuration);
  EXPECT_EQ(v->getContentOffset().x, x - 50);
  engine::test::touchEnd(Point(400, 250));
}

// A list shorter than its view rests against the top edge (the minimum
// offset lies above the maximum); a drag moves it with the finger from there
// instead of jumping, and on release it settles back where it rested.
TEST_F(ScrollViewTest, ShortContentFollowsTheFingerAndSettlesBack) {
  ScrollView* v = make({100, 100}, {100, 50}, ScrollView::Direction::VERTICAL);
  v->setContentOffset(v->minContainerOffset());
  ASSERT_EQ(v->getContentOffset(), Point(0, 50));
  engine::test::touchBegin(Point(50, 40));
  engine::test::touchMove(Point(50, 41));
  EXPECT_EQ(v->getContentOffset(), Point(0, 51));
  engine::test::touchMove(Point(50, 31));
  EXPECT_EQ(v->getContentOffset(), Point(0, 41));
  engine::test::touchEnd(Point(50, 31));
  frames(1);
  EXPECT_TRUE(v->getContentOffset().fuzzyEquals(Point(0, 50), 0.01f)) << v->getContentOffset().y;
}

}  // namespace
