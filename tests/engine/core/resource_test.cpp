/*
 * Checks how manifest text is parsed and how a resource path is then resolved. A path is looked up
 * as a real file under the resource root first and in the manifest second. If neither has it, the
 * default mode gives null, the lenient mode gives a placeholder, and the miss is recorded in the
 * Resources singleton. That record outlives the failed call, so a test that provokes a miss has to
 * declare it, with expectMissing or by removing the path with removeResource.
 */
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class ResourceTest : public test::EngineTest {};

TEST_F(ResourceTest, CheckedInManifestsParseWithoutErrors) {
  ResourceManifest m;
  m.loadDirectory(Resources::defaultManifestDir());
  EXPECT_GT(m.size(), 0u);
  std::string errors;
  // Errors are joined into one string so that a failure prints the bad lines themselves instead of
  // a count.
  for (const std::string& e : m.errors()) errors += e + "\n";
  EXPECT_EQ(errors, "");
}

// Figures that are not finite or beyond any screen are refused: readers take them
// as whole numbers.
TEST_F(ResourceTest, ManifestFiguresOutOfRangeAreRefused) {
  Size s;
  Point p;
  Rect r;
  // Both positions are tried, since a check on the first figure alone would let 1xnan through. The
  // limit lies between 10000000, accepted below, and 1e8, refused here.
  for (const char* bad : {"infx1", "1xnan", "1e20x2", "2x-1e8"})
    EXPECT_FALSE(parseManifestSize(bad, &s)) << bad;
  for (const char* bad : {"inf,1", "1,-inf", "nan,0", "1e8,1"})
    EXPECT_FALSE(parseManifestPoint(bad, &p)) << bad;
  EXPECT_FALSE(parseManifestRect("0,0,1e30,1", &r));
  // A zero height is allowed, and a point may be negative and fractional.
  EXPECT_TRUE(parseManifestSize("10000000x0", &s));
  EXPECT_TRUE(parseManifestPoint("-10000000,2.5", &p));
}

TEST_F(ResourceTest, ManifestFormat) {
  ResourceManifest m;
  // Indentation ties an item to the entry above it: the frame, movement and text lines belong to
  // the last unindented line before them.
  m.loadText(
      "# comment\n"
      "image common/trumpet/bg_middile.png size=4x40\n"
      "sheet lobby/lottery/lottery.plist texture=lobby/lottery/lottery.png size=512x512\n"
      "    frame lottery_arraw.png size=40x120 rotated=1\n"
      "armature lobby/lottery/award/zhuanpanAnimation.csb\n"
      "    armature zhuanpanAnimation\n"
      "    movement Animation3 duration=2\n"
      "file common/coinAni/coinAni.xml\n"
      "    | <animations>\n"
      "    |   <plist>coin.plist</plist>\n"
      "    | </animations>\n"
      "image broken size=axb\n"
      "  stray\n",
      "test");
  const ManifestEntry* img = m.find("common/trumpet/bg_middile.png");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->kind, "image");
  Size s;
  EXPECT_TRUE(parseManifestSize(img->attr("size"), &s));
  EXPECT_EQ(s, Size(4, 40));
  const ManifestEntry* sheet = m.find("lobby/lottery/lottery.plist");
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->findItem("frame", "lottery_arraw.png"), nullptr);
  EXPECT_EQ(sheet->findItem("frame", "lottery_arraw.png")->attr("rotated"), "1");
  // The sheet's texture becomes an image of the sheet's size.
  ASSERT_NE(m.find("lobby/lottery/lottery.png"), nullptr);
  EXPECT_EQ(m.find("lobby/lottery/lottery.png")->attr("size"), "512x512");
  const ManifestEntry* arm = m.find("lobby/lottery/award/zhuanpanAnimation.csb");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->itemsOfKind("armature").size(), 1u);
  EXPECT_EQ(arm->findItem("movement", "Animation3")->attr("duration"), "2");
  const ManifestEntry* xml = m.find("common/coinAni/coinAni.xml");
  ASSERT_NE(xml, nullptr);
  // A text line loses its indent, the bar and one space after it, so the plist line keeps two
  // spaces of its own. Lines are joined by a newline, with none at the end.
  EXPECT_EQ(xml->text, "<animations>\n  <plist>coin.plist</plist>\n</animations>");
  // Two bad lines give two errors, so parsing goes on after the first instead of stopping at it.
  EXPECT_EQ(m.errors().size(), 2u);  // bad size, item without attributes
}

