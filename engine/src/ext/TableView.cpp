/*
 * Shows a list with only the cells near the view attached, and keeps those that scroll away for
 * reuse. Running totals in positions_ convert between indices and offsets. Scroll reports from the
 * base view reach scrollViewDidScroll, which recycles cells outside the visible range and asks the
 * data source for missing ones. cellsUsed_ stays sorted by index and indices_ mirrors it for
 * lookup; the used and freed lists each own one reference per cell. Positions must be rebuilt
 * before the content size, which is taken from their last entry.
 */
#include "engine/TableView.h"

#include <algorithm>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
  TableView* table = new TableView();
  if (!table->initWithViewSize(size, container)) {
    // The table is not yet in the autorelease pool here, so a failed one is deleted directly.
    delete table;
    return nullptr;
  }
  table->autorelease();
  table->setDataSource(dataSource);
  table->updateCellPositions();
  // The first call also moves the list to its start, and the scroll report from that move loads
  // the first cells. The data source and the positions must be in place by then.
  table->updateContentSize();
  return table;
}

TableView::~TableView() {
  // A cell is in one of the two lists at a time, and that list's single reference is released
  // here.
  for (TableViewCell* c : cellsUsed_) c->release();
  for (TableViewCell* c : cellsFreed_) c->release();
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
  if (!ScrollView::initWithViewSize(size, container)) return false;
  oldDirection_ = Direction::NONE;
  // The direction and delegate are set after the base initialiser, which would otherwise overwrite
  // them with BOTH and null.
  direction_ = Direction::VERTICAL;
  ScrollView::setDelegate(static_cast<ScrollViewDelegate*>(this));
  return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (fillOrder_ == order) return;
  fillOrder_ = order;
  // Without cells in use nothing has been placed under the old order, so no reload is needed.
  if (!cellsUsed_.empty()) reloadData();
}

void TableView::updateCellPositions() {
  const unsigned int count = dataSource_ != nullptr ? dataSource_->numberOfCellsInTableView(this) : 0;
  // One entry more than there are cells: heights 40, 60 and 50 give 0, 40, 100, 150. The last
  // entry is the total length, and neighbouring entries differ by a cell's size.
  positions_.assign(count + 1, 0);
  float current = 0;
  for (unsigned int i = 0; i < count; ++i) {
    positions_[i] = current;
    const Size s = dataSource_->tableCellSizeForIndex(this, i);
    current += direction_ == Direction::HORIZONTAL ? s.width : s.height;
  }
  positions_[count] = current;
}

void TableView::updateContentSize() {
  const float length = positions_.empty() ? 0 : positions_.back();
  Size size =
      direction_ == Direction::HORIZONTAL ? Size(length, viewSize_.height) : Size(viewSize_.width, length);
  setContentSize(size);
  // Only a new direction, or a reload that reset oldDirection_, moves the list to its start; other
  // size changes keep the offset. A vertical list of length 150 in a view of 100 starts at y -50,
  // which shows its top.
  if (oldDirection_ != direction_) {
    // A new direction starts at the first cell: the left, or the top of a list.
    if (direction_ == Direction::HORIZONTAL)
      setContentOffset(Point(0, 0));
    else
      setContentOffset(Point(0, minContainerOffset().y));
    oldDirection_ = direction_;
  }
}

Point TableView::offsetFromIndex(unsigned int idx) const {
  if (idx >= positions_.size()) return Point();
  Point offset = direction_ == Direction::HORIZONTAL ? Point(positions_[idx], 0) : Point(0, positions_[idx]);
  if (direction_ != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN) {
    const float height = idx + 1 < positions_.size() ? positions_[idx + 1] - positions_[idx] : 0;
    // Positions count from the top but nodes are placed from the bottom, so the start and the
    // cell's own height are taken off the total. With positions 0, 40, 100, 150, cell 0 lies at
    // 110 and cell 1 at 50.
    offset.y = getContainerSize().height - offset.y - height;
  }
  return offset;
}

