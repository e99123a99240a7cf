#pragma once
// A scroll view of cells supplied by a data source, with cell reuse.
//
// Only the cells that meet the view exist as children of the container; a
// cell that scrolls out of sight is reset and put into a free queue, from
// which the data source takes it again with dequeueCell(). Cells sit at
// offsets accumulated from the data source's sizes: from the bottom (or the
// left) for BOTTOM_UP, from the top for TOP_DOWN. reloadData() recycles every
// cell and asks the data source again. A touch that begins on a cell and ends
// on it without scrolling the view calls the delegate's tableCellTouched.
#include <set>
#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
 public:
  ENGINE_CREATE_FUNC(TableViewCell)
  static constexpr unsigned int kInvalidIndex = 0xFFFFFFFFu;
  unsigned int getIdx() const { return idx_; }
  void setIdx(unsigned int idx) { idx_ = idx; }
  // Called when the cell goes to the free queue.
  virtual void reset() { idx_ = kInvalidIndex; }
  const char* typeName() const override { return "TableViewCell"; }

 private:
  unsigned int idx_ = kInvalidIndex;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForTable(TableView* table) {
    (void)table;
    return Size();
  }
  virtual Size tableCellSizeForIndex(TableView* table, unsigned int idx) {
    (void)idx;
    return cellSizeForTable(table);
  }
  virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
  virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
    (void)table;
    (void)cell;
  }
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
    (void)table;
    (void)cell;
  }
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
    (void)table;
    (void)cell;
  }
};

class TableView : public ScrollView, public ScrollViewDelegate {
 public:
  enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };

  static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
  ~TableView() override;
  bool initWithViewSize(const Size& size, Node* container = nullptr) override;

  TableViewDataSource* getDataSource() const { return dataSource_; }
  void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
  TableViewDelegate* getDelegate() const { return tableDelegate_; }
  void setDelegate(TableViewDelegate* delegate) { tableDelegate_ = delegate; }

  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  void reloadData();
  void updateCellAtIndex(unsigned int idx);
  void insertCellAtIndex(unsigned int idx);
  void removeCellAtIndex(unsigned int idx);
  // A cell from the free queue (autoreleased), or null when none is free.
  TableViewCell* dequeueCell();
  // The living cell of that index, or null when it is out of sight.
  TableViewCell* cellAtIndex(unsigned int idx) const;

  size_t usedCellCount() const { return cellsUsed_.size(); }
  size_t freeCellCount() const { return cellsFreed_.size(); }
  // Offset of a cell's origin in the container, as laid out now.
  Point offsetFromIndex(unsigned int idx) const;

  void scrollViewDidScroll(ScrollView* view) override;
  void scrollViewDidZoom(ScrollView* view) override { (void)view; }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  const char* typeName() const override { return "TableView"; }

 private:
  unsigned int indexFromOffset(Point offset) const;
  long rawIndexFromOffset(const Point& offset) const;
  void updateCellPositions();
  void updateContentSize();
  void moveCellOutOfSight(TableViewCell* cell);
  void setIndexForCell(unsigned int idx, TableViewCell* cell);
  void addCellIfNecessary(TableViewCell* cell);
  void clearTouchedCell();

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
  Direction oldDirection_ = Direction::NONE;
  std::vector<float> positions_;            // count + 1 offsets along the scrolling axis
  std::vector<TableViewCell*> cellsUsed_;   // retained, sorted by index
  std::vector<TableViewCell*> cellsFreed_;  // retained
  std::set<unsigned int> indices_;
  TableViewCell* touchedCell_ = nullptr;  // one of cellsUsed_, not retained
};

}  // namespace engine
