/*
 * Checks how sprites get their size, texture and frame, from manifest entries, from sheets and
 * from real files written by the test. Textures and frames live in shared caches: a sheet is
 * loaded into SpriteFrameCache first, and sprites are then made from it by frame name, while
 * TextureCache hands out one texture per path. The remaining tests cover batch nodes, shader
 * programs, the virtual hook that initialisation passes through, and the reading of image sizes
 * from raw header bytes.
 */
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class SpriteTest : public test::EngineTest {};

TEST_F(SpriteTest, FromAManifestImage) {
  Sprite* s = Sprite::create("engine/test/box.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(100, 50));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 100, 50));
  // A texture that comes from a manifest entry is virtual: it has the listed size but no image
  // file behind it.
  EXPECT_TRUE(s->getTexture()->isVirtual());
  EXPECT_EQ(s->getTextureSource(), "engine/test/box.png");
}

TEST_F(SpriteTest, TextureRectSetsTheContentSize) {
  Sprite* s = Sprite::create("engine/test/box.png", Rect(0, 0, 30, 20));
  EXPECT_EQ(s->getContentSize(), Size(30, 20));
  s->setTextureRect(Rect(0, 0, 260, 20));  // larger than the image: it repeats
  EXPECT_EQ(s->getContentSize(), Size(260, 20));
}

TEST_F(SpriteTest, TexturesAreCachedAndParametersKept) {
  Texture2D* a = TextureCache::getInstance()->addImage("engine/test/box.png");
  Texture2D* b = TextureCache::getInstance()->addImage("engine/test/box.png");
  EXPECT_EQ(a, b);
  // The fields are the minifying and magnifying filters, then the wrap modes across and down. Both
  // pointers are one texture, so b shows what was set through a.
  TexParams p{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE};
  a->setTexParameters(p);
  EXPECT_EQ(b->getTexParameters(), p);
  std::string report = TextureCache::getInstance()->dumpCachedTextureInfo();
  // rc=1 is the cache's own reference: fetching the texture twice did not add one for the caller.
  EXPECT_NE(report.find("\"engine/test/box.png\" rc=1 100x50 manifest"), std::string::npos);
}

TEST_F(SpriteTest, RemoveUnusedTexturesKeepsTexturesInUse) {
  Sprite* s = Sprite::create("engine/test/box.png");
  // The sprite is autoreleased, so it is retained to keep its hold on the box texture certain. The
  // icon texture is held by the cache alone and is the one that goes.
  s->retain();
  TextureCache::getInstance()->addImage("engine/test/icon.png");
  TextureCache::getInstance()->removeUnusedTextures();
  EXPECT_NE(TextureCache::getInstance()->textureForKey("engine/test/box.png"), nullptr);
  EXPECT_EQ(TextureCache::getInstance()->textureForKey("engine/test/icon.png"), nullptr);
  s->release();
}

TEST_F(SpriteTest, SheetFromTheManifest) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("engine/test/sheet.plist"));
  EXPECT_TRUE(cache->isSheetLoaded("engine/test/sheet.plist"));
  Sprite* s = Sprite::createWithSpriteFrameName("wide.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(120, 30));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 40, 120, 30));
  EXPECT_EQ(s->getTextureSource(), "frame:wide.png");
  EXPECT_EQ(s->getTexture()->getPath(), "engine/test/sheet.png");
  // Unloading by sheet path drops both the frames and the loaded mark, so the sheet can be loaded
  // afresh later.
  cache->removeSpriteFramesFromFile("engine/test/sheet.plist");
  EXPECT_EQ(cache->findSpriteFrame("wide.png"), nullptr);
  EXPECT_FALSE(cache->isSheetLoaded("engine/test/sheet.plist"));
}

