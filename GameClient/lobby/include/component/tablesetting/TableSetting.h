// CTableSetting: the in-table sound settings: three toggles (music, sound
// effects, voice chat, in that order) over the persisted mute switches of the
// engine services.
//
// A click flips the switch and replaces the toggle by a new button showing
// the new state, one touch priority above the panel (priority - 1). The panel
// claims every touch; a touch that ends outside the 500 x 350 panel (scaled
// by the screen scale, centred in the window) closes it, as does the back key.
#pragma once

#include <vector>

#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class CButton;

class CTableSetting : public KeyBackLayerT<CBaseLayer> {
 public:
  enum Toggle { Toggle_BGMusic = 0, Toggle_SndEffect = 1, Toggle_VoiceChat = 2 };

  ENGINE_CREATE_FUNC(CTableSetting)

  bool init() override;

  void OnBGMusicClick();
  void OnSndEffectClick();
  void OnVoiceChatClick();

  bool IsBGMusicMute();
  bool IsSndEffectMute();
  bool IsVoiceChatMute();
  void SetBGMusicMute(bool mute);
  void SetSndEffectMute(bool mute);
  void SetVoiceChatMute(bool mute);

  void setTouchPriority(int priority) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The toggle of a switch (Toggle), null past the end.
  CButton* GetToggle(int toggle) const;

 private:
  CButton* makeToggle(int toggle, bool muted);
  void flip(int toggle, bool muted);

  engine::Size m_panelSize{500, 350};
  engine::Sprite* m_pContent = nullptr;
  std::vector<CButton*> m_buttons;  // children of the content picture
};