TEST_F(ResourceTest, RealFileWinsOverTheManifest) {
  // The 24 bytes are the PNG signature and the start of the IHDR chunk, ending in width and height
  // as four-byte big-endian numbers, here 7 and 9. The length must be passed because the data
  // holds zero bytes, at which a plain C string would end.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x07\0\0\0\x09", 24);
  FileUtils::getInstance()->writeStringToFile(png, test::resourceRoot() + "/engine/test/box.png");
  Sprite* s = Sprite::create("engine/test/box.png");
  ASSERT_NE(s, nullptr);
  // The manifest lists this same path as 100x50, so 7x9 shows that the size came from the written
  // file.
  EXPECT_EQ(s->getContentSize(), Size(7, 9));
  EXPECT_FALSE(s->getTexture()->isVirtual());
}

TEST_F(ResourceTest, UnlistedPathIsAMissLikeAMissingFile) {
  EXPECT_EQ(Sprite::create("common/nosuch.png"), nullptr);
  // One failed create leaves exactly one record: the path as asked for, the kind of resource and
  // the call that looked for it.
  ASSERT_EQ(Resources::getInstance()->unexpectedMissing().size(), 1u);
  MissingResource m = Resources::getInstance()->unexpectedMissing()[0];
  EXPECT_EQ(m.path, "common/nosuch.png");
  EXPECT_EQ(m.kind, "image");
  EXPECT_NE(m.caller.find("TextureCache::addImage"), std::string::npos);
  EXPECT_FALSE(test::NoUnexpectedMissingResources());
  // Declared afterwards, the miss no longer fails the test.
  expectMissing("common/nosuch.png");
  EXPECT_TRUE(test::NoUnexpectedMissingResources());
}

TEST_F(ResourceTest, FilesOutsideTheResourceRootAreNotResources) {
  std::string head = test::writableFolder() + "/head_123.png";
  // One Image object serves all three attempts, so a failed load must leave it able to load later.
  Image* image = Image::create();
  EXPECT_FALSE(image->initWithImageFile(head));  // not downloaded yet
  FileUtils::getInstance()->writeStringToFile("not an image", head);
  EXPECT_FALSE(image->initWithImageFile(head));  // damaged download
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x96\0\0\0\x96", 24);
  FileUtils::getInstance()->writeStringToFile(png, head);
  // The width and height bytes are 0x96, which is 150, the texture size checked below.
  ASSERT_TRUE(image->initWithImageFile(head));
  Texture2D* tex = TextureCache::getInstance()->addUIImage(image, head);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->getContentSize(), Size(150, 150));
  // Two loads failed above and still no miss is recorded, because the path lies outside the
  // resource root.
  EXPECT_TRUE(Resources::getInstance()->missing().empty());
}

TEST_F(ResourceTest, RemovingAListedPathTestsAbsence) {
  // Taking a path off the list also marks its miss as expected. The miss is still recorded, as
  // wasMissed shows, but the final check passes without a call to expectMissing.
  removeResource("engine/test/icon.png");
  EXPECT_EQ(Sprite::create("engine/test/icon.png"), nullptr);
  EXPECT_TRUE(Resources::getInstance()->wasMissed("engine/test/icon.png"));
  EXPECT_TRUE(test::NoUnexpectedMissingResources());
}

TEST_F(ResourceTest, ScopedCallerNamesTheCode) {
  {
    // The name applies while the scope object lives. The block ends before the record is read, so
    // the caller text must have been stored at the moment of the miss.
    Resources::ScopedCaller scope("CButton::create");
    expectMissing("x.png");
    Sprite::create("x.png");
  }
  ASSERT_EQ(Resources::getInstance()->missing().size(), 1u);
  EXPECT_NE(Resources::getInstance()->missing()[0].caller.find("from CButton::create"), std::string::npos);
}

