/*
 * Builds tables over small data sources, moves them by offset or simulated touch, and checks which
 * cells are alive, where they lie and what the delegate heard. Cells are placed in container
 * coordinates from the bottom, so a cell's window position is its own plus the content offset and
 * the table's position. Tests change the row count in the data source first and then tell the
 * table through a reload, insert or remove. The data sources double as delegates, so what they
 * record shows the order of scrolls and touches.
 */
#include "engine/TableView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TestSupport.h"
#include "engine/UILayout.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::Point;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

// Rows of 100 x 50; counts how many cells it had to make.
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
  // The table learns of a new value only when told, so tests follow a change with reloadData,
  // insertCellAtIndex or removeCellAtIndex.
  unsigned int count = 20;
  Size cell{100, 50};
  // Goes up only when the table had no free cell to hand back, so it measures reuse.
  int made = 0;
  int recycled = 0;
  std::vector<unsigned int> touched;
  bool removeOnTouch = false;

  Size cellSizeForTable(TableView*) override { return cell; }
  // Takes a free cell first and creates one only when there is none. The index is unused, as these
  // cells show nothing that depends on it.
  TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
    TableViewCell* c = table->dequeueCell();
    if (c == nullptr) {
      c = TableViewCell::create();
      c->setContentSize(cell);
      ++made;
    }
    return c;
  }
  unsigned int numberOfCellsInTableView(TableView*) override { return count; }
  void tableCellTouched(TableView* table, TableViewCell* c) override {
    // The index is read before the table may be removed, since removal can take the cell with it.
    touched.push_back(c->getIdx());
    if (removeOnTouch) table->removeFromParent();
  }
  void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
};

class TableViewTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = engine::test::runScene();
  }
  // Direction and fill order are set before reloadData, which lays out the cells by them.
  TableView* make(Size view, TableView::VerticalFillOrder order,
                  engine::ScrollView::Direction d = engine::ScrollView::Direction::VERTICAL) {
    TableView* t = TableView::create(&rows_, view);
    t->setDirection(d);
    t->setVerticalFillOrder(order);
    t->setDelegate(&rows_);
    scene_->addChild(t);
    t->reloadData();
    return t;
  }
  // Asks for each index below the current count and keeps those that have a cell. Rows out of view
  // have none.
  std::vector<unsigned int> living(TableView* t) {
    std::vector<unsigned int> out;
    for (unsigned int i = 0; i < rows_.count; ++i) {
      if (t->cellAtIndex(i) != nullptr) out.push_back(i);
    }
    return out;
  }

  engine::Scene* scene_ = nullptr;
  // Shared by the tables of a test, so its counters add up until a test resets them.
  Rows rows_;
};

TEST_F(TableViewTest, TopDownListOpensOnItsFirstCellsAtTheTop) {
  TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
  // 20 rows of 50 make 1000. To show the top in a 120-high view the offset is 120 - 1000 = -880.
  EXPECT_EQ(t->getContainerSize(), Size(100, 1000));
  EXPECT_EQ(t->getContentOffset(), Point(0, -880));
  // The view shows container y 880 to 1000. Cell 2 spans 850 to 900, so it is alive though only
  // partly visible.
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0, 950));
  EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Point(0, 900));
}

TEST_F(TableViewTest, BottomUpListStartsFromTheBottom) {
  TableView* t = make({100, 120}, TableView::VerticalFillOrder::BOTTOM_UP);
  // Filled from the bottom, cell 19 starts at 19 * 50 = 950.
  EXPECT_EQ(t->cellAtIndex(19)->getPosition(), Point(0, 950));
  t->setContentOffset(Point(0, 0));
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0, 0));
}

TEST_F(TableViewTest, ScrolledOutCellsAreReusedNotRemade) {
  TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
  EXPECT_EQ(rows_.made, 3);
  // Leaves out whatever was recycled while the table was set up.
  rows_.recycled = 0;
  t->setContentOffset(Point(0, 0));  // the bottom of the list
  EXPECT_EQ(living(t), (std::vector<unsigned int>{17, 18, 19}));
  // All three old cells leave and three new rows appear, so the old ones have to be freed before
  // new ones are asked for.
  EXPECT_EQ(rows_.made, 3);
  EXPECT_EQ(rows_.recycled, 3);
  // Small steps pass through offsets where four rows show at once. At -40 the view covers 40 to
  // 160, which touches the rows starting at 0, 50, 100 and 150.
  for (int y = 0; y >= -880; y -= 10) t->setContentOffset(Point(0, static_cast<float>(y)));
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_LE(rows_.made, 5);  // only while more rows straddle the view
  // Each cell made is either in use or waiting for reuse; none is lost.
  EXPECT_EQ(t->usedCellCount() + t->freeCellCount(), static_cast<size_t>(rows_.made));
}

