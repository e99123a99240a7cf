// The modal dialogs of the ZedIdeDer table and the game's button factory.
//
// MyDialogBase: a colour layer that only reacts while it is the top-most
// dialog: a touch that begins inside it is claimed, one outside closes it (and
// goes on to what lies below), the back key closes it. Every open dialog is in
// one registry by its id; entering the stage closes every open dialog whose id
// shares a bit with getId() | getExcludedMask(), then registers this one.
//
//   dialog       id   excluded
//   MyDialog      1    0        a text and buttons that post event ids
//   ChessMarker   8    0
//   LayoutShop   16    0
//   ResultPanel  32  255        closes every other dialog
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "UI/Button.h"
#include "UI/util/KeyBackLayer.h"
#include "UI/util/OrderedTouchNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace ZedIdeDer {

enum ButtonImageType {
  BUTTON_ORANGE = 1,
  BUTTON_GREEN = 2,
  BUTTON_BLUE = 3,
  BUTTON_YELLOW = 4,
  BUTTON_GRAY = 5,
};

// A button on the kind's background with the face centred on it; it shrinks to
// 0.9 while pressed. A kind outside 1..5 has no background (a zero-size
// button that takes no touch) but still carries the face.
CButton* ui_createButton(const std::string& face, int kind);

class MyDialogBase : public ClickOutsideToCloseT<KeyBackLayerT<engine::LayerColor>> {
 public:
  virtual int getId() const = 0;
  virtual int getExcludedMask() const = 0;

  void onEnter() override;
  void onExit() override;

  // Closes every registered dialog whose id shares a bit with mask. It walks a
  // copy of the registry: each dialog's exit erases its own entry.
  static void removeByMask(int mask);
  // The open dialog of that id, or null.
  static MyDialogBase* find(int id);

 private:
  static std::map<int, MyDialogBase*> _dialogs;
};

class MyDialog : public MyDialogBase {
 public:
  static constexpr int kId = 1;
  static MyDialog* create();

  int getId() const override { return kId; }
  int getExcludedMask() const override { return 0; }

  void setText(const std::string& text, float size, const engine::Color3B& colour);
  void setText(const std::string& text) { setText(text, 30, engine::Color3B(255, 255, 255)); }
  // A button raising event id when pressed (id 0 only closes the dialog).
  CButton* addButton(const std::string& face, int kind, int id);
  void onClickButton(CButton* button);

  void onEnter() override;

  const std::string& text() const { return m_textValue; }
  const std::vector<CButton*>& buttons() const { return m_buttons; }
  engine::Sprite* panel() const { return m_panel; }

 protected:
  bool init() override;

 private:
  engine::Sprite* m_panel = nullptr;
  engine::LabelTTF* m_text = nullptr;
  std::string m_textValue;
  std::vector<CButton*> m_buttons;
};

}  // namespace ZedIdeDer