TEST_F(ResourceTest, MissingFrameAndSheetAndSoundAreRecorded) {
  expectMissing("nosuch_frame.png");
  expectMissing("game/none.plist");
  expectMissing("GameSound/none.mp3");
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nosuch_frame.png"), nullptr);
  EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game/none.plist"));
  AudioEngine::getInstance()->playEffect("GameSound/none.mp3");
  // Declaring a miss does not hide it from missing(); it just keeps it from failing the test.
  EXPECT_EQ(Resources::getInstance()->missing().size(), 3u);
}

// The same fixture in lenient mode, where a miss yields a usable 32x32 object instead of null.
class LenientTest : public test::EngineTest {
 protected:
  test::ResetOptions resetOptions() const override {
    test::ResetOptions o;
    o.mode = ResourceMode::Lenient;
    return o;
  }
};

TEST_F(LenientTest, MissGivesAPlaceholderAndIsReported) {
  Sprite* s = Sprite::create("lobby/not_listed.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(32, 32));
  EXPECT_EQ(s->getTexture()->getSource(), Resources::Source::Placeholder);
  EXPECT_NE(Resources::getInstance()->missingReport().find("missing image lobby/not_listed.png"),
            std::string::npos);
  Sprite* f = Sprite::createWithSpriteFrameName("not_listed_frame.png");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->getContentSize(), Size(32, 32));
  // The placeholder frame goes to the sprite without being stored under its name, so a later
  // lookup cannot take it for a real frame.
  EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("not_listed_frame.png"), nullptr);
  // Smoke runs print the report instead of failing.
  Resources::getInstance()->expectMissing("lobby/not_listed.png");
  Resources::getInstance()->expectMissing("not_listed_frame.png");
}

TEST_F(ResourceTest, FileUtilsReadsRealFilesThenManifestText) {
  FileUtils* fu = FileUtils::getInstance();
  std::string text;
  EXPECT_TRUE(fu->getFileData("engine/test/hello.txt", &text));
  EXPECT_EQ(text, "hello\nworld");
  EXPECT_TRUE(fu->isFileExist("engine/test/hello.txt"));
  // isFileExist accepts a path backed by manifest text, while isRealFile wants a file on disk.
  EXPECT_FALSE(fu->isRealFile("engine/test/hello.txt"));
  fu->writeStringToFile("real", test::resourceRoot() + "/engine/test/hello.txt");
  // The file on disk now hides the manifest text of the same path, and the output string is
  // replaced, not appended to.
  EXPECT_TRUE(fu->getFileData("engine/test/hello.txt", &text));
  EXPECT_EQ(text, "real");
  EXPECT_EQ(fu->fullPathForFilename("engine/test/hello.txt"),
            test::resourceRoot() + "/engine/test/hello.txt");
  // The name is resolved against the folder of the second path: common/coinAni/ plus coin.plist.
  EXPECT_EQ(fu->fullPathFromRelativeFile("coin.plist", "common/coinAni/coinAni.xml"),
            "common/coinAni/coin.plist");
  EXPECT_FALSE(fu->isFileExist("engine/test/nothing.txt"));
  expectMissing("engine/test/nothing.txt");
  EXPECT_FALSE(fu->getFileData("engine/test/nothing.txt", &text));
}

TEST_F(ResourceTest, WritableFolderIsCreatedOnDemand) {
  FileUtils* fu = FileUtils::getInstance();
  std::string dir = test::writableFolder() + "/deeper/";
  fu->setWritablePath(dir);
  EXPECT_EQ(fu->getWritablePath(), dir);
  EXPECT_TRUE(fu->isDirectoryExist(dir));
  // A relative path lands in the writable folder, and the subfolder a is made on the way. The read
  // below uses the full path to prove where the file went.
  EXPECT_TRUE(fu->writeStringToFile("x", "a/b.txt"));
  std::string back;
  EXPECT_TRUE(FileUtils::readRealFile(dir + "a/b.txt", &back));
  EXPECT_EQ(back, "x");
  EXPECT_TRUE(fu->removeFile("a/b.txt"));
  EXPECT_FALSE(FileUtils::readRealFile(dir + "a/b.txt", &back));
}

}  // namespace
}  // namespace engine
