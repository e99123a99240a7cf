// CVoiceChatButton: the table's hold-to-talk button.
//
// A touch that begins on the enabled button, while it and every ancestor are
// visible, starts a recording (callback 0). Moving the finger more than
// 100 x screen scale above where it began cancels it (1); lifting the finger
// otherwise stops it (2), which sends the clip. After a cancel nothing more
// happens for that touch. The table's 10 s limit stops it too, through
// StopRecord.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class CVoiceChatButton : public engine::NodeRGBA, public engine::TouchDelegate {
 public:
  enum RecordEvent { Record_Start = 0, Record_Cancel = 1, Record_Stop = 2 };
  using Callback = std::function<void(int event)>;

  // Each picture from an image file, else from a sprite frame of that name;
  // null when either is missing.
  static CVoiceChatButton* create(const char* normalImage, const char* pressedImage);

  using engine::NodeRGBA::init;
  virtual bool init(const char* normalImage, const char* pressedImage);

  void selected();
  void unselected();
  void StartRecord(bool notify);
  void CancelRecord(bool notify);
  void StopRecord(bool notify);

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  void SetCallback(const Callback& callback) { m_callback = callback; }
  void setEnabled(bool enabled) { m_bEnabled = enabled; }
  bool isEnabled() const { return m_bEnabled; }
  bool isPressed() const { return m_bPressed; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return m_nTouchPriority; }
  engine::Sprite* GetNormalSprite() const { return m_pNormal; }
  engine::Sprite* GetPressedSprite() const { return m_pPressed; }

 private:
  bool isLive() const;
  void notify(bool notify, int event);

  bool m_bEnabled = true;
  Callback m_callback;
  engine::Sprite* m_pNormal = nullptr;
  engine::Sprite* m_pPressed = nullptr;
  bool m_bPressed = false;
  int m_nTouchPriority = 0;
};
