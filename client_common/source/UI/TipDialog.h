// CTipDialog: the modal message box, with up to two of the buttons OK, Cancel
// and Retry and one callback for every outcome.
//
// Flags (fixed at creation): 0x01 OK, 0x02 Cancel, 0x04 the back key means
// Close when there is no Cancel, 0x08 a touch that ends outside the box sends
// ClickOutside, 0x10 dim the window (black at 127), 0x20 remove the dialog
// after every event it sends, 0x40 Retry.
//
// The box is sized from the measured text: width = text width (at least 100,
// 170 or 400 for none, one or two buttons) + 128, height = text height + 128,
// plus 103 with any button; it sits at the window centre scaled by the screen
// scale. The dialog itself is never scaled. It claims every touch that reaches
// it; its buttons are asked first (priority one less than the dialog's).
#pragma once

#include <functional>
#include <vector>

#include "UI/Button.h"
#include "UI/util/KeyBackLayer.h"
#include "UI/util/OrderedTouchNode.h"
#include "engine/Label.h"

class CSprite9;

class CTipDialog : public KeyBackLayerT<OrderedTouchNodeT<engine::LayerColor>> {
 public:
  enum EventType { OK = 0, Cancel = 1, Retry = 2, Close = 3, ClickOutside = 4 };
  enum Flag : unsigned short {
    FLAG_OK = 0x01,
    FLAG_CANCEL = 0x02,
    FLAG_BACK_CLOSE = 0x04,
    FLAG_CLICK_OUTSIDE = 0x08,
    FLAG_DIM = 0x10,
    FLAG_AUTO_REMOVE = 0x20,
    FLAG_RETRY = 0x40,
  };
  using Callback = std::function<void(EventType)>;

  static CTipDialog* create(const char* text, unsigned short flags, float width);
  ~CTipDialog() override;
  static CTipDialog* popup(engine::Node* parent, const char* text, unsigned short flags,
                           const Callback& callback, int zOrder, int touchOrder, float width);
  static CTipDialog* popupWithOK(engine::Node* parent, const char* text, const Callback& callback, int zOrder,
                                 int touchOrder, float width);
  static CTipDialog* popupWithOKCancel(engine::Node* parent, const char* text, const Callback& callback,
                                       int zOrder, int touchOrder, float width);

  virtual bool init(const char* text, unsigned short flags, float width);
  virtual void setCallback(const Callback& callback);
  virtual void setScaleX() {}
  virtual void setScaleY() {}
  virtual void setTouchOrder(int order);

  void setZOrder(int zOrder) override;
  // The dialog itself is never scaled (its box is, by the screen scale).
  void setScale(float) override {}
  void setScale(float, float) override {}
  void setScaleX(float) override {}
  void setScaleY(float) override {}
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onBackKeyClicked() override;

  void OnOKClick(engine::Ref* sender);
  void OnCancelClick(engine::Ref* sender);
  void OnRetryClick(engine::Ref* sender);
  void OnCloseClick(engine::Ref* sender);
  void SendClickOutside();

  unsigned short getFlags() const { return m_flags; }
  const engine::Size& getBoxSize() const { return m_boxSize; }
  const std::vector<CButton*>& getButtons() const { return m_buttons; }
  CSprite9* getBox() const { return m_pBox; }
  engine::LabelTTF* getLabel() const { return m_pLabel; }

 private:
  using engine::LayerColor::init;
  void sendEvent(EventType event);
  bool hasButton(unsigned short flag) const { return (m_flags & flag) != 0; }

  Callback m_callback;
  unsigned short m_flags = 0;
  engine::Size m_boxSize;
  std::vector<CButton*> m_buttons;
  CSprite9* m_pBox = nullptr;
  engine::LabelTTF* m_pLabel = nullptr;
};