TEST_F(TableViewTest, ReloadRecyclesEveryCellAndAsksAgain) {
  TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
  rows_.count = 2;
  t->reloadData();
  EXPECT_EQ(t->getContainerSize(), Size(100, 100));
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1}));
  // The two remaining rows reuse cells from the first load.
  EXPECT_EQ(rows_.made, 3);
  rows_.count = 0;
  t->reloadData();
  EXPECT_EQ(t->usedCellCount(), 0u);
  // Free cells don't stay in the container as children.
  EXPECT_EQ(t->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, HorizontalTableLaysCellsOutLeftToRight) {
  rows_.cell = Size(365, 415);
  rows_.count = 76;
  TableView* t =
      make({720, 415}, TableView::VerticalFillOrder::TOP_DOWN, engine::ScrollView::Direction::HORIZONTAL);
  EXPECT_EQ(t->getContainerSize(), Size(76 * 365, 415));
  EXPECT_EQ(t->getContentOffset(), Point(0, 0));
  // Cell 1 spans x 365 to 730 and reaches past the view's 720, so cell 2 isn't needed yet.
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1}));
  EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Point(365, 0));
}

TEST_F(TableViewTest, TapOnACellTouchesItButADragDoesNot) {
  TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
  engine::test::tap(Point(50, 100));  // cell 0 covers window y 70..120
  // Cell 2 spans 850 to 900 in the container, which is window y -30 to 20.
  engine::test::tap(Point(50, 10));   // cell 2
  EXPECT_EQ(rows_.touched, (std::vector<unsigned int>{0, 2}));
  // The press lands on cell 2, but the finger moves 40 before release, so it counts as a drag.
  engine::test::pressMoveRelease(Point(50, 20), Point(50, 60), 2);
  EXPECT_EQ(rows_.touched.size(), 2u);
  (void)t;
}

TEST_F(TableViewTest, DelegateMayRemoveTheTableFromTheTouch) {
  make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
  rows_.removeOnTouch = true;
  engine::test::tap(Point(50, 100));
  // Runs frames after the removal, so that work still pending for the table would show up here.
  engine::Director::getInstance()->advance(0.1);
  EXPECT_EQ(rows_.touched, (std::vector<unsigned int>{0}));
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, InsertAndRemoveShiftTheLivingCells) {
  // Three rows take 150 of the 200-high view, so there is room for a fourth and all cells stay
  // alive.
  rows_.count = 3;
  TableView* t = make({100, 200}, TableView::VerticalFillOrder::TOP_DOWN);
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
  // The count changes before the insert call, so the data source already agrees when the table
  // asks it.
  rows_.count = 4;
  t->insertCellAtIndex(1);
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2, 3}));
  // Four rows of 50 fill the view exactly, which puts the last one at 0.
  EXPECT_EQ(t->cellAtIndex(3)->getPosition(), Point(0, 0));
  rows_.count = 3;
  t->removeCellAtIndex(0);
  // The cells after the removed one move down by one index, so no gap is left at 0.
  EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
}

// Cells made the usual way: a plain cell holding pictures, never sized.
struct BareRows : engine::TableViewDataSource, engine::TableViewDelegate {
  std::vector<unsigned int> touched;
  Size cellSizeForTable(TableView*) override { return Size(100, 50); }
  TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
    TableViewCell* c = table->dequeueCell();
    return c != nullptr ? c : TableViewCell::create();
  }
  unsigned int numberOfCellsInTableView(TableView*) override { return 20; }
  void tableCellTouched(TableView*, TableViewCell* c) override { touched.push_back(c->getIdx()); }
};

TEST_F(TableViewTest, CellsWithoutAContentSizeStillTakeTaps) {
  BareRows bare;
  TableView* t = TableView::create(&bare, Size(100, 120));
  t->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  t->setDelegate(&bare);
  scene_->addChild(t);
  t->reloadData();
  // Confirms the precondition: with an empty cell size, the taps below can only be matched by the
  // cell's slot.
  ASSERT_EQ(t->cellAtIndex(0)->getContentSize(), Size());
  engine::test::tap(Point(50, 100));  // the slot of cell 0: window y 70..120
  engine::test::tap(Point(50, 60));   // cell 1
  engine::test::tap(Point(150, 60));  // right of the view: no cell
  EXPECT_EQ(bare.touched, (std::vector<unsigned int>{0, 1}));
}

