// The three pop-up panels of the TYG board, each a layer the board adds at z order
// 1005 and that closes itself (clearing the board's pointer to it):
// - ZhuangList: the banker queue (rows cellLayer), with the join or leave button;
// - otheruser: the standing players, already sorted by the table (rows userLayer);
// - TongJi: the hand types of the banker and the three doors over the last ten games.
#pragma once

#include <cstdint>
#include <vector>

#include "TYGLogic.h"
#include "UI/Button.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Types.h"
#include "engine/extensions.h"

namespace TYG {

// A row of the banker queue: its number (row 0, the banker, a crown and "庄"), the
// nickname and the whole gold of the chair's player; nothing drawn without one.
class cellLayer : public engine::Node {
 public:
  static cellLayer* create(int row, int chair);
  bool init(int row, int chair);
};

// A row of the standing players: nickname and whole gold.
class userLayer : public engine::Node {
 public:
  static userLayer* create(int row, const std::vector<int>& chairs);
  bool init(int row, const std::vector<int>& chairs);
};

// A list panel: a background, a close button and a vertical table of 760 x 52 rows.
class ListPanel : public engine::Layer, public engine::TableViewDataSource {
 public:
  engine::Sprite* GetBackground() const { return m_background; }
  engine::TableView* GetTable() const { return m_table; }

  engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(760, 52); }
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;

 protected:
  bool Build(const char* background, const engine::Size& view, const engine::Point& viewAt);
  virtual engine::Node* Row(unsigned int idx) = 0;
  virtual void Close() = 0;

  engine::Sprite* m_background = nullptr;
  engine::TableView* m_table = nullptr;
  CButton* m_close = nullptr;
};

class ZhuangList : public ListPanel {
 public:
  static ZhuangList* create(const std::vector<uint16_t>& queue, int localChair, int phase);
  bool init(const std::vector<uint16_t>& queue, int localChair, int phase);
  // The count label names the players ahead of the chair; nothing when not queued.
  void setZhuanglistMychair(int chair);

  unsigned int numberOfCellsInTableView(engine::TableView*) override {
    return static_cast<unsigned int>(m_queue.size());
  }
  CButton* GetQueueButton() const { return m_queueButton; }
  engine::LabelTTF* GetCountLabel() const { return m_count; }

 private:
  engine::Node* Row(unsigned int idx) override {
    return cellLayer::create(static_cast<int>(idx), m_queue[idx]);
  }
  void Close() override;
  // The join and leave buttons are told apart by their height (41 join, 40 leave).
  void OnQueueButton(CButton* button);

  std::vector<uint16_t> m_queue;
  CButton* m_queueButton = nullptr;
  engine::LabelTTF* m_count = nullptr;
};

class otheruser : public ListPanel {
 public:
  static otheruser* create(const std::vector<int>& chairs);
  bool init(const std::vector<int>& chairs);
  unsigned int numberOfCellsInTableView(engine::TableView*) override {
    return static_cast<unsigned int>(m_chairs.size());
  }
  const std::vector<int>& GetChairs() const { return m_chairs; }

 private:
  engine::Node* Row(unsigned int idx) override { return userLayer::create(static_cast<int>(idx), m_chairs); }
  void Close() override;

  std::vector<int> m_chairs;
};

class TongJi : public engine::Layer {
 public:
  static TongJi* create(const uint16_t codes[kTrendRows][kTrendColumns], const engine::Point& unused);
  bool init(const uint16_t codes[kTrendRows][kTrendColumns]);
  // The cell of a row (0 banker, 1..3 the doors) and a column (0..9).
  engine::Sprite* GetCell(int row, int column) const { return m_cells[row][column]; }

 private:
  engine::Sprite* m_cells[kTrendRows][kTrendColumns] = {};
};

}  // namespace TYG
