// The controls through which the local Hold'em player acts: the buy-in dialog,
// the raise slider, the bar outside the player's turn and the action bar. None
// sends anything: each reports the choice through the callback the table sets.
#pragma once

#include <functional>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class CButton;

// The buy-in dialog: a horizontal slider from the minimum to the maximum buy-in
// (never above the gold).
class CHoldemTakein : public engine::Layer {
 public:
  static CHoldemTakein* create(int minimum, int maximum, int gold);
  bool init(int minimum, int maximum, int gold);

  std::function<void(int amount)> onConfirm;
  std::function<void()> onClose;

  void Reduce();
  void Add();
  void Confirm();
  void Close();
  float GetFraction() const { return m_p; }
  int GetAmount() const { return m_amount; }
  engine::Sprite* GetKnob() const { return m_knob; }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // The knob dragged to x (dialog coordinates).
  void DragTo(float x);

 private:
  void PlaceByFraction();
  void Recompute();

  engine::LabelTTF* m_label = nullptr;
  engine::Sprite* m_knob = nullptr;
  bool m_dragging = false;
  float m_p = 0.5f;
  int m_min = 0;
  int m_max = 0;
  int m_gold = 0;
  int m_amount = 0;
};

// The vertical raise slider from the bet amount to the player's chips.
class CChipSlide : public engine::Layer {
 public:
  static CChipSlide* create(int minimum, int maximum, int start);
  bool init(int minimum, int maximum, int start);

  std::function<void(int amount)> onConfirm;
  std::function<void()> onOutside;

  void addChip(int increment);
  void Confirm();
  int GetValue() const { return m_value; }
  engine::Sprite* GetKnob() const { return m_knob; }
  engine::LabelTTF* GetLabel() const { return m_label; }
  // The knob dragged to y (slider coordinates).
  void DragTo(float y);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  void PlaceByValue();

  engine::Sprite* m_knob = nullptr;
  engine::Sprite* m_box = nullptr;
  engine::LabelTTF* m_label = nullptr;
  bool m_dragging = false;
  int m_min = 0;
  int m_max = 0;
  int m_value = 0;
};

class CHoldemBtnNotInGame : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_BUY_CHIP = 0, BTN_STAND_UP = 1, BTN_CHANGE_TABLE = 2 };
  static CHoldemBtnNotInGame* create(bool seated);
  virtual bool init(bool seated);
  virtual void setCallback(std::function<void(BTN_TYPE)> callback) { m_callback = std::move(callback); }
  CButton* GetButton(BTN_TYPE type) const;
  void Click(BTN_TYPE type);

 private:
  std::function<void(BTN_TYPE)> m_callback;
  std::vector<std::pair<BTN_TYPE, CButton*>> m_buttons;
};

class CHoldemBtnInGame : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_CHECK = 0, BTN_CALL = 1, BTN_BET = 2, BTN_RAISE = 3, BTN_ALL_IN = 4, BTN_FOLD = 5 };
  static CHoldemBtnInGame* create(const std::vector<int>& buttons, int chips, int betAmount, int callAmount);
  bool init(const std::vector<int>& buttons, int chips, int betAmount, int callAmount);

  std::function<void(BTN_TYPE type, int amount)> onAction;

  void Click(int type);
  void OnChipButtonClick(int increment);
  CChipSlide* GetChipSlide() const { return m_slide; }
  // The buttons in their order from the right, and their labels.
  const std::vector<std::pair<int, CButton*>>& GetButtons() const { return m_buttons; }
  engine::LabelTTF* GetButtonLabel(int type) const;
  CButton* GetChipButton(size_t index) const {
    return index < m_chipButtons.size() ? m_chipButtons[index] : nullptr;
  }

 private:
  void ReplaceChipSlide(int increment);

  CChipSlide* m_slide = nullptr;
  CButton* m_betButton = nullptr;
  int m_betType = -1;
  int m_bet = 0;
  int m_call = 0;
  int m_chips = 0;
  std::vector<std::pair<int, CButton*>> m_buttons;
  std::vector<engine::LabelTTF*> m_labels;
  std::vector<CButton*> m_chipButtons;
};