long TableView::rawIndexFromOffset(const Point& offset) const {
  if (positions_.size() < 2) return -1;
  const float search = direction_ == Direction::HORIZONTAL ? offset.x : offset.y;
  // The last entry only marks an end, so the search stops one before it. With positions 0, 40,
  // 100, 150, a search for 120 tries cell 1, then finds cell 2. A value on a shared edge goes to
  // whichever cell is tried first.
  long low = 0, high = static_cast<long>(positions_.size()) - 2;
  while (high >= low) {
    long index = low + (high - low) / 2;
    float start = positions_[static_cast<size_t>(index)];
    float end = positions_[static_cast<size_t>(index) + 1];
    if (search >= start && search <= end) return index;
    if (search < start)
      high = index - 1;
    else
      low = index + 1;
  }
  // A value before the first cell counts as cell 0, while one past the end gives -1.
  return low <= 0 ? 0 : -1;
}

unsigned int TableView::indexFromOffset(Point offset) const {
  const long maxIdx = static_cast<long>(positions_.size()) - 2;
  if (maxIdx < 0) return TableViewCell::kInvalidIndex;
  if (direction_ != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN) {
    // Turns a height from the bottom into a distance from the top, as positions_ counts: in a list
    // 150 high, y 130 becomes 20.
    offset.y = getContainerSize().height - offset.y;
  }
  long index = rawIndexFromOffset(offset);
  if (index < 0) return TableViewCell::kInvalidIndex;
  return static_cast<unsigned int>(std::min(index, maxIdx));
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
  // The set answers quickly for cells not on show, so the list is searched only when there is
  // something to find.
  if (indices_.count(idx) == 0) return nullptr;
  for (TableViewCell* c : cellsUsed_) {
    if (c->getIdx() == idx) return c;
  }
  return nullptr;
}

TableViewCell* TableView::dequeueCell() {
  // Null means no cell is waiting for reuse. A cell handed out is held only by the autorelease
  // pool, so it must be attached or retained before the pool drains.
  if (cellsFreed_.empty()) return nullptr;
  TableViewCell* cell = cellsFreed_.front();
  cellsFreed_.erase(cellsFreed_.begin());
  cell->autorelease();  // hands the queue's reference to the caller
  return cell;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
  // The highlight is dropped first, so that a finger still down cannot tap a cell that has been
  // put away.
  if (touchedCell_ == cell) clearTouchedCell();
  if (tableDelegate_ != nullptr) tableDelegate_->tableCellWillRecycle(this, cell);
  auto it = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
  if (it == cellsUsed_.end()) return;
  cellsUsed_.erase(it);
  cellsFreed_.push_back(cell);  // the used list's reference moves to the free queue
  // The index is read before reset, so this does not depend on what reset does to it.
  indices_.erase(cell->getIdx());
  cell->reset();
  if (cell->getParent() == container_) container_->removeChild(cell, true);
}

void TableView::setIndexForCell(unsigned int idx, TableViewCell* cell) {
  cell->setAnchorPoint(Point(0, 0));
  cell->setPosition(offsetFromIndex(idx));
  // The index must be set before addCellIfNecessary, which sorts by it.
  cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
  if (cell->getParent() != container_) container_->addChild(cell);
  if (std::find(cellsUsed_.begin(), cellsUsed_.end(), cell) == cellsUsed_.end()) {
    cell->retain();
    // Inserting at the sorted place keeps the lowest index in front and the highest at the back,
    // which the recycling loops in scrollViewDidScroll depend on.
    auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), cell,
                               [](TableViewCell* a, TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    cellsUsed_.insert(at, cell);
  }
  indices_.insert(cell->getIdx());
}

