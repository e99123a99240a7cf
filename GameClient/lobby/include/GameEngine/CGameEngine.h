// Engine services: screen scale, orientation, mute switches persisted as
// "BGMusicMute", "SndEffectMute" and "VoiceChatMute", music, effects, voice
// playback (silent while the player records at a table) and the screenshot share.
#pragma once

#include "GameEngine/IGameEngine.h"

class IDevice;

class CGameEngine : public IGameEngine {
 public:
  CGameEngine();
  // Applies the stored music switch to the device and installs the UI kit's screen
  // scale and click sound.
  void Start(IDevice& device);

  float GetScreenScaleW() override {
    KnowScreenScale();
    return scaleW_;
  }
  float GetScreenScaleH() override {
    KnowScreenScale();
    return scaleH_;
  }
  float GetScreenScale() override { return GetScreenScaleH(); }
  void RecalcScreenScale() override;
  void ChangeSceenOrientation(bool landscape) override;
  void setDesignSizeAndSceenOrientation(float width, float height) override;
  bool IsBGMusicMute() override { return musicMuted_; }
  bool IsSndEffectMute() override { return effectsMuted_; }
  bool IsVoiceChatMute() override { return voiceMuted_; }
  void SetBGMusicMute(bool mute) override;
  void SetSndEffectMute(bool mute) override;
  void SetVoiceChatMute(bool mute) override;
  void SetSndEffectEnabled(bool enabled) override { effectsEnabled_ = enabled; }
  void PlayBackgroundMusic(const char* file) override;
  void StopBackgroundMusic() override;
  unsigned int PlaySndEffect(const char* file) override;
  void PlayVoiceChat(int userId, unsigned int serial) override;
  void TableAudioChatBegin() override;
  void TableAudioChatCancel() override;
  void TableAudioChatFinished() override;
  void Share(const char* text) override;
  void ShareInLobby(const char* text) override { Share(text); }
  virtual ~CGameEngine();

  bool IsTableAudioChatInProgress() const { return tableAudioChat_; }

 private:
  void KnowScreenScale();

  bool scaleKnown_ = false;
  float scaleW_ = 1;
  float scaleH_ = 1;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;
  bool voiceMuted_ = false;
  bool tableAudioChat_ = false;
  bool effectsEnabled_ = true;
};
