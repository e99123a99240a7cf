// The controls and overlays of the table off the play field: the sliding left
// menu (leave, statistics, fish kinds, settings, change table), the right
// column of switches (voice, auto fire, fast fire, lock mode), and the two
// information dialogs on one frame. They talk to the rest only through the
// game's bus and the table's operations.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Fish/fish_messages.h"
#include "UI/util/KeyBackLayer.h"
#include "UI/util/OrderedTouchNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class CButton;

namespace Fish {

class GameTable;

class LeftMenu : public engine::Node {
 public:
  static LeftMenu* create(GameTable* table);
  bool init(GameTable* table);
  void switchState();
  void onClicked(int index);

  bool isOpen() const { return m_open; }
  const std::array<CButton*, 5>& buttons() const { return m_buttons; }
  CButton* arrow() const { return m_arrow; }
  engine::Sprite* panel() const { return m_panel; }

 private:
  void showButtons();

  GameTable* m_table = nullptr;
  std::array<CButton*, 5> m_buttons{};
  engine::Sprite* m_panel = nullptr;
  CButton* m_arrow = nullptr;
  bool m_open = false;
};

class RightButton : public engine::Node {
 public:
  static RightButton* create(int index);
  bool init(int index);
  void onClicked();

  bool isOn() const { return m_highlight != nullptr; }
  CButton* button() const { return m_button; }
  int index() const { return m_index; }

 private:
  int m_index = 0;
  CButton* m_button = nullptr;
  engine::Sprite* m_highlight = nullptr;
};

class RightMenu {
 public:
  void init(GameTable* table);
  RightButton* button(int index) const { return m_buttons[static_cast<size_t>(index)]; }

 private:
  std::array<RightButton*, 4> m_buttons{};
};

class MyDialog : public KeyBackLayerT<OrderedTouchNodeT<engine::LayerColor>> {
 public:
  bool init(bool stats);
  void onClickedClose();
  void onBackKeyClicked() override { onClickedClose(); }
  // While it is the top-most touch node it takes every touch.
  bool hitTest(engine::Touch*) override { return true; }

  engine::Sprite* background() const { return m_background; }
  // Cells in the order they were laid out.
  const std::vector<engine::Node*>& items() const { return m_items; }

  // Where item i stands on a dialog background of that size.
  static engine::Point itemPosition(int i, const engine::Size& dialog);

 protected:
  using engine::LayerColor::init;
  engine::Node* createItem(int kind, int number, bool stats);
  void addItem(int kind, int number, bool stats);

  engine::Sprite* m_background = nullptr;
  engine::Size m_size;
  std::vector<engine::Node*> m_items;
};

class DlgKinds : public MyDialog {
 public:
  // Null while one is open.
  static DlgKinds* createAndShow(engine::Node* parent, int zOrder);
  ~DlgKinds() override;
  void onEnter() override;
  static DlgKinds* open() { return s_open; }

 private:
  static DlgKinds* s_open;
  bool m_filled = false;
};

class DlgStats : public MyDialog {
 public:
  static DlgStats* createAndShow(engine::Node* parent, int zOrder);
  void onEnter() override;
  // The statistics, largest count first.
  static std::vector<std::pair<int, int>> sorted();

  engine::LabelAtlas* totalLabel() const { return m_total; }

 private:
  bool m_filled = false;
  engine::LabelAtlas* m_total = nullptr;
};

}  // namespace Fish
