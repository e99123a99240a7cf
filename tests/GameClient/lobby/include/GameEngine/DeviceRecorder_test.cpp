// The device service and the voice recorder, on the engine stand-in's audio
// player and the desktop host's recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "GameEngine/CAudioRecorder.h"
#include "GameEngine/CDevice.h"
#include "ServicesTestEnv.h"
#include "android/log_capture.h"
#include "engine/engine.h"

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  // Declared before audio, so the environment is set up before the audio engine is fetched.
  ServicesTestEnv env;
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
};

TEST_F(DeviceTest, DeviceIdIsAskedUntilTheHostAnswersThenKept) {
  env.host.settings().missingMethods.insert("GetUUID");
  EXPECT_EQ(IDevice::sharedDevice()->GetDeviceUUID(), nullptr);
  env.host.settings().missingMethods.clear();
  env.host.settings().uuid = "dev-42";
  EXPECT_STREQ(IDevice::sharedDevice()->GetDeviceUUID(), "dev-42");
  env.host.settings().uuid = "other";
  EXPECT_STREQ(IDevice::sharedDevice()->GetDeviceUUID(), "dev-42");
  // The refused first attempt leaves no call on record and the third answer comes from the kept
  // id, so only the second request is counted.
  EXPECT_EQ(env.host.callsOf("GetUUID").size(), 1u);
}

// The log tells a host that cannot be reached from a call on it that failed.
TEST_F(DeviceTest, DeviceIdLogTellsAnUnreachableHostFromAFailedCall) {
  struct Case {
    const char* missing;
    std::vector<const char*> logged;
    std::vector<const char*> notLogged;
  };
  const char* kReached = "GetStaticMethod 'com-qz-api-CNGameBase::getInstance' success !";
  const char* kUnreached = "GetStaticMethod 'com-qz-api-CNGameBase::getInstance' Failed !";
  const char* kCalled = "Call Function GetStaticMethod 'com-qz-api-CNGameBase::GetUUID' success !";
  const char* kFailed = "Error! Exception : GetDeviceUUID()";
  // The answered case last: once the id is kept the host is not asked again.
  const Case cases[] = {
      {"GetUUID", {kReached, kFailed}, {kUnreached, kCalled}},
      {"getInstance", {kUnreached}, {kReached, kCalled, kFailed}},
      {"", {kReached, kCalled}, {kUnreached, kFailed}},
  };
  // Without GetUUID the host instance is reached and the call on it fails. Without getInstance the
  // work stops earlier, so not even the exception line is logged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    env.host.settings().missingMethods = {c.missing};
    android_log::LogCapture capture;
    const char* id = IDevice::sharedDevice()->GetDeviceUUID();
    EXPECT_EQ(id == nullptr, *c.missing != '\0');
    // Compares whole lines, so the leading space in " Android Get Device UUID" has to match too.
    auto has = [&](const char* text) {
      for (const auto& line : capture.Lines()) {
        if (line.text == text) return true;
      }
      return false;
    };
    EXPECT_TRUE(has(" Android Get Device UUID"));
    for (const char* line : c.logged) EXPECT_TRUE(has(line)) << line;
    for (const char* line : c.notLogged) EXPECT_FALSE(has(line)) << line;
  }
}

TEST_F(DeviceTest, LongDeviceIdIsCutOnACharacterBoundary) {
  std::string id;
  for (int i = 0; i < 60; ++i) id += "设";  // 180 bytes
  env.host.settings().uuid = id;
  // Each character takes three bytes in UTF-8, so 126 bytes are 42 whole characters; a cut at 127
  // or 128 would split the 43rd.
  std::string got = IDevice::sharedDevice()->GetDeviceUUID();
  EXPECT_EQ(got.size(), 126u);
  EXPECT_EQ(got, id.substr(0, 126));
}