TEST_F(SpriteTest, RealPlistFileParsedWithItsTexture) {
  std::string root = test::resourceRoot();
  FileUtils* fu = FileUtils::getInstance();
  // A 64x32 PNG header is enough for the size.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x20", 24);
  fu->writeStringToFile(png, root + "/real/atlas.png");
  // The metadata names the texture as atlas.png alone. It has to be found next to the plist, in
  // real/, which is why both files are written to that folder.
  fu->writeStringToFile(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\"><dict>\n"
      " <key>frames</key><dict>\n"
      "  <key>a.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>"
      "<key>offset</key><string>{1,2}</string><key>rotated</key><true/>"
      "<key>sourceSize</key><string>{22,12}</string></dict>\n"
      "  <key>b.png</key><dict><key>frame</key><string>{{20,0},{8,8}}</string>"
      "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
      "<key>sourceSize</key><string>{8,8}</string></dict>\n"
      " </dict>\n"
      " <key>metadata</key><dict><key>format</key><integer>2</integer>"
      "<key>textureFileName</key><string>atlas.png</string></dict>\n"
      "</dict></plist>\n",
      root + "/real/atlas.plist");
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("real/atlas.plist"));
  SpriteFrame* a = cache->spriteFrameByName("a.png");
  ASSERT_NE(a, nullptr);
  // The rectangle is kept as written even though the frame is rotated: width 20 and height 10 are
  // not swapped.
  EXPECT_EQ(a->getRect(), Rect(0, 0, 20, 10));
  EXPECT_TRUE(a->isRotated());
  EXPECT_EQ(a->getOffset(), Point(1, 2));
  EXPECT_EQ(a->getOriginalSize(), Size(22, 12));
  // The width and height bytes in the header are 0x40 and 0x20, so 64x32.
  EXPECT_EQ(a->getTexture()->getContentSize(), Size(64, 32));
  EXPECT_FALSE(a->getTexture()->isVirtual());
  EXPECT_NE(cache->spriteFrameByName("b.png"), nullptr);
}

TEST_F(SpriteTest, DamagedPlistFailsCleanly) {
  FileUtils::getInstance()->writeStringToFile("<plist><dict><key>frames",
                                              test::resourceRoot() + "/bad.plist");
  // The file exists, but its path is declared all the same, so that a miss reported for unreadable
  // content does not fail the test.
  expectMissing("bad.plist");
  EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist"));
}

// A sheet's format is a real: one too large for an int, or NaN, is refused before the cast.
TEST_F(SpriteTest, SheetWithAnOutOfRangeFormatIsRefused) {
  Texture2D* tex = TextureCache::getInstance()->addImage("engine/test/box.png");
  // A cast to int would turn -0.5 into 0 and lose the sign, so it has to be refused as a real
  // number. The integer 4 casts without trouble and is refused for its value.
  for (const char* format :
       {"<real>1e20</real>", "<real>nan</real>", "<real>-0.5</real>", "<integer>4</integer>"}) {
    SCOPED_TRACE(format);
    // Cleared on each pass, or the message from one format would satisfy the check for the next.
    LogCapture::clear();
    std::string text = std::string(
                           "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
                           "<key>frame</key><string>{{0,0},{2,2}}</string></dict></dict>"
                           "<key>metadata</key><dict><key>format</key>") +
                       format + "</dict></dict></plist>";
    // Text and texture are passed in directly, so no file lookup can be the cause of the failure.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithPlistText(text, "fmt.plist", tex));
    EXPECT_TRUE(LogCapture::contains("unsupported format"));
  }
}

TEST_F(SpriteTest, SetDisplayFrameAndIsFrameDisplayed) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/test/sheet.plist");
  Sprite* s = Sprite::createWithSpriteFrameName("cell_01.png");
  SpriteFrame* two = SpriteFrameCache::getInstance()->spriteFrameByName("cell_02.png");
  EXPECT_FALSE(s->isFrameDisplayed(two));
  s->setDisplayFrame(two);
  EXPECT_TRUE(s->isFrameDisplayed(two));
  // The sprite takes over the name along with the frame; it does not keep the one it was created
  // with.
  EXPECT_EQ(s->getDisplayFrameName(), "cell_02.png");
}

TEST_F(SpriteTest, FlipActionsAndState) {
  Scene* scene = test::runScene();
  Sprite* s = Sprite::create("engine/test/icon.png");
  scene->addChild(s);
  s->runAction(Sequence::create(FlipX::create(true), FlipY::create(true)));
  // Both flips are instant, so the sequence runs through them in a single frame.
  stepFrame();
  EXPECT_TRUE(s->isFlipX());
  EXPECT_TRUE(s->isFlipY());
}

