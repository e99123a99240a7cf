/*
 * Builds the pop-up panels of the board from pictures, labels and buttons. A panel's create runs
 * init and returns null when the background picture cannot be loaded. The two list panels share
 * ListPanel: init stores the chairs, Build lays out the frame and table, and reloadData then makes
 * the table ask for the row count and fetch cells through tableCellAtIndex, which calls the
 * panel's own Row. Rows look players up by chair while they are being built, so a row shows the
 * names and gold of that moment. The trend panel has no table and draws its whole grid once in
 * init.
 */
#include "TYGPanels.h"

#include "GameEngine/ITablePlayer.h"
#include "TYG/tyg_messages.h"
#include "TYGBK.h"
#include "TYGProtocol.h"
#include "TYGScreen.h"
#include "engine/TableView.h"

using engine::Point;

namespace TYG {

namespace {

// Tag of the row node inside its table cell, the same for both list panels because they share
// tableCellAtIndex.
const int kRowTag = 123;

// Returns null with nothing added when the button cannot be made, so callers test the result
// before setting a tag or state. The handler is copied into the button, and the handlers here
// capture the panel's this; that holds because the button is a descendant of the panel.
CButton* AddPanelButton(engine::Node* parent, const char* file, const Point& at, const Point& anchor,
                        const std::function<void(CButton*)>& click) {
  CButton* button = CButton::create(file);
  if (!button) return nullptr;
  button->m_nPressStyle = 2;
  button->setAnchorPoint(anchor);
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [button, click](CButton::BtEvent) { click(button); });
  parent->addChild(button);
  return button;
}

void RowFrame(engine::Node* row) {
  AddSprite(row, "game/tuiyiguo/zhuang/kuang.png", Point(6, 0), Point(0, 0));
}

// Nickname at x, coin and gold: what both kinds of row show of a player over the frame.
void PlayerTexts(engine::Node* row, ITablePlayer* player, float nameX) {
  AddLabel(row, player->GetNickName(), 26, Point(nameX, 10), Point(0, 0));
  AddSprite(row, "game/tuiyiguo/zhuang/jinbibiaozhi.png", Point(220, 10), Point(0, 0));
  AddLabel(row, std::to_string(player->GetGold()), 26, Point(220 + 30, 10), Point(0, 0));
}

// The range test has to come before the cast: chair -1 would otherwise become 65535 as an unsigned
// short. Null means there is no player to draw.
ITablePlayer* PlayerAt(int chair) {
  return IsChair(chair) ? TYGLogic::getIPlayer(static_cast<unsigned short>(chair)) : nullptr;
}

}  // namespace

// ---- rows ----