TEST_F(DeviceTest, BrightnessIsRaisedToAFloorAndStoredOnlyWhenItMoves) {
  IDevice* device = IDevice::sharedDevice();
  // The brightness stands at 0.5, and a request 0.005 away is answered with true and not stored.
  // The request for 0.1 below is lifted to 0.3, stored, and answered with false.
  EXPECT_TRUE(device->SetDeviceBrightness(0.505f));  // within 0.01: unchanged
  EXPECT_FLOAT_EQ(device->GetDeviceBrightness(), 0.5f);
  EXPECT_FALSE(device->SetDeviceBrightness(0.1f));
  EXPECT_FLOAT_EQ(device->GetDeviceBrightness(), 0.3f);
}

TEST_F(DeviceTest, MusicVolumeIsHalfTheValueAndSetOnlyWhenItMoves) {
  IDevice* device = IDevice::sharedDevice();
  audio->clearCalls();
  // Half of 0.5 is 0.25, which is already the music volume, so the audio engine is not called.
  // Going to 0 and back makes the same request count as a move. Effect volume is passed on
  // unhalved.
  device->SetBGMusicValue(0.5f);
  EXPECT_TRUE(audio->callsOf("setBackgroundMusicVolume").empty());
  device->SetBGMusicValue(0);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  device->SetBGMusicValue(0.5f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
  device->SetEffectValue(0.8f);
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.8f);
}

class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes a small file at the requested path, so a started recording leaves a clip on disk that
    // the recorder can then find.
    env.host.onStartRecorder = [this](const std::string& path) {
      std::ofstream(path, std::ios::binary) << "#!AMR\nvoice";
      startedPaths.push_back(path);
    };
  }
  // The full path the recorder is expected to use for a clip, both when it asks the host to record
  // and when it plays the clip.
  std::string clip(int user, uint32_t serial) {
    return env.writableFolder() + gameengine::ClipFileName(user, serial);
  }

  ServicesTestEnv env;
  // Cast to the concrete class because the tests also use members such as ReceivingClip. The
  // recorder is shared, and the fixture does not own it.
  CAudioRecorder* recorder = static_cast<CAudioRecorder*>(IAudioRecorder::shareAudioRecorder());
  std::vector<std::string> startedPaths;
};

TEST_F(RecorderTest, RecordingLengthDecidesWhetherTheClipIsUsable) {
  struct Case {
    int64_t ms;
    // One second is the shortest usable recording: 1000 ms passes and 999 ms does not.
    bool usable;
  } cases[] = {{1000, true}, {999, false}, {5000, true}, {0, false}};
  uint32_t serial = 100;
  for (const Case& c : cases) {
    RecorderInfo info;
    // A marker value: if StopRecorder wrote to info for a clip that is too short, the 7 would be
    // gone.
    info.duration = 7;
    // Each round takes a new serial, 101 to 104, so the four clips have separate files and index
    // entries.
    ASSERT_TRUE(recorder->StartRecorder(5, ++serial));
    env.clock.Advance(c.ms);
    EXPECT_EQ(recorder->StopRecorder(info), c.usable) << c.ms;
    if (c.usable) {
      EXPECT_EQ(info.duration, static_cast<uint32_t>(c.ms));
      EXPECT_EQ(info.userId, 5);
      EXPECT_EQ(info.serial, serial);
    } else {
      EXPECT_EQ(info.duration, 7u);  // left untouched
    }
  }
  // Every clip, usable or not, went into the index.
  std::vector<gameengine::ClipId> clips;
  ASSERT_TRUE(gameengine::ReadAudioIndex(env.writableFolder() + "audioCache.xml", &clips));
  EXPECT_EQ(clips.size(), 4u);
}

TEST_F(RecorderTest, StartWhileRecordingIsRefusedWithoutRestartingTheHost) {
  ASSERT_TRUE(recorder->StartRecorder(1, 1));
  EXPECT_FALSE(recorder->StartRecorder(1, 2));
  // The refused second start never reaches the host, and the one call on record carries the first
  // clip's path.
  EXPECT_EQ(env.host.callsOf("StartRecorder").size(), 1u);
  EXPECT_EQ(env.host.callsOf("StartRecorder")[0].args[0], clip(1, 1));
}

