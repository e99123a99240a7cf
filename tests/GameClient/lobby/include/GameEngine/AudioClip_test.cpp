/*
 * Tests the joining of voice clips from pieces and the XML index that lists stored clips by user
 * id and serial. CAudioFile takes pieces strictly in index order and reports completion when the
 * last one brings the held bytes to the announced total. The index tests work on files in a
 * temporary folder, adding entries and reading them back.
 */
#include "GameEngine/AudioClip.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace {

TEST(CAudioFile, PiecesInOrderComplete) {
  CAudioFile clip(1, 2);
  // The arguments are the total length, the piece count, the piece's index, its length and its
  // bytes: 3 pieces of 2 bytes make the 6.
  EXPECT_FALSE(clip.AddPiece(6, 3, 0, 2, "ab"));
  EXPECT_FALSE(clip.AddPiece(6, 3, 1, 2, "cd"));
  EXPECT_TRUE(clip.AddPiece(6, 3, 2, 2, "ef"));
  std::vector<char> joined = clip.Joined();
  EXPECT_EQ(std::string(joined.begin(), joined.end()), "abcdef");
}

TEST(CAudioFile, OutOfOrderPieceIsDroppedUntilItComesAgain) {
  CAudioFile clip(1, 2);
  clip.AddPiece(6, 3, 0, 2, "ab");
  EXPECT_FALSE(clip.AddPiece(6, 3, 2, 2, "ef"));  // dropped
  EXPECT_FALSE(clip.AddPiece(6, 3, 1, 2, "cd"));
  EXPECT_EQ(clip.pieceCountHeld(), 2u);
  EXPECT_TRUE(clip.AddPiece(6, 3, 2, 2, "ef"));
}

TEST(CAudioFile, HostilePiecesAreRefused) {
  struct Case {
    uint32_t total;
    int32_t count;
    // The rows cover a negative index, an index equal to the count, a zero count and a negative
    // count.
    int32_t index;
  } cases[] = {{2, 1, -1}, {2, 1, 1}, {2, 0, 0}, {2, -3, 0}};
  for (const Case& c : cases) {
    CAudioFile clip(1, 2);
    EXPECT_FALSE(clip.AddPiece(c.total, c.count, c.index, 2, "ab"));
    EXPECT_EQ(clip.pieceCountHeld(), 0u);
  }
}

TEST(CAudioFile, LengthsThatDoNotAddUpNeverComplete) {
  CAudioFile clip(1, 2);
  // Both announced pieces arrive, but they hold 4 bytes of the 10 promised.
  clip.AddPiece(10, 2, 0, 2, "ab");
  EXPECT_FALSE(clip.AddPiece(10, 2, 1, 2, "cd"));
  EXPECT_FALSE(clip.complete());
}

TEST(AudioIndex, CreatedOnFirstClipAndAppended) {
  TestFolder dir;
  std::string index = dir.file("audioCache.xml");
  ASSERT_TRUE(gameengine::AddToAudioIndex(index, 5, 1700000000u));
  // A negative id and a serial above the signed 32-bit range must survive the text form.
  ASSERT_TRUE(gameengine::AddToAudioIndex(index, -2, 3000000000u));
  std::vector<gameengine::ClipId> clips;
  ASSERT_TRUE(gameengine::ReadAudioIndex(index, &clips));
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].userId, 5);
  EXPECT_EQ(clips[0].serial, 1700000000u);
  EXPECT_EQ(clips[1].userId, -2);
  EXPECT_EQ(clips[1].serial, 3000000000u);
  EXPECT_NE(dir.read("audioCache.xml").find("<root>"), std::string::npos);
}

TEST(AudioIndex, MissingOrBrokenIndexListsNothing) {
  TestFolder dir;
  std::vector<gameengine::ClipId> clips;
  EXPECT_FALSE(gameengine::ReadAudioIndex(dir.file("audioCache.xml"), &clips));
  dir.write("audioCache.xml", "<root><audio");
  EXPECT_FALSE(gameengine::ReadAudioIndex(dir.file("audioCache.xml"), &clips));
  EXPECT_FALSE(gameengine::AddToAudioIndex(dir.file("audioCache.xml"), 1, 1));
  EXPECT_TRUE(clips.empty());
}

// An index the parser forgives but would write out unreadable (text around the
// root, an attribute name of stray bytes) is left as it was and the append
// reported as failed.
TEST(AudioIndex, IndexThatWouldNotReadBackIsKept) {
  TestFolder dir;
  const std::string text =
      "Fi<audio User\xb7\x9b\xc2\xdd\xd2\xce\xdd\xd9"
      "FieeSn=\"1\"/>%%%</root>";
  dir.write("audioCache.xml", text);
  std::vector<gameengine::ClipId> clips;
  ASSERT_TRUE(gameengine::ReadAudioIndex(dir.file("audioCache.xml"), &clips));
  EXPECT_FALSE(gameengine::AddToAudioIndex(dir.file("audioCache.xml"), 42, 7));
  EXPECT_EQ(dir.read("audioCache.xml"), text);
}

TEST(AudioIndex, ClipFileName) { EXPECT_EQ(gameengine::ClipFileName(12, 3000000000u), "12_3000000000.amr"); }

}  // namespace
