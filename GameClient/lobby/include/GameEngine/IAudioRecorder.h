// Voice clips: recording through the host, clips received in pieces from other
// players, playback, and the on-device cache with its index "audioCache.xml".
#pragma once

#include <cstdint>

#include "GameEngine/AudioClip.h"

struct RecorderInfo {
  int32_t userId = 0;
  uint32_t serial = 0;
  uint32_t duration = 0;  // milliseconds
};

class IAudioRecorder {
 public:
  // Creates the Android-shaped recorder on first use, never freed.
  static IAudioRecorder* shareAudioRecorder();

  virtual bool StartRecorder(int32_t userId, uint32_t serial) = 0;
  // True with info filled when the clip lasted more than 999 ms.
  virtual bool StopRecorder(RecorderInfo& info) = 0;
  virtual bool PlayRecorder(int32_t userId, uint32_t serial) = 0;
  virtual void ClearCache() = 0;
  virtual bool IsRecorderExist(int32_t userId, uint32_t serial) = 0;
  virtual bool IsSavingRecorder(int32_t userId, uint32_t serial) = 0;
  virtual bool GetRecorderContext(int32_t userId, uint32_t serial, AudioFile& contents) = 0;
  virtual void StartSaveRecorder(int32_t userId, uint32_t serial) = 0;
  virtual bool SaveRecorder(int32_t userId, uint32_t serial, uint32_t totalBytes, int32_t pieceCount,
                            int32_t pieceIndex, uint32_t pieceLength, const char* bytes) = 0;
  virtual uint32_t CreateAudioFileSn() = 0;

 protected:
  ~IAudioRecorder() = default;
};