TEST_F(RecorderTest, RecordingPausesMusicAndStopsEffects) {
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->playBackgroundMusic("GameSound/bg.mp3", true);
  // Forgets the calls made so far, so the counts below come from the recorder alone.
  audio->clearCalls();
  ASSERT_TRUE(recorder->StartRecorder(1, 1));
  EXPECT_EQ(audio->callsOf("pauseBackgroundMusic").size(), 1u);
  EXPECT_EQ(audio->callsOf("stopAllEffects").size(), 1u);
  RecorderInfo info;
  env.clock.Advance(2000);
  EXPECT_TRUE(recorder->StopRecorder(info));
  EXPECT_EQ(audio->callsOf("resumeBackgroundMusic").size(), 1u);
  EXPECT_EQ(env.host.callsOf("StopRecorder").size(), 1u);
}

TEST_F(RecorderTest, HostThatRefusesToRecordGivesNoRecording) {
  env.host.settings().startRecorderResult = 0;
  EXPECT_FALSE(recorder->StartRecorder(1, 1));
  EXPECT_FALSE(recorder->IsRecording());
  RecorderInfo info;
  // A refused start leaves no recording open, so there is nothing to stop and StopRecorder reports
  // false.
  EXPECT_FALSE(recorder->StopRecorder(info));
}

TEST_F(RecorderTest, ReceivedClipInPiecesIsStoredIndexedAndPlayed) {
  recorder->StartSaveRecorder(9, 77);
  EXPECT_TRUE(recorder->IsSavingRecorder(9, 77));
  // After user and serial come the total size, the piece count, the piece's index, its length and
  // its data: here 6 bytes in three pieces of 2. A true result does not mean that the piece was
  // kept, as the next call shows: index 2 arrives while index 1 is due, is dropped, and still
  // returns true.
  EXPECT_TRUE(recorder->SaveRecorder(9, 77, 6, 3, 0, 2, "ab"));
  EXPECT_TRUE(recorder->SaveRecorder(9, 77, 6, 3, 2, 2, "ef"));  // out of order: dropped
  // If this second start emptied the clip, index 1 would no longer be the next piece and "cd"
  // would be dropped.
  recorder->StartSaveRecorder(9, 77);                            // keeps what it holds
  EXPECT_TRUE(recorder->SaveRecorder(9, 77, 6, 3, 1, 2, "cd"));
  EXPECT_TRUE(recorder->IsSavingRecorder(9, 77));
  EXPECT_TRUE(recorder->SaveRecorder(9, 77, 6, 3, 2, 2, "ef"));
  // The last piece in order completes the clip: it leaves the receiving state and is written to
  // disk and to the index.
  EXPECT_FALSE(recorder->IsSavingRecorder(9, 77));
  EXPECT_TRUE(recorder->IsRecorderExist(9, 77));
  AudioFile file;
  ASSERT_TRUE(recorder->GetRecorderContext(9, 77, file));
  EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), "abcdef");
  EXPECT_NE(env.readWritable("audioCache.xml").find("UserId=\"9\" FileSn=\"77\""), std::string::npos);

  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  audio->clearCalls();
  EXPECT_TRUE(recorder->PlayRecorder(9, 77));
  ASSERT_EQ(audio->callsOf("playEffect").size(), 1u);
  EXPECT_EQ(audio->callsOf("playEffect")[0].path, clip(9, 77));
  EXPECT_EQ(audio->callsOf("stopAllEffects").size(), 1u);
}

TEST_F(RecorderTest, PiecesOfAClipNotStartedAreRefused) {
  // With no StartSaveRecorder before it there is no clip to add to, and the result is false,
  // unlike a dropped piece of a started clip.
  EXPECT_FALSE(recorder->SaveRecorder(3, 3, 2, 1, 0, 2, "ab"));
  EXPECT_FALSE(recorder->IsRecorderExist(3, 3));
}

