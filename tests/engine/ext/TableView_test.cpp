#include "engine/TableView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::Point;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

// Rows of 100 x 50; counts how many cells it had to make.
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
    unsigned int count = 20;
    Size cell{100, 50};
    int made = 0;
    int recycled = 0;
    std::vector<unsigned int> touched;
    bool removeOnTouch = false;

    Size cellSizeForTable(TableView*) override { return cell; }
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
    std::vector<unsigned int> living(TableView* t) {
        std::vector<unsigned int> out;
        for (unsigned int i = 0; i < rows_.count; ++i) {
            if (t->cellAtIndex(i) != nullptr) out.push_back(i);
        }
        return out;
    }

    engine::Scene* scene_ = nullptr;
    Rows rows_;
};

TEST_F(TableViewTest, TopDownListOpensOnItsFirstCellsAtTheTop) {
    TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(t->getContainerSize(), Size(100, 1000));
    EXPECT_EQ(t->getContentOffset(), Point(0, -880));
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0, 950));
    EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Point(0, 900));
}

TEST_F(TableViewTest, BottomUpListStartsFromTheBottom) {
    TableView* t = make({100, 120}, TableView::VerticalFillOrder::BOTTOM_UP);
    EXPECT_EQ(t->cellAtIndex(19)->getPosition(), Point(0, 950));
    t->setContentOffset(Point(0, 0));
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0, 0));
}

TEST_F(TableViewTest, ScrolledOutCellsAreReusedNotRemade) {
    TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(rows_.made, 3);
    rows_.recycled = 0;
    t->setContentOffset(Point(0, 0));  // the bottom of the list
    EXPECT_EQ(living(t), (std::vector<unsigned int>{17, 18, 19}));
    EXPECT_EQ(rows_.made, 3);
    EXPECT_EQ(rows_.recycled, 3);
    for (int y = 0; y >= -880; y -= 10) t->setContentOffset(Point(0, static_cast<float>(y)));
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_LE(rows_.made, 5);  // only while more rows straddle the view
    EXPECT_EQ(t->usedCellCount() + t->freeCellCount(), static_cast<size_t>(rows_.made));
}

TEST_F(TableViewTest, ReloadRecyclesEveryCellAndAsksAgain) {
    TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
    rows_.count = 2;
    t->reloadData();
    EXPECT_EQ(t->getContainerSize(), Size(100, 100));
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(rows_.made, 3);
    rows_.count = 0;
    t->reloadData();
    EXPECT_EQ(t->usedCellCount(), 0u);
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, HorizontalTableLaysCellsOutLeftToRight) {
    rows_.cell = Size(365, 415);
    rows_.count = 76;
    TableView* t = make({720, 415}, TableView::VerticalFillOrder::TOP_DOWN, engine::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(t->getContainerSize(), Size(76 * 365, 415));
    EXPECT_EQ(t->getContentOffset(), Point(0, 0));
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Point(365, 0));
}

TEST_F(TableViewTest, TapOnACellTouchesItButADragDoesNot) {
    TableView* t = make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
    engine::test::tap(Point(50, 100));  // cell 0 covers window y 70..120
    engine::test::tap(Point(50, 10));   // cell 2
    EXPECT_EQ(rows_.touched, (std::vector<unsigned int>{0, 2}));
    engine::test::pressMoveRelease(Point(50, 20), Point(50, 60), 2);
    EXPECT_EQ(rows_.touched.size(), 2u);
    (void)t;
}

TEST_F(TableViewTest, DelegateMayRemoveTheTableFromTheTouch) {
    make({100, 120}, TableView::VerticalFillOrder::TOP_DOWN);
    rows_.removeOnTouch = true;
    engine::test::tap(Point(50, 100));
    engine::Director::getInstance()->advance(0.1);
    EXPECT_EQ(rows_.touched, (std::vector<unsigned int>{0}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, InsertAndRemoveShiftTheLivingCells) {
    rows_.count = 3;
    TableView* t = make({100, 200}, TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
    rows_.count = 4;
    t->insertCellAtIndex(1);
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2, 3}));
    EXPECT_EQ(t->cellAtIndex(3)->getPosition(), Point(0, 0));
    rows_.count = 3;
    t->removeCellAtIndex(0);
    EXPECT_EQ(living(t), (std::vector<unsigned int>{0, 1, 2}));
}

}  // namespace
