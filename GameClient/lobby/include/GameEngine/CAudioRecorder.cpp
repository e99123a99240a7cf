/*
 * Records the player's own voice clips and assembles clips that arrive in pieces, storing both as
 * files named by user id and serial. A recording runs from StartRecorder to StopRecorder, one at a
 * time, with the music paused in between. A received clip must be announced with StartSaveRecorder
 * before SaveRecorder accepts its pieces, and it is written once the last piece completes it. Both
 * paths enter their clip in one index, which ClearCache uses to find the files to delete.
 */
#include "GameEngine/CAudioRecorder.h"

#include <cstdio>
#include <fstream>

#include "GameEngine/EnginePort.h"
#include "GameEngine/ServiceClock.h"
#include "host_bridge/IHostBridge.h"
#include "util/MyLog.h"

std::string CAudioRecorder::IndexPath() const { return gameengine::port::WritablePath() + "audioCache.xml"; }

// The clips live in a std::list, so the returned pointer survives the adding or removal of other
// clips and dies only with its own entry.
CAudioFile* CAudioRecorder::FindReceiving(int32_t userId, uint32_t serial) {
  for (CAudioFile& clip : receiving_) {
    if (clip.userId() == userId && clip.serial() == serial) return &clip;
  }
  return nullptr;
}

bool CAudioRecorder::StartRecorder(int32_t userId, uint32_t serial) {
  if (recording_) return false;
  // The ids are stored before the platform part starts, because it builds the file path from them.
  recordUserId_ = userId;
  recordSerial_ = serial;
  recordStartMs_ = gameengine::NowMilliseconds();
  if (!StartRecorder()) return false;
  recording_ = true;
  // Sound is silenced only once recording has really begun, so a failed start leaves the music
  // playing.
  gameengine::port::PauseMusic();
  gameengine::port::StopAllEffects();
  return true;
}

bool CAudioRecorder::StopRecorder(RecorderInfo& info) {
  if (!recording_) return false;
  // The clip is indexed before its length is checked, so a recording rejected as too short can
  // still be found and deleted by ClearCache.
  gameengine::AddToAudioIndex(IndexPath(), recordUserId_, recordSerial_);
  // The flag and the music are restored before the platform stop is tried, so a failure there does
  // not block the next recording.
  recording_ = false;
  gameengine::port::ResumeMusic();
  if (!StopRecorder()) return false;
  int64_t duration = gameengine::NowMilliseconds() - recordStartMs_;
  // A clip must last at least a full second: 999 ms is rejected, 1000 ms is accepted. On rejection
  // info is left untouched.
  if (duration <= 999) return false;
  info.userId = recordUserId_;
  info.serial = recordSerial_;
  info.duration = static_cast<uint32_t>(duration);
  return true;
}

// The result is true whether or not the clip's file exists; IsRecorderExist answers that question.
bool CAudioRecorder::PlayRecorder(int32_t userId, uint32_t serial) {
  gameengine::port::StopAllEffects();
  gameengine::port::PlayEffect(GetFilePath(userId, serial));
  return true;
}

// Works from the index alone, so nothing is deleted when it cannot be read. The index goes last,
// so a run cut short still leaves the list of files.
void CAudioRecorder::ClearCache() {
  std::vector<gameengine::ClipId> clips;
  if (!gameengine::ReadAudioIndex(IndexPath(), &clips)) return;
  for (const gameengine::ClipId& clip : clips) DeleteAudioFile(clip.userId, clip.serial);
  std::remove(IndexPath().c_str());
}

bool CAudioRecorder::IsRecorderExist(int32_t userId, uint32_t serial) {
  // Opening at the end makes tellg return the file size; an empty file counts as absent.
  std::ifstream in(GetFilePath(userId, serial), std::ios::binary | std::ios::ate);
  return in.good() && in.tellg() > 0;
}

bool CAudioRecorder::IsSavingRecorder(int32_t userId, uint32_t serial) {
  return FindReceiving(userId, serial) != nullptr;
}

bool CAudioRecorder::GetRecorderContext(int32_t userId, uint32_t serial, AudioFile& contents) {
  std::string data;
  if (!gameengine::port::ReadFile(GetFilePath(userId, serial), &data) || data.empty()) return false;
  contents.size = static_cast<uint32_t>(data.size());
  contents.bytes.assign(data.begin(), data.end());
  return true;
}

// Announcing a clip again while it is being received keeps the pieces already held.
void CAudioRecorder::StartSaveRecorder(int32_t userId, uint32_t serial) {
  if (FindReceiving(userId, serial)) return;
  receiving_.emplace_back(userId, serial);
}

// False means only that the clip is not being received. Refused, dropped and unwritable pieces
// return true as well, so true does not mean stored. The cap is 4 << 20 = 4194304 bytes: with
// 4000000 held, a piece of 200000 is refused even if its announced total is small. The sum is made
// in 64 bits and cannot wrap.
bool CAudioRecorder::SaveRecorder(int32_t userId, uint32_t serial, uint32_t totalBytes, int32_t pieceCount,
                                  int32_t pieceIndex, uint32_t pieceLength, const char* bytes) {
  CAudioFile* clip = FindReceiving(userId, serial);
  if (!clip) return false;
  // Every piece may be within its announced clip while the pieces together are not:
  // what is held for one clip stays under the cap as well.
  if (totalBytes > kMaxClipBytes || pieceLength > totalBytes ||
      clip->heldBytes() + pieceLength > kMaxClipBytes) {
    MyLog("RECORDER", "voice clip %d_%u refused: %u bytes announced, piece of %u, %llu held", userId, serial,
          totalBytes, pieceLength, static_cast<unsigned long long>(clip->heldBytes()));
    return true;
  }
  if (!clip->AddPiece(totalBytes, pieceCount, pieceIndex, pieceLength, bytes)) return true;
  std::vector<char> joined = clip->Joined();
  std::ofstream out(GetFilePath(userId, serial), std::ios::binary | std::ios::trunc);
  out.write(joined.data(), static_cast<std::streamsize>(joined.size()));
  // Closing flushes the buffered bytes, so the check that follows also sees a write that fails
  // only at that point.
  out.close();
  if (!out) {
    MyLog("RECORDER", "voice clip %d_%u could not be written", userId, serial);
    return true;
  }
  gameengine::AddToAudioIndex(IndexPath(), userId, serial);
  // The clip is still in the receiving list during this call, so IsSavingRecorder answers true
  // until the loop below removes it.
  OnRecorderSaveSuccess(userId, serial);
  for (auto it = receiving_.begin(); it != receiving_.end(); ++it) {
    if (&*it == clip) {
      receiving_.erase(it);
      break;
    }
  }
  return true;
}

uint32_t CAudioRecorder::CreateAudioFileSn() { return static_cast<uint32_t>(gameengine::NowSeconds()); }

std::string CAudioRecorderImpl::GetFilePath(int32_t userId, uint32_t serial) {
  return gameengine::port::WritablePath() + gameengine::ClipFileName(userId, serial);
}

bool CAudioRecorderImpl::StartRecorder() {
  int result = 0;
  // Both the bridge call and the recorder's own result must succeed.
  return hostbridge::HostBridge().StartRecorder(GetFilePath(recordUserId_, recordSerial_), &result) &&
         result == 1;
}

bool CAudioRecorderImpl::StopRecorder() {
  hostbridge::HostBridge().StopRecorder();
  return true;
}

void CAudioRecorderImpl::DeleteAudioFile(int32_t userId, uint32_t serial) {
  std::remove(GetFilePath(userId, serial).c_str());
}
