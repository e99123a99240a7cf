/*
 * Builds the table's side menus and its two grid dialogs. The menus do not act themselves: a tap
 * becomes a bus event whose number is a base plus the button's index, so the order of the frame
 * names is tied to the BusEvent values. The dialogs share one base that draws the frame and lays
 * out cells, and each fills itself from MyData the first time it enters the stage. What they show
 * is a snapshot and does not follow later changes.
 */
#include "FishMenus.h"

#include <algorithm>
#include <cstdio>

#include "FishData.h"
#include "FishTable.h"
#include "FishTrack.h"
#include "FishUi.h"
#include "UI/Button.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"

namespace Fish {

namespace {

// The order must match kEvtMenuLeave and the four events after it: index 4 raises 24,
// kEvtMenuChangeTable.
const char* const kLeftFrames[5] = {"bt_back.png", "bt_stats.png", "bt_kinds.png", "bt_setting.png",
                                    "bt_peizhuo.png"};
// Index 1 raises 31, kEvtAutoFire, and index 3 raises 33, kEvtLockMode. Index 0 is only used to
// find a place.
const char* const kRightFrames[4] = {"bt_voice.png", "bt_auto.png", "bt_speed.png", "bt_lock.png"};

}  // namespace

// ---- LeftMenu ----

LeftMenu* LeftMenu::create(GameTable* table) {
  LeftMenu* menu = new LeftMenu();
  if (!menu->init(table)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool LeftMenu::init(GameTable* table) {
  if (!engine::Node::init()) return false;
  m_table = table;
  const float cy = Layout().centerY;
  m_panel = FrameSprite("bt_panel.png");
  m_panel->setAnchorPoint(engine::Point(0, 0.5f));
  m_panel->setPosition(engine::Point(0, cy));
  addChild(m_panel);
  const float panelWidth = m_panel->getContentSize().width;
  m_arrow = FrameButton("bt_arraw.png");
  // The arrow overlaps the panel by 5 points: with a panel 100 wide and an arrow 40 wide its x is
  // 115.
  m_arrow->setPosition(engine::Point(panelWidth + m_arrow->getContentSize().width / 2 - 5, cy));
  m_arrow->setButtonEvent(2, [this](CButton::BtEvent) { switchState(); });
  addChild(m_arrow);
  // The menu starts closed: shifted left by the panel's width, it leaves only the arrow in view.
  setPosition(engine::Point(-panelWidth, 0));
  showButtons();
  return true;
}

void LeftMenu::showButtons() {
  const float x = m_panel->getContentSize().width / 2 - 5;
  // The bottom edge of the next button, measured in the panel, so the buttons slide with it. With
  // buttons 60 high the first centre is at 55 and the second at 124.
  float a = 25;
  for (int i = 0; i < 5; ++i) {
    CButton* button = FrameButton(kLeftFrames[i]);
    const float h = button->getContentSize().height;
    button->setPosition(engine::Point(x, a + h / 2));
    a += h + 9;
    button->setButtonEvent(2, [this, i](CButton::BtEvent) { onClicked(i); });
    m_panel->addChild(button);
    m_buttons[static_cast<size_t>(i)] = button;
  }
}

void LeftMenu::onClicked(int index) { Bus().DispatchEvent(kEvtMenuLeave + index); }

void LeftMenu::switchState() {
  m_open = !m_open;
  m_arrow->setRotation(m_open ? 180 : 0);
  // A tap during a slide drops the running move, so two moves never pull at once; the new one
  // starts from wherever the menu is.
  stopAllActions();
  const float x = m_open ? 0 : -m_panel->getContentSize().width;
  runAction(engine::MoveTo::create(0.15f, engine::Point(x, getPosition().y)));
}

// ---- right column ----

RightButton* RightButton::create(int index) {
  RightButton* button = new RightButton();
  if (!button->init(index)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

bool RightButton::init(int index) {
  if (!engine::Node::init()) return false;
  m_index = index;
  m_button = FrameButton(kRightFrames[index]);
  m_button->setButtonEvent(2, [this](CButton::BtEvent) { onClicked(); });
  addChild(m_button);
  const float h = m_button->getContentSize().height;
  const float width = Layout().stretchedWidth;
  const float height = Layout().stretchedHeight;
  // Centres a column of four buttons with three gaps of 26, which make the 78. With height 720 and
  // buttons 80 high, 161 points stay free above and below, and the centres are at 201, 307, 413
  // and 519.
  setPosition(engine::Point(width - m_button->getContentSize().width / 2,
                            h / 2 + (height - (78 + 4 * h)) / 2 + (h + 26) * static_cast<float>(index)));
  return true;
}

void RightButton::onClicked() {
  // The highlight sprite is also the on/off state: present means on. It must be set to null on
  // removal, as the event argument and the next tap both read it.
  if (m_highlight) {
    m_highlight->removeFromParentAndCleanup(true);
    m_highlight = nullptr;
  } else {
    m_highlight = FrameSprite("bt_effect.png");
    m_highlight->setPosition(engine::Point(0, 5));
    addChild(m_highlight);
    m_highlight->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
  }
  Bus().DispatchEvent(kEvtRightButton + m_index, m_highlight ? 1 : 0);
}

void RightMenu::init(GameTable* table) {
  for (int i = 0; i < 4; ++i) m_buttons[static_cast<size_t>(i)] = RightButton::create(i);
  for (int i = 1; i < 4; ++i) table->addChild(m_buttons[static_cast<size_t>(i)], 10);
  // Button 0 only gives the place: the table's own voice button stands there.
  RightButton* voice = m_buttons[0];
  // Button 0 never gets a parent, so this reference keeps it alive while its position is in use.
  // The entry is set to null afterwards so that no pointer to it remains.
  voice->retain();
  if (engine::Node* button = table->CreateVoiceChatBtn(voice->getPosition(), "bt_voice.png", "bt_voice.png"))
    button->setZOrder(10);
  voice->release();
  m_buttons[0] = nullptr;
}

// ---- dialogs ----

engine::Point MyDialog::itemPosition(int i, const engine::Size& dialog) {
  // Eight columns have seven steps of 108, which make the 756 that is centred. In a dialog of 1000
  // x 600, item 0 is at 122, 451 and item 9, in the second row, at 230, 338.
  return engine::Point((dialog.width - 756) / 2 + static_cast<float>(i % 8) * 108,
                       dialog.height - static_cast<float>(i / 8 * 113 + 149));
}

bool MyDialog::init(bool stats) {
  const LayoutTraits& layout = Layout();
  if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 180), layout.stretchedWidth,
                                         layout.stretchedHeight))
    return false;
  m_background = engine::Sprite::create("game/fish/img/dlg_bg.png");
  m_background->setPosition(engine::Point(layout.centerX, layout.centerY));
  addChild(m_background);
  // Must be set before any addItem, which places its cell by this size.
  m_size = m_background->getContentSize();
  engine::Sprite* title = FrameSprite(stats ? "dlg_title_stats.png" : "dlg_title_kinds.png");
  title->setPosition(engine::Point(m_size.width / 2, m_size.height - 50));
  m_background->addChild(title);
  CButton* close = FrameButton("dlg_close.png");
  close->setPosition(engine::Point(m_size.width - 15, m_size.height - 15));
  close->setButtonEvent(2, [this](CButton::BtEvent) { onClickedClose(); });
  m_background->addChild(close);
  return true;
}

void MyDialog::onClickedClose() { removeFromParentAndCleanup(true); }

engine::Node* MyDialog::createItem(int kind, int number, bool stats) {
  engine::Sprite* cell = FrameSprite("dlg_grid.png");
  const float c = cell->getContentSize().width;
  engine::Sprite* icon = nullptr;
  if (kind == FishProfile::kBomb) {
    icon = FrameSprite("bomb_1.png");
  } else {
    engine::Animation* animation = FishProfile::find(kind)->animation;
    if (animation && !animation->getFrames().empty()) {
      icon = engine::Sprite::createWithSpriteFrame(animation->getFrames().front()->getSpriteFrame());
    } else {
      // A kind with no frames gets an empty picture, so its cell and caption still show.
      icon = engine::Sprite::create();
    }
    icon->setRotation(-90);
  }
  icon->setPosition(engine::Point(c / 2, c / 2));
  const float height = icon->getContentSize().height;
  // Only shrinks, and only by height: in a cell 100 wide, a height of 200 gives 0.5 and a height
  // of 80 stays at 1. Fish are turned a quarter, so their height runs across the cell.
  icon->setScale(height > c && height > 0 ? c / height : 1);
  cell->addChild(icon);
  engine::Node* caption = nullptr;
  // In the kinds dialog the bomb has a picture of text for its caption; in the statistics it shows
  // a number like the fish.
  if (!stats && kind == FishProfile::kBomb) {
    caption = FrameSprite("text_bomb.png");
  } else {
    caption = engine::LabelAtlas::create(std::to_string(number), "game/fish/img/dlg_num1.png", 18, 26, '0');
    caption->setAnchorPoint(engine::Point(0.5f, 0.5f));
  }
  caption->setPosition(engine::Point(c / 2, 7));
  cell->addChild(caption);
  return cell;
}

void MyDialog::addItem(int kind, int number, bool stats) {
  engine::Node* item = createItem(kind, number, stats);
  // The count before the push is the new item's index, so cells fill in the order of the calls.
  item->setPosition(itemPosition(static_cast<int>(m_items.size()), m_size));
  m_background->addChild(item);
  m_items.push_back(item);
}

DlgKinds* DlgKinds::s_open = nullptr;

DlgKinds* DlgKinds::createAndShow(engine::Node* parent, int zOrder) {
  // One kinds dialog at a time: callers get null while another is open, as well as when init
  // fails.
  if (s_open) return nullptr;
  DlgKinds* dialog = new DlgKinds();
  if (!dialog->init(false)) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  s_open = dialog;
  parent->addChild(dialog, zOrder);
  return dialog;
}

DlgKinds::~DlgKinds() {
  // Clearing the mark here, not in the close button, also covers a dialog that goes away with its
  // parent.
  if (s_open == this) s_open = nullptr;
}

void DlgKinds::onEnter() {
  MyDialog::onEnter();
  // onEnter runs again if the dialog is put back on the stage; without the flag the cells would be
  // added twice.
  if (m_filled) return;
  m_filled = true;
  for (const auto& kind : MyData::instance().kinds()) addItem(kind.first, kind.second, false);
}

DlgStats* DlgStats::createAndShow(engine::Node* parent, int zOrder) {
  DlgStats* dialog = new DlgStats();
  if (!dialog->init(true)) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  parent->addChild(dialog, zOrder);
  return dialog;
}

std::vector<std::pair<int, int>> DlgStats::sorted() {
  const std::map<int, int>& stats = MyData::instance().stats();
  std::vector<std::pair<int, int>> pairs(stats.begin(), stats.end());
  // Highest count first. The map is ordered by kind and the sort is stable, so ties stay in rising
  // kind: counts 5, 9, 5 for kinds 1, 2, 3 give 2, 1, 3.
  std::stable_sort(
      pairs.begin(), pairs.end(),
      [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.second > b.second; });
  return pairs;
}

void DlgStats::onEnter() {
  MyDialog::onEnter();
  if (m_filled) return;
  m_filled = true;
  for (const auto& pair : sorted()) addItem(pair.first, pair.second, true);
  engine::Sprite* win = FrameSprite("dlg_text_win.png");
  win->setPosition(engine::Point(380, 50));
  m_background->addChild(win);
  m_total = engine::LabelAtlas::create(std::to_string(MyData::instance().totalWin()),
                                       "game/fish/img/dlg_num3.png", 22, 29, '0');
  // Anchored at its left edge, so a longer total grows to the right, away from the caption.
  m_total->setAnchorPoint(engine::Point(0, 0.5f));
  m_total->setPosition(engine::Point(460, 51));
  m_background->addChild(m_total);
}

}  // namespace Fish