TEST_F(RecorderTest, HostileSizesAreRefusedWithoutGrowingMemory) {
  recorder->StartSaveRecorder(3, 3);
  // The announced total is one byte over the cap, so the piece is dropped although it holds only 2
  // bytes.
  EXPECT_TRUE(recorder->SaveRecorder(3, 3, CAudioRecorder::kMaxClipBytes + 1, 1, 0, 2, "ab"));
  // The length says 5 for a 2-byte clip, and the literal holds only 3 bytes with its terminator,
  // so the length must be checked before anything is copied.
  EXPECT_TRUE(recorder->SaveRecorder(3, 3, 2, 1, 0, 5, "ab"));  // a piece longer than the clip
  EXPECT_TRUE(recorder->IsSavingRecorder(3, 3));
  EXPECT_FALSE(recorder->IsRecorderExist(3, 3));
}

TEST_F(RecorderTest, PiecesThatTogetherOutgrowTheCapAreRefused) {
  // Each piece fits its announced clip, but the count keeps growing: what is held
  // for the clip never passes the cap.
  const uint32_t half = CAudioRecorder::kMaxClipBytes / 2;
  const std::vector<char> piece(half, 'a');
  recorder->StartSaveRecorder(4, 4);
  for (int i = 0; i < 4; ++i) {
    // Two halves fill the cap exactly; the third and fourth pieces are dropped although the call
    // still returns true. The announced count of 1000 keeps the clip from completing, so it can
    // still be inspected through ReceivingClip.
    EXPECT_TRUE(recorder->SaveRecorder(4, 4, half, 1000, i, half, piece.data()));
  }
  const CAudioFile* held = recorder->ReceivingClip(4, 4);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->pieceCountHeld(), 2u);
  EXPECT_EQ(held->heldBytes(), CAudioRecorder::kMaxClipBytes);
  EXPECT_FALSE(recorder->IsRecorderExist(4, 4));
}

TEST_F(RecorderTest, ClearCacheRemovesIndexedClipsAndTheIndexOnly) {
  ASSERT_TRUE(recorder->StartRecorder(1, 10));
  env.clock.Advance(1500);
  RecorderInfo info;
  ASSERT_TRUE(recorder->StopRecorder(info));
  // A received clip enters the index just like a recorded one, so ClearCache has one of each to
  // remove.
  recorder->StartSaveRecorder(2, 20);
  recorder->SaveRecorder(2, 20, 2, 1, 0, 2, "xy");
  // Written straight to disk, so the index does not know it. ClearCache deletes by the index and
  // not by file name, which is why this clip survives.
  env.writeWritable(gameengine::ClipFileName(3, 30), "not indexed");
  ASSERT_TRUE(recorder->IsRecorderExist(1, 10));
  ASSERT_TRUE(recorder->IsRecorderExist(2, 20));

  recorder->ClearCache();
  EXPECT_FALSE(recorder->IsRecorderExist(1, 10));
  EXPECT_FALSE(recorder->IsRecorderExist(2, 20));
  EXPECT_TRUE(recorder->IsRecorderExist(3, 30));
  EXPECT_FALSE(env.writableExists("audioCache.xml"));
}

TEST_F(RecorderTest, ClearCacheWithABrokenIndexDeletesNothing) {
  env.writeWritable(gameengine::ClipFileName(1, 1), "clip");
  // The XML breaks off inside an element. With no readable list of clips, ClearCache leaves both
  // the clip and the index in place.
  env.writeWritable("audioCache.xml", "<root><audio UserId=\"1\"");
  recorder->ClearCache();
  EXPECT_TRUE(recorder->IsRecorderExist(1, 1));
  EXPECT_TRUE(env.writableExists("audioCache.xml"));
}

// The environment's clock stands at 1700000000 seconds until a test advances it.
TEST_F(RecorderTest, NewSerialIsTheTimeInSeconds) { EXPECT_EQ(recorder->CreateAudioFileSn(), 1700000000u); }

}  // namespace
