// CButton: the client's push button, and CButtonWithRedSign, a button with a
// red notification dot.
//
// A button shows its normal image while enabled and not pressed, its selected
// image (or, without one, a press effect by style) while pressed, and its
// disabled image while disabled. It raises three events: 0 pressed (a touch
// began inside), 1 released outside, 2 released inside (the click, followed by
// the click sound). Inside means inside (0, 0)-(content size) in the button's
// own space. A disabled, invisible or hidden-under-an-invisible-ancestor button
// claims no touch.
//
// A button disabled while it is held (by its own event-0 handler or by a reply
// that arrives meanwhile) keeps its disabled look when the touch ends and does
// not click: the release is reported as event 1, without sound.
//
// `create` never fails: a button without a normal image has a zero size and
// never claims a touch; callers that must refuse such a button test
// hasNormalSprite() (or use CButton::createOrNull).
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class CButton : public engine::NodeRGBA, public engine::TouchDelegate {
 public:
  enum BtEvent { BtEvent_Pressed = 0, BtEvent_ReleasedOutside = 1, BtEvent_ReleasedInside = 2 };
  // Takes the event; a handler written for an int works as well.
  using EventCallback = std::function<void(BtEvent)>;

  static CButton* create(const char* normalFile, const char* selectedFile = nullptr,
                         const char* disabledFile = nullptr);
  static CButton* createWithSpriteFrameName(const char* normalFrame, const char* selectedFrame = nullptr,
                                            const char* disabledFrame = nullptr);
  static CButton* createWithSprite(engine::Sprite* normal, engine::Sprite* selected = nullptr,
                                   engine::Sprite* disabled = nullptr);
  // The same as create, but null when the normal image cannot be made.
  static CButton* createOrNull(const char* normalFile, const char* selectedFile = nullptr,
                               const char* disabledFile = nullptr);

  CButton();
  ~CButton() override;

  using engine::NodeRGBA::init;
  virtual bool init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled);
  virtual void setPriority(int priority);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  virtual void registerWithTouchDispatcher();
  virtual void _callFunc(int event);
  virtual void selected();
  virtual void unselected();
  virtual void playClickSnd();

  void onEnter() override;
  void onExit() override;

  void setButtonEvent(int event, engine::Ref* target, engine::SEL_MenuHandler handler);
  void setButtonEvent(int event, const EventCallback& callback);
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_bEnabled; }
  bool isPressed() const { return m_bPressed; }
  int getPriority() const { return m_nPriority; }

  bool hasNormalSprite() const { return m_pNormalSprite != nullptr; }
  engine::Sprite* getNormalSprite() const { return m_pNormalSprite; }
  engine::Sprite* getSelectedSprite() const { return m_pSelectedSprite; }
  engine::Sprite* getDisabledSprite() const { return m_pDisabledSprite; }

  // The process-wide click-sound switch (on at start). Engine services turn
  // it off while effects are muted and during a voice recording.
  static void SetBtnClickSndEnabled(bool enabled);
  static bool IsBtnClickSndEnabled();

  // How a click sound is played once the switch allows it: by default the
  // engine's audio engine plays the file once. Engine services may install
  // their own player (for example one that also honours their other switches);
  // an empty player restores the default.
  using ClickSoundPlayer = std::function<void(const char* file)>;
  static void SetClickSoundPlayer(ClickSoundPlayer player);
  static const char* const kClickSound;  // "GameSound/btnSound.mp3"

  // 1 sink by a tenth of the height, 2 shrink to 0.9, other values no effect;
  // used only when there is no selected image.
  int m_nPressStyle = 1;

 protected:
  bool isInside(engine::Touch* touch);
  bool isShownOnStage();

  EventCallback m_callbacks[3];
  engine::Ref* m_pTargets[3] = {nullptr, nullptr, nullptr};
  engine::SEL_MenuHandler m_handlers[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* m_pNormalSprite = nullptr;
  engine::Sprite* m_pSelectedSprite = nullptr;
  engine::Sprite* m_pDisabledSprite = nullptr;
  bool m_bEnabled = true;
  bool m_bPressed = false;
  int m_nPriority = 0;
  float m_fSavedScale = 1.0f;
  float m_fSavedY = 0.0f;
};

class CButtonWithRedSign : public CButton {
 public:
  static CButtonWithRedSign* create(const char* normalFile, const char* selectedFile = nullptr,
                                    const char* disabledFile = nullptr);
  static CButtonWithRedSign* createWithSpriteFrameName(const char* normalFrame,
                                                       const char* selectedFrame = nullptr,
                                                       const char* disabledFrame = nullptr);

  bool init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled) override;

  void EnableRedSign(bool enable);
  void SetSignPos(const engine::Point& pos);
  void SetSignScale(float scale);
  engine::Sprite* getRedSign() const { return m_pRedSign; }

 private:
  engine::Sprite* m_pRedSign = nullptr;
};
