// CLordMission: the mission banner of a Dou Di Zhu hand. It slides 140 s to the
// right to close and back to open; it starts open and closes by itself 3 s after
// each opening. A tap on it toggles it (the tap is never claimed).
#pragma once

#include <cstdint>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class CLordMission : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CLordMission)
  bool init() override;

  // Types 1..9 ask for a play of a kind during the hand, 10..18 for winning with
  // one; any other type leaves the text empty.
  void setMission(uint8_t type, uint16_t multiple, uint16_t cardValue);
  void setMissionFinished();
  void setMissionFailed();
  void Open();
  void Close();
  // The server's card numbering: (v + 3) mod 14 counts from the ace. The text
  // lives in one static buffer that the next call overwrites.
  static const char* GetCardValueName(uint8_t value);

  bool IsOpen() const { return m_open; }
  bool IsMoving() const { return m_moving; }
  const std::string& GetTitle() const;
  bool IsStampShown() const;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 private:
  void SelfClose(float dt);
  void OpenLater();

  engine::LabelTTF* m_title = nullptr;
  engine::Sprite* m_stamp = nullptr;
  bool m_open = true;
  bool m_moving = false;
};
