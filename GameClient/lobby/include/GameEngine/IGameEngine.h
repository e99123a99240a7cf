// Engine services: screen scale, orientation, the persisted mute switches, music,
// effects, voice playback and the screenshot share.
#pragma once

class IGameEngine {
 public:
  // Created on first use, never freed.
  static IGameEngine* shareGameEngine();

  virtual float GetScreenScaleW() = 0;
  virtual float GetScreenScaleH() = 0;
  virtual float GetScreenScale() = 0;
  virtual void RecalcScreenScale() = 0;
  virtual void ChangeSceenOrientation(bool landscape) = 0;
  virtual void setDesignSizeAndSceenOrientation(float width, float height) = 0;
  virtual bool IsBGMusicMute() = 0;
  virtual bool IsSndEffectMute() = 0;
  virtual bool IsVoiceChatMute() = 0;
  virtual void SetBGMusicMute(bool mute) = 0;
  virtual void SetSndEffectMute(bool mute) = 0;
  virtual void SetVoiceChatMute(bool mute) = 0;
  virtual void SetSndEffectEnabled(bool enabled) = 0;
  virtual void PlayBackgroundMusic(const char* file) = 0;
  virtual void StopBackgroundMusic() = 0;
  // The player's effect id, or 0 when nothing was played.
  virtual unsigned int PlaySndEffect(const char* file) = 0;
  virtual void PlayVoiceChat(int userId, unsigned int serial) = 0;
  virtual void TableAudioChatBegin() = 0;
  virtual void TableAudioChatCancel() = 0;
  virtual void TableAudioChatFinished() = 0;
  virtual void Share(const char* text) = 0;
  virtual void ShareInLobby(const char* text) = 0;

 protected:
  ~IGameEngine() = default;
};
