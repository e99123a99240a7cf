// CSwitchButton: an on/off switch of three images (background, on, off).
// A tap that ends inside flips it and tells the change target; there is no
// dragging. A disabled switch claims no touch but looks the same.
#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

// The on and off sprites are held as children, and m_pOnSprite and m_pOffSprite are plain pointers
// to them, so neither may be detached while the switch is in use. setOnPos, setOffPos and setOnOff
// use these pointers without a null check and need a successful init first.
class CSwitchButton : public engine::NodeRGBA, public engine::TouchDelegate {
 public:
  static CSwitchButton* create(const char* backgroundFile, const char* onFile, const char* offFile);
  static CSwitchButton* createWithSpriteFrameName(const char* backgroundFrame, const char* onFrame,
                                                  const char* offFrame);
  static CSwitchButton* create(engine::Sprite* background, engine::Sprite* on, engine::Sprite* off);

  using engine::NodeRGBA::init;
  virtual bool init(engine::Sprite* background, engine::Sprite* on, engine::Sprite* off);
  virtual void setPriority(int priority);
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // A notice is sent only when both target and handler are set; null for either turns it off. The
  // target is not retained, so it has to outlive the switch or be cleared with a null before it
  // goes away.
  virtual void setOnChangedEvent(engine::Ref* target, engine::SEL_MenuHandler handler);
  virtual void setOnPos(const engine::Point& anchor, const engine::Point& position);
  virtual void setOffPos(const engine::Point& anchor, const engine::Point& position);
  virtual void setEnabled(bool enabled);
  virtual bool isEnabled();
  // With notify false the state and the picture change without a call to the handler.
  virtual void setOnOff(bool on, bool notify);
  virtual bool isSwitchOn();

  void onEnter() override;
  void onExit() override;

  engine::Sprite* getOnSprite() const { return m_pOnSprite; }
  engine::Sprite* getOffSprite() const { return m_pOffSprite; }

 private:
  bool isInside(engine::Touch* touch);
  void showState();
  void notifyChanged();

  bool m_bEnabled = true;
  engine::Ref* m_pChangedTarget = nullptr;
  engine::SEL_MenuHandler m_pChangedHandler = nullptr;
  engine::Sprite* m_pOnSprite = nullptr;
  engine::Sprite* m_pOffSprite = nullptr;
  // A new switch starts on, and init shows that without calling the handler.
  bool m_bOn = true;
  int m_nPriority = 0;
};
