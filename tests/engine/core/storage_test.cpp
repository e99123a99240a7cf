/*
 * Tests the key-value store, the audio call recorder and the log capture on top of the shared
 * engine fixture. Stored values pass from typed setters into memory, reach the file at filePath()
 * through flush(), and are read from it again by reload(), which plays the part of a restart. A
 * test that expects a value to last must therefore set, flush, reload and get in that order. The
 * store and the audio engine are singletons shared by the tests, so the fixed ids and absent keys
 * below rely on each test starting fresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class StorageTest : public test::EngineTest {
 protected:
  UserDefault* store() { return UserDefault::getInstance(); }
};

TEST_F(StorageTest, DefaultsWhenAbsent) {
  EXPECT_FALSE(store()->getBoolForKey("BGMusicMute"));
  // The defaults here and below differ from false, zero and the empty string, so a getter that
  // ignored its default would fail.
  EXPECT_TRUE(store()->getBoolForKey("BGMusicMute", true));
  EXPECT_EQ(store()->getIntegerForKey("quickGame", 7), 7);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("f", 1.5f), 1.5f);
  EXPECT_EQ(store()->getStringForKey("updateUrl", "none"), "none");
}

TEST_F(StorageTest, TypedValuesSurviveARestartAfterFlush) {
  store()->setBoolForKey("SndEffectMute", true);
  store()->setIntegerForKey("match_5001", 1700000000);
  store()->setFloatForKey("volume", 0.25f);
  // Non-ASCII bytes together with <, > and &, which would break the markup of the file if written
  // unescaped.
  store()->setStringForKey("updateUrl", "http://例子/a?b=<c>&d");
  EXPECT_TRUE(store()->flush());
  // Set after the flush, so it exists in memory only; its absence after reload() shows that the
  // values come from the file.
  store()->setStringForKey("unflushed", "lost");
  store()->reload();
  EXPECT_TRUE(store()->getBoolForKey("SndEffectMute"));
  EXPECT_EQ(store()->getIntegerForKey("match_5001"), 1700000000);
  EXPECT_FLOAT_EQ(store()->getFloatForKey("volume"), 0.25f);
  EXPECT_EQ(store()->getStringForKey("updateUrl"), "http://例子/a?b=<c>&d");
  EXPECT_FALSE(store()->hasKey("unflushed"));
}

// Strings come back byte for byte after a restart, whatever they hold:
// blanks at the ends, line breaks, markup characters, control bytes, keys
// that are not XML names.
TEST_F(StorageTest, AwkwardStringsAndKeysSurviveARestart) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"blanks", "  two ends  "},
      {"lines", "a\nb\r\nc\n"},
      {"markup", "<a href=\"x\">&amp;</a>'"},
      {"control", std::string("\x01\x02\x1f\x7f", 4)},
      {"empty", ""},
      {"cjk", "岚禾券 100个"},
      {"key with blanks & <marks>", "v"},
      {"match_5001", "\t"},
  };
  for (auto& r : rows) store()->setStringForKey(r.first, r.second);
  store()->setIntegerForKey("after", 7);
  ASSERT_TRUE(store()->flush());
  store()->reload();
  for (auto& r : rows) {
    EXPECT_TRUE(store()->hasKey(r.first)) << r.first;
    // The "?" default tells a stored empty string from a missing one in the "empty" row.
    EXPECT_EQ(store()->getStringForKey(r.first, "?"), r.second) << r.first;
  }
  EXPECT_EQ(store()->getIntegerForKey("after"), 7);
  // The flush leaves the store alone in the folder.
  EXPECT_TRUE(FileUtils::getInstance()->isFileExist(store()->filePath()));
  // The check above supports this one: if filePath() named nothing real, a missing ".new" sibling
  // would prove nothing.
  EXPECT_FALSE(FileUtils::getInstance()->isFileExist(store()->filePath() + ".new"));
}

TEST_F(StorageTest, DamagedFileIsLoggedAndTreatedAsEmpty) {
  // The text stops inside the entry tag, after key "a" but before any value, so the read below
  // must give its default 3.
  FileUtils::getInstance()->writeStringToFile("<userDefault><entry key=\"a\"", store()->filePath());
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("a", 3), 3);
  EXPECT_TRUE(LogCapture::contains("damaged"));
  store()->setIntegerForKey("a", 4);
  EXPECT_TRUE(store()->flush());
  store()->reload();
  EXPECT_EQ(store()->getIntegerForKey("a"), 4);
}

TEST_F(StorageTest, WrongTypeReadsGiveTheDefault) {
  // A parser that accepts leading digits would return 12; expecting -1 requires the whole string
  // to be a number.
  store()->setStringForKey("n", "12abc");
  EXPECT_EQ(store()->getIntegerForKey("n", -1), -1);
  store()->setStringForKey("b", "yes");
  EXPECT_TRUE(store()->getBoolForKey("b", true));
}

TEST_F(StorageTest, EachTestStartsWithAnEmptyStore) {
  // TypedValuesSurviveARestartAfterFlush flushes this key to disk, so finding it here would mean
  // that tests share a file.
  EXPECT_FALSE(store()->hasKey("SndEffectMute"));
  EXPECT_NE(store()->filePath().find(test::writableFolder()), std::string::npos);
}

TEST_F(StorageTest, AudioCallsAreRecorded) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->playBackgroundMusic("engine/test/music.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->setBackgroundMusicVolume(0.5f);
  unsigned int a = audio->playEffect("engine/test/click.mp3");
  unsigned int b = audio->playEffect("engine/test/click.mp3", true);
  // Ids count up from 1 per playEffect call, even for the same path.
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  audio->stopAllEffects();
  audio->stopBackgroundMusic(true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  std::vector<AudioCall> effects = audio->callsOf("playEffect");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].path, "engine/test/click.mp3");
  EXPECT_FALSE(effects[0].loop);
  EXPECT_TRUE(effects[1].loop);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
  EXPECT_EQ(audio->calls().front().op, "playBackgroundMusic");
  EXPECT_TRUE(audio->callsOf("playBackgroundMusic")[0].loop);
}

TEST_F(StorageTest, LogIsCapturable) {
  // Drops earlier lines, since the exact count of 1 below would include them.
  LogCapture::clear();
  log("hello %d", 42);
  ASSERT_EQ(LogCapture::lines().size(), 1u);
  EXPECT_EQ(LogCapture::lines()[0], "hello 42");
}

}  // namespace
}  // namespace engine