TEST_F(SpriteTest, BatchNodeHoldsSpritesOfItsTexture) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/test/sheet.plist");
  SpriteBatchNode* batch = SpriteBatchNode::create("engine/test/sheet.png", 29);
  ASSERT_NE(batch, nullptr);
  Sprite* s = Sprite::createWithSpriteFrameName("cell_01.png");
  // A batch node draws its children with one texture, so the sprite comes from a frame of the
  // sheet the batch was made for.
  batch->addChild(s);
  EXPECT_EQ(s->getBatchNode(), batch);
  EXPECT_EQ(batch->getCapacity(), 29u);
}

TEST_F(SpriteTest, ShaderProgramIsRecorded) {
  Sprite* s = Sprite::create("engine/test/icon.png");
  auto* p = new GLProgram();
  p->initWithVertexShaderByteArray(kPositionTextureColorVert, "void main(){}");
  // Attributes are bound before link, because OpenGL applies a binding at the next link. Uniforms
  // are looked up after it, when their locations exist.
  p->addAttribute(kAttributeNamePosition, kVertexAttrib_Position);
  p->link();
  p->updateUniforms();
  s->setShaderProgram(p);
  // Gives up the reference from new. The sprite holds its own, so the program is still there for
  // the checks that follow.
  p->release();
  ASSERT_NE(s->getShaderProgram(), nullptr);
  EXPECT_EQ(s->getShaderProgram()->getFragmentSource(), "void main(){}");
  EXPECT_EQ(s->getShaderProgram()->getAttributes().at("a_position"), 0);
  EXPECT_TRUE(s->getShaderProgram()->isLinked());
  EXPECT_NE(ShaderCache::getInstance()->programForKey(kShader_PositionTextureColor), nullptr);
}

// A sprite that hooks the texture-and-rectangle initialisation, the way a
// gray sprite installs its program.
class Hooked : public Sprite {
 public:
  // An override has to pass the call on, or the sprite is left without its texture and rectangle.
  bool initWithTexture(Texture2D* texture, const Rect& rect) override {
    ++hooks;
    return Sprite::initWithTexture(texture, rect);
  }
  int hooks = 0;
};

TEST_F(SpriteTest, EveryInitialisationGoesThroughTheTextureRectHook) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/test/sheet.plist");
  // These live on the stack, so they must not be autoreleased or handed to an owner that outlives
  // the test.
  Hooked a, b, c;
  a.initWithFile("engine/test/icon.png");
  b.initWithSpriteFrameName("cell_01.png");
  c.init();
  // Exactly 1 means that a path neither skips the hook nor runs it twice, which would install a
  // program twice. init goes through it too, although it is given no image.
  EXPECT_EQ(a.hooks, 1);
  EXPECT_EQ(b.hooks, 1);
  EXPECT_EQ(c.hooks, 1);
}

TEST_F(SpriteTest, ImageHeaders) {
  int w = 0, h = 0;
  // The width bytes 01 00 make 256, which a reader that took the last byte alone, or the bytes in
  // reverse order, would get wrong.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x00\0\0\0\x80", 24);
  EXPECT_TRUE(Image::readImageSize(png, &w, &h));
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 128);
  // The APP0 segment has length 4, counting its two length bytes, and must be skipped to reach the
  // frame header. There the height comes before the width: 0x30 is 48 and 0x40 is 64.
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x00\x30\x00\x40\x01\x01\x11\x00",
                   21);
  EXPECT_TRUE(Image::readImageSize(jpeg, &w, &h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  // The segment claims a length of 0xFFFF in data of 6 bytes, so following it would read past the
  // end.
  EXPECT_FALSE(Image::readImageSize(std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6), &w, &h));
  EXPECT_FALSE(Image::readImageSize("GIF89a", &w, &h));
  // Twenty bytes hold the width but stop before the height, so the size is refused rather than
  // half read.
  EXPECT_FALSE(Image::readImageSize(png.substr(0, 20), &w, &h));
}

}  // namespace
}  // namespace engine
