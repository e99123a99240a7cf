// CVoiceChatTip: the recording indicator, a 130 x 130 toast with a playing
// microphone and a clock ("00:00") that counts whole seconds while the player
// records.
#pragma once

#include "engine/Label.h"
#include "engine/Sprite.h"

class CVoiceChatTip : public engine::Sprite {
 public:
  ENGINE_CREATE_FUNC(CVoiceChatTip)

  bool init() override;
  void onTimer(float dt);

  engine::LabelTTF* GetClock() const { return m_pClock; }
  float GetElapsed() const { return m_fElapsed; }

 private:
  engine::LabelTTF* m_pClock = nullptr;
  float m_fElapsed = 0;
};