cellLayer* cellLayer::create(int row, int chair) {
  // Until autorelease nothing else owns the new node, so a failed init must delete it here. After
  // autorelease the caller has to add it to a parent to keep it alive. The other create methods
  // follow the same pattern.
  cellLayer* layer = new cellLayer();
  if (!layer->init(row, chair)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool cellLayer::init(int row, int chair) {
  if (!engine::Node::init()) return false;
  ITablePlayer* player = PlayerAt(chair);
  // Still a success: the row stays blank but keeps its place, so the numbers of the rows below do
  // not shift.
  if (!player) return true;
  RowFrame(this);
  AddSprite(this, "game/tuiyiguo/zhuang/quan.png", Point(10, 5), Point(0, 0));  // the ring over the frame
  PlayerTexts(this, player, 56);
  if (row == 0) {
    AddSprite(this, "game/tuiyiguo/zhuang/huangguan.png", Point(20, 38), Point(0, 0));
    AddLabel(this, "庄", 26, Point(28, 25), Point(0.5f, 0.5f));
  } else {
    // The row index doubles as the waiting number, because row 0 is the banker: the chair at index
    // 3 is shown as 3.
    AddLabel(this, std::to_string(row), 26, Point(28, 25), Point(0.5f, 0.5f));
  }
  return true;
}

userLayer* userLayer::create(int row, const std::vector<int>& chairs) {
  userLayer* layer = new userLayer();
  if (!layer->init(row, chairs)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool userLayer::init(int row, const std::vector<int>& chairs) {
  if (!engine::Node::init()) return false;
  // The sign is tested first because a negative row cast to size_t would turn into a huge index. A
  // row past the end gives an empty node, not a failure.
  if (row < 0 || static_cast<size_t>(row) >= chairs.size()) return true;
  if (ITablePlayer* player = PlayerAt(chairs[static_cast<size_t>(row)])) {
    RowFrame(this);
    PlayerTexts(this, player, 36);
  }
  return true;
}

// ---- the list panels ----

bool ListPanel::Build(const char* background, const engine::Size& view, const Point& viewAt) {
  if (!engine::Layer::init()) return false;
  const engine::Size win = Win();
  m_background = engine::Sprite::create(background);
  if (!m_background) return false;
  const engine::Size size = m_background->getContentSize();
  m_background->setAnchorPoint(Point(0, 1));
  // With the anchor at the top left, this centres the panel across the window and puts its top
  // edge 300 scaled units above the middle. For a window 1280 wide and a picture 800 wide, x is
  // 640 - 400 = 240.
  m_background->setPosition(Point(win.width / 2 - size.width / 2, win.height / 2 + 300 * SH()));
  addChild(m_background);
  m_close =
      AddPanelButton(m_background, "game/tuiyiguo/zhuang/szclose.png", Point(size.width, size.height - 60),
                     Point(0.5f, 0.5f), [this](CButton*) { Close(); });
  m_table = engine::TableView::create(this, view);
  m_table->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  m_table->setPosition(viewAt);
  m_background->addChild(m_table);
  return true;
}

engine::TableViewCell* ListPanel::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
  // A cell handed back for reuse is discarded: each row is built anew.
  if (engine::TableViewCell* reused = table->dequeueCell()) (void)reused;
  engine::TableViewCell* cell = engine::TableViewCell::create();
  // A null row leaves the cell empty, yet a cell is still returned for the index.
  if (engine::Node* row = Row(idx)) cell->addChild(row, 0, kRowTag);
  return cell;
}

ZhuangList* ZhuangList::create(const std::vector<uint16_t>& queue, int localChair, int phase) {
  ZhuangList* panel = new ZhuangList();
  if (!panel->init(queue, localChair, phase)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool ZhuangList::init(const std::vector<uint16_t>& queue, int localChair, int phase) {
  // Stored before the table is loaded, because numberOfCellsInTableView and Row both read m_queue.
  m_queue = queue;
  if (!Build("game/tuiyiguo/zhuang/szbj.png", engine::Size(800, 260), Point(30, 190))) return false;
  if (m_close) m_close->setTag(3);
  const engine::Size size = m_background->getContentSize();
  bool queued = false;
  // The queue holds unsigned 16-bit values, so a local chair of -1 matches no entry and counts as
  // not queued.
  for (uint16_t chair : m_queue) queued = queued || chair == localChair;
  auto click = [this](CButton* button) { OnQueueButton(button); };
  if (!queued) {
    // The height of 41 is also the signal OnQueueButton reads to tell joining from leaving. Moving
    // this button, or the other one from 40, changes the request that is sent.
    m_queueButton = AddPanelButton(m_background, "game/tuiyiguo/zhuang/shangxiazhuang.png",
                                   Point(size.width / 2, 41), Point(0.5f, 0), click);
  } else {
    m_queueButton = AddPanelButton(m_background, "game/tuiyiguo/bk/xiazhuang.png", Point(size.width / 2, 40),
                                   Point(0.5f, 0), click);
    // Leaving the queue is possible only in phase 0; joining has no such limit here.
    if (m_queueButton) m_queueButton->setEnabled(phase == 0);
  }
  if (m_queueButton) m_queueButton->setTag(2);
  m_count = AddLabel(m_background, "当前队列人数:" + std::to_string(m_queue.size()), 24,
                     Point(size.width / 2, 155), Point(0.5f, 0.5f));
  if (m_count) {
    m_count->setColor(engine::Color3B(135, 107, 58));
    m_count->setTag(1);
    // Hidden only when the local player heads the queue. The empty test must stay first, as it
    // guards the access to element 0.
    m_count->setVisible(m_queue.empty() || m_queue[0] != localChair);
  }
  m_table->reloadData();
  return true;
}

// The index of the first match equals the number of chairs ahead: in a queue of 4, 9, 2, chair 2
// gets 2 and chair 4 gets 0. Without a match the label keeps the full queue size set by init.
void ZhuangList::setZhuanglistMychair(int chair) {
  for (size_t i = 0; i < m_queue.size(); ++i) {
    if (m_queue[i] != chair) continue;
    if (m_count) m_count->setString("当前队列人数:" + std::to_string(i));
    return;
  }
}

// Reads the button before Close, since closing removes the panel and its buttons from the scene.
void ZhuangList::OnQueueButton(CButton* button) {
  trelon::MSG_TYG_VILLAGE request;
  request.join = static_cast<int>(button->getPositionY()) == 41;
  Send(request);
  Close();
}

void ZhuangList::Close() {
  CTYGBK::setSzLayerClear();
  // Kept last because removal can release the final reference to the panel; no member may be used
  // after it.
  removeFromParentAndCleanup(true);
}

otheruser* otheruser::create(const std::vector<int>& chairs) {
  otheruser* panel = new otheruser();
  if (!panel->init(chairs)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool otheruser::init(const std::vector<int>& chairs) {
  m_chairs = chairs;
  if (!Build("game/tuiyiguo/bk/userlist.png", engine::Size(800, 380), Point(50, 40))) return false;
  m_table->reloadData();
  return true;
}

void otheruser::Close() {
  CTYGBK::setCWLayerClear();
  removeFromParentAndCleanup(true);
}

// ---- the trend panel ----

TongJi* TongJi::create(const uint16_t codes[kTrendRows][kTrendColumns], const Point&) {
  TongJi* panel = new TongJi();
  if (!panel->init(codes)) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  return panel;
}

bool TongJi::init(const uint16_t codes[kTrendRows][kTrendColumns]) {
  if (!engine::Layer::init()) return false;
  // All flags start false, and a cell whose flag is still false after setwinerdate keeps the lost
  // picture.
  bool flags[kTrendRows][kTrendColumns] = {};
  TYGLogic::setwinerdate(flags, codes);
  const engine::Size win = Win();
  engine::Sprite* background = engine::Sprite::create("game/tuiyiguo/qvshi/bg.png");
  if (!background) return false;
  const engine::Size size = background->getContentSize();
  background->setAnchorPoint(Point(1, 1));
  background->setPosition(Point(win.width / 2 + size.width / 2, win.height * 0.88f));
  addChild(background);
  AddPanelButton(background, "game/tuiyiguo/qvshi/close.png", Point(size.width - 5, size.height - 42),
                 Point(0.5f, 0.5f), [this](CButton*) {
                   CTYGBK::setTjLayerClear();
                   removeFromParentAndCleanup(true);
                 });
  // Heights of the rows from the top down, 88 apart. With columns 75 apart from 138, row 1 and
  // column 2 lie at x 288, y 262.
  static const float kRowY[kTrendRows] = {350, 262, 174, 86};
  for (int row = 0; row < kTrendRows; ++row) {
    for (int column = 0; column < kTrendColumns; ++column) {
      const Point at(138 + 75.0f * column, kRowY[row]);
      engine::Sprite* cell = AddSprite(background, "game/tuiyiguo/qvshi/lost.png", at, Point(0.5f, 0.5f));
      // Each cell starts as the lost picture and only its texture is swapped for a win, so if
      // win.png fails to load the cell stays visible as lost.
      if (cell && flags[row][column]) {
        if (engine::Texture2D* win_ =
                engine::TextureCache::getInstance()->addImage("game/tuiyiguo/qvshi/win.png"))
          cell->setTexture(win_);
      }
      m_cells[row][column] = cell;
      // Added to the background after the cell and at the same z order, so the text draws over the
      // picture and appears even if the cell could not be made.
      AddLabel(background, TYGLogic::getCardType(codes[row][column]), 20, at, Point(0.5f, 0.5f));
    }
  }
  return true;
}

}  // namespace TYG
