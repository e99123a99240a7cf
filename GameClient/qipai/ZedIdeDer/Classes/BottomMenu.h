// The bottom button row of the ZedIdeDer board (save, load, ready, draw, give
// up; pressing button i raises EventD 20 + i) and the status banner.
#pragma once

#include <string>

#include "UI/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/extensions.h"

namespace ZedIdeDer {

class BottomMenu {
 public:
  enum { SAVE = 0, LOAD, READY, DRAW, GIVEUP, kCount };

  explicit BottomMenu(engine::Node* board) : m_board(board) {}

  void showForLayout() { showButtons(7); }
  void showForGame() { showButtons(24); }
  void hideAll() { showButtons(0); }
  // Bit i shows button i (made once), a clear bit removes it; the shown ones
  // are spread evenly across the screen.
  void showButtons(int mask);

  CButton* button(int i) const { return i >= 0 && i < kCount ? m_buttons[i] : nullptr; }

 private:
  engine::Node* m_board;
  CButton* m_buttons[kCount] = {nullptr, nullptr, nullptr, nullptr, nullptr};
};

class StatusTip : public engine::Node {
 public:
  static StatusTip* create();
  void setText(const std::string& text);
  const std::string& text() const { return m_textValue; }

 private:
  bool init() override;

  engine::Scale9Sprite* m_background = nullptr;
  engine::LabelTTF* m_label = nullptr;
  std::string m_textValue;
};

}  // namespace ZedIdeDer