void TableView::updateCellAtIndex(unsigned int idx) {
  if (idx == TableViewCell::kInvalidIndex || dataSource_ == nullptr) return;
  const unsigned int count = dataSource_->numberOfCellsInTableView(this);
  if (count == 0 || idx >= count) return;
  // The old cell goes to the free queue before the data source is asked, so it can be dequeued
  // again for the same index.
  if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
  TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
  if (cell == nullptr) return;
  setIndexForCell(idx, cell);
  addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(unsigned int idx) {
  if (idx == TableViewCell::kInvalidIndex || dataSource_ == nullptr) return;
  // The data source must already contain the new item, because both this check and the rebuilt
  // positions use its current count.
  const unsigned int count = dataSource_->numberOfCellsInTableView(this);
  if (count == 0 || idx >= count) return;
  // Cells at and after the index move one place on.
  for (auto it = cellsUsed_.rbegin(); it != cellsUsed_.rend(); ++it) {
    // Working from the back frees each index before the cell below moves into it. Inserting at 3
    // with cells 3 and 4 shown moves 4 to 5, then 3 to 4; the other order would lose index 4 from
    // the set.
    TableViewCell* c = *it;
    if (c->getIdx() < idx) break;
    indices_.erase(c->getIdx());
    c->setIdx(c->getIdx() + 1);
    indices_.insert(c->getIdx());
  }
  updateCellPositions();
  updateContentSize();
  // Cells before the insertion are placed again too, because in a top-down list each y depends on
  // the total height.
  for (TableViewCell* c : cellsUsed_) c->setPosition(offsetFromIndex(c->getIdx()));
  TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
  if (cell != nullptr) {
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
  }
}

void TableView::removeCellAtIndex(unsigned int idx) {
  if (idx == TableViewCell::kInvalidIndex || dataSource_ == nullptr) return;
  TableViewCell* cell = cellAtIndex(idx);
  if (cell != nullptr) moveCellOutOfSight(cell);
  for (TableViewCell* c : cellsUsed_) {
    // Going forwards suits a removal: after taking out 3, cell 4 becomes 3 before 5 becomes 4, so
    // no index in the set is overwritten. The data source must have dropped the item already,
    // since the positions are rebuilt from its count.
    if (c->getIdx() > idx) {
      indices_.erase(c->getIdx());
      c->setIdx(c->getIdx() - 1);
      indices_.insert(c->getIdx());
    }
  }
  updateCellPositions();
  updateContentSize();
  for (TableViewCell* c : cellsUsed_) c->setPosition(offsetFromIndex(c->getIdx()));
}

void TableView::reloadData() {
  // Forgetting the direction makes updateContentSize return to the first cell.
  oldDirection_ = Direction::NONE;
  clearTouchedCell();
  // Walk a copy: the delegate's recycle hook may look at the list.
  std::vector<TableViewCell*> used = cellsUsed_;
  for (TableViewCell* cell : used) {
    if (tableDelegate_ != nullptr) tableDelegate_->tableCellWillRecycle(this, cell);
    cellsFreed_.push_back(cell);
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
  }
  // Both must be empty before updateContentSize, whose scroll report already asks for cells. Old
  // entries would then count as shown although they wait in the free queue.
  cellsUsed_.clear();
  indices_.clear();
  updateCellPositions();
  updateContentSize();
  if (dataSource_ != nullptr && dataSource_->numberOfCellsInTableView(this) > 0) scrollViewDidScroll(this);
}

void TableView::scrollViewDidScroll(ScrollView*) {
  if (tableDelegate_ != nullptr) tableDelegate_->scrollViewDidScroll(this);
  if (dataSource_ == nullptr) return;
  const unsigned int count = dataSource_->numberOfCellsInTableView(this);
  // A count that no longer matches the positions means the data has changed without a reload, so
  // no cells are fetched from outdated positions.
  if (count == 0 || positions_.size() != count + 1) return;
  const float sx = container_->getScaleX(), sy = container_->getScaleY();
  // The negated offset, divided by the scale, is the view's lower-left corner in the container's
  // own units.
  Point offset = getContentOffset() * -1;
  offset = Point(offset.x / sx, offset.y / sy);
  const bool topDown = direction_ != Direction::HORIZONTAL && fillOrder_ == VerticalFillOrder::TOP_DOWN;
  // A top-down list starts at the view's upper edge. With heights 40, 60 and 50, a view of 100 and
  // offset -50, the upper edge at 150 gives cell 0 and the lower edge at 50 gives cell 1.
  if (topDown) offset.y += viewSize_.height / sy;
  unsigned int startIdx = indexFromOffset(offset);
  // An edge past the last cell finds no index, so the last cell stands in for it.
  if (startIdx == TableViewCell::kInvalidIndex) startIdx = count - 1;
  if (topDown)
    offset.y -= viewSize_.height / sy;
  else
    offset.y += viewSize_.height / sy;
  offset.x += viewSize_.width / sx;
  unsigned int endIdx = indexFromOffset(offset);
  if (endIdx == TableViewCell::kInvalidIndex) endIdx = count - 1;
  if (startIdx > endIdx) std::swap(startIdx, endIdx);

  // Since the list is sorted, cells outside the range sit at its ends, and each pass removes one
  // until the end cell is within range.
  while (!cellsUsed_.empty() && cellsUsed_.front()->getIdx() < startIdx)
    moveCellOutOfSight(cellsUsed_.front());
  while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() > endIdx) moveCellOutOfSight(cellsUsed_.back());
  for (unsigned int i = startIdx; i <= endIdx; ++i) {
    if (indices_.count(i) != 0) continue;
    updateCellAtIndex(i);
  }
}

