// The voice recorder: the platform-neutral logic (CAudioRecorder) and the
// Android-shaped part (CAudioRecorderImpl: clip paths in the writable folder, the
// host's recorder).
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "GameEngine/IAudioRecorder.h"

class CAudioRecorder : public IAudioRecorder {
 public:
  // A received clip may not grow beyond this many bytes: the sizes come from
  // other players' messages.
  static constexpr uint32_t kMaxClipBytes = 4u << 20;

  bool StartRecorder(int32_t userId, uint32_t serial) override;
  bool StopRecorder(RecorderInfo& info) override;
  bool PlayRecorder(int32_t userId, uint32_t serial) override;
  void ClearCache() override;
  bool IsRecorderExist(int32_t userId, uint32_t serial) override;
  bool IsSavingRecorder(int32_t userId, uint32_t serial) override;
  bool GetRecorderContext(int32_t userId, uint32_t serial, AudioFile& contents) override;
  void StartSaveRecorder(int32_t userId, uint32_t serial) override;
  bool SaveRecorder(int32_t userId, uint32_t serial, uint32_t totalBytes, int32_t pieceCount,
                    int32_t pieceIndex, uint32_t pieceLength, const char* bytes) override;
  uint32_t CreateAudioFileSn() override;
  virtual ~CAudioRecorder() = default;

  virtual std::string GetFilePath(int32_t userId, uint32_t serial) = 0;
  virtual bool StartRecorder() = 0;
  virtual bool StopRecorder() = 0;
  virtual void OnRecorderSaveSuccess(int32_t userId, uint32_t serial) = 0;
  virtual void DeleteAudioFile(int32_t userId, uint32_t serial) = 0;

  bool IsRecording() const { return recording_; }
  // The clip being received, or null.
  const CAudioFile* ReceivingClip(int32_t userId, uint32_t serial) { return FindReceiving(userId, serial); }

 protected:
  std::string IndexPath() const;
  CAudioFile* FindReceiving(int32_t userId, uint32_t serial);

  std::list<CAudioFile> receiving_;
  bool recording_ = false;
  int32_t recordUserId_ = 0;
  uint32_t recordSerial_ = 0;
  int64_t recordStartMs_ = 0;
};

class CAudioRecorderImpl : public CAudioRecorder {
 public:
  using CAudioRecorder::StartRecorder;
  using CAudioRecorder::StopRecorder;

  std::string GetFilePath(int32_t userId, uint32_t serial) override;
  bool StartRecorder() override;
  bool StopRecorder() override;
  void OnRecorderSaveSuccess(int32_t, uint32_t) override {}
  void DeleteAudioFile(int32_t userId, uint32_t serial) override;
};