// The endgame list: a tap on a cell marks it, any scroll clears the mark, and
// the button in the cell starts a game only while its cell is marked. The
// button takes a priority after the table's so that the table hears the end
// of the touch first.
struct MarkedList : engine::TableViewDataSource, engine::TableViewDelegate {
  // Set by a cell touch and cleared by a scroll or a start. The button's listener needs it set
  // when the touch ends.
  bool marked = false;
  std::vector<int> started;
  engine::Node* removeOnStart = nullptr;  // the list goes as the game starts
  Size cellSizeForTable(TableView*) override { return Size(365, 415); }
  unsigned int numberOfCellsInTableView(TableView*) override { return 76; }
  TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) override {
    TableViewCell* c = table->dequeueCell();
    if (c == nullptr) c = TableViewCell::create();
    // A reused cell still holds the button of its former row. Without this, buttons would pile up
    // and the old tag would report the wrong row.
    c->removeAllChildren();
    engine::ui::Button* b = engine::ui::Button::create();
    b->setContentSize(Size(300, 380));
    b->setAnchorPoint(Point(0, 0));
    b->setPosition(Point(30, 20));
    b->setTouchPriority(1);
    b->setSwallowTouches(false);
    // Carries the row index to the listener, which gets only the sender.
    b->setTag(static_cast<int>(idx));
    b->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
      if (type != engine::ui::TouchEventType::ENDED || !marked) return;
      started.push_back(static_cast<engine::Node*>(sender)->getTag());
      marked = false;
      // Comes last, after the tag is read and the mark cleared, because removing the list can also
      // take away the button that is calling.
      if (removeOnStart != nullptr) removeOnStart->removeFromParent();
    });
    c->addChild(b);
    return c;
  }
  void tableCellTouched(TableView*, TableViewCell*) override { marked = true; }
  void scrollViewDidScroll(engine::ScrollView*) override { marked = false; }
};

TEST_F(TableViewTest, ButtonInACellActsOnlyAfterATapThatDidNotScroll) {
  MarkedList list;
  TableView* t = TableView::create(&list, Size(720, 415));
  t->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  t->setDelegate(&list);
  // Shifts the cells by 10: the button of cell 0 spans window x 40 to 340 and that of cell 1 spans
  // 405 to 705.
  t->setPosition(Point(10, 0));
  scene_->addChild(t);
  t->reloadData();
  engine::test::tap(Point(200, 200));  // cell 0's button
  EXPECT_EQ(list.started, (std::vector<int>{0}));
  engine::test::tap(Point(500, 200));  // cell 1's button
  EXPECT_EQ(list.started, (std::vector<int>{0, 1}));
  // A drag that starts and ends on a button scrolls the list and starts nothing.
  engine::test::pressMoveRelease(Point(600, 200), Point(400, 200), 4);
  // Gives the glide time to run out before the mark and offset are checked.
  engine::Director::getInstance()->advance(1);
  EXPECT_EQ(list.started.size(), 2u);
  EXPECT_FALSE(list.marked);
  EXPECT_LT(t->getContentOffset().x, 0);
}

// The banker queue: a few rows of 52 in a 260-high list filled from the top.
TEST_F(TableViewTest, ShortListSitsAtItsFillEndAndTapsBesideItTouchNothing) {
  struct Case {
    TableView::VerticalFillOrder order;
    // Two rows take 104 of 260, so the content starts at 156. The upper row spans 208 to 260 with
    // its middle at 234, the lower one 156 to 208 with its middle at 182. A tap at 50 is below
    // both.
    float row0Y;  // window y of row 0's middle
    float emptyY;
  } cases[] = {
      // Rows against the top edge: row 0 on top when filled from the top,
      // under row 1 otherwise; the view's lower part is empty either way.
      {TableView::VerticalFillOrder::TOP_DOWN, 234, 50},
      {TableView::VerticalFillOrder::BOTTOM_UP, 182, 50},
  };
  for (const Case& c : cases) {
    rows_.count = 2;
    rows_.cell = Size(760, 52);
    // The fixture's record carries over from the previous case.
    rows_.touched.clear();
    TableView* t = make({800, 260}, c.order);
    engine::test::tap(Point(100, c.row0Y));
    engine::test::tap(Point(100, c.emptyY));
    EXPECT_EQ(rows_.touched, (std::vector<unsigned int>{0})) << static_cast<int>(c.order);
    // Otherwise this table would still be on the stage to hear the next case's taps.
    t->removeFromParent();
  }
}

TEST_F(TableViewTest, ButtonMayRemoveTheWholeListWhenItStartsAGame) {
  MarkedList list;
  TableView* t = TableView::create(&list, Size(720, 415));
  t->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  t->setDelegate(&list);
  scene_->addChild(t);
  t->reloadData();
  // Set once the table exists; the listener reads it when the button is released, not when the
  // cell is built.
  list.removeOnStart = t;
  engine::test::tap(Point(200, 200));
  engine::Director::getInstance()->advance(0.2);
  EXPECT_EQ(list.started, (std::vector<int>{0}));
  // The table was the scene's only child, so an empty scene shows that it is gone.
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  engine::test::tap(Point(200, 200));  // nothing is left to hear it
  EXPECT_EQ(list.started.size(), 1u);
}

}  // namespace