void TableView::clearTouchedCell() {
  // The delegate is told while the pointer is still set, so it can undo the highlight on the right
  // cell.
  if (touchedCell_ != nullptr && tableDelegate_ != nullptr)
    tableDelegate_->tableCellUnhighlight(this, touchedCell_);
  touchedCell_ = nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!isVisibleInHierarchy()) return false;
  const bool claimed = ScrollView::onTouchBegan(touch, event);
  // One finger highlights the cell beneath it; a second finger or a refused touch withdraws the
  // highlight, so a pinch does not end as a tap.
  if (touches_.size() == 1 && claimed) {
    const Point p = container_->convertTouchToNodeSpace(touch);
    const unsigned int index = indexFromOffset(p);
    touchedCell_ = index == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(index);
    if (touchedCell_ != nullptr && tableDelegate_ != nullptr)
      tableDelegate_->tableCellHighlight(this, touchedCell_);
  } else if (touchedCell_ != nullptr) {
    clearTouchedCell();
  }
  return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  // The base handler runs first because it sets the moved flag, and a touch that has become a drag
  // no longer counts as a tap.
  ScrollView::onTouchMoved(touch, event);
  if (touchedCell_ != nullptr && isTouchMoved()) clearTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  if (!isVisibleInHierarchy()) return;
  RefPtr<TableView> keep(this);  // the delegate may close the list
  if (touchedCell_ != nullptr) {
    RefPtr<TableViewCell> cell(touchedCell_);
    // Cleared before the callbacks, so a reload from within them does not unhighlight the same
    // cell again; the local reference keeps the cell alive meanwhile.
    touchedCell_ = nullptr;
    // The cell's place is the slot the data source sized, not its own
    // content size: cells are usually plain nodes of size zero holding
    // their pictures, and must still take taps.
    const unsigned int idx = cell->getIdx();
    const Size slotSize =
        dataSource_ != nullptr ? dataSource_->tableCellSizeForIndex(this, idx) : cell->getContentSize();
    const Rect slot(offsetFromIndex(idx), slotSize);
    const bool inSlot = slot.containsPoint(container_->convertTouchToNodeSpace(touch));
    // Both tests are needed: a cell can reach beyond the view's edge, and a release on that hidden
    // part is not a tap.
    if (inSlot && getViewRect().containsPoint(touch->getLocation()) && tableDelegate_ != nullptr) {
      tableDelegate_->tableCellUnhighlight(this, cell.get());
      tableDelegate_->tableCellTouched(this, cell.get());
    }
  }
  ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
  ScrollView::onTouchCancelled(touch, event);
  clearTouchedCell();
}

}  // namespace engine
