/*
 * Renders into an off-screen texture, saves the picture and reads the file back to check what
 * really reached the disk. The expected format and size come from probing the file's bytes, not
 * from the texture. Drawing goes between a begin call and end, and pixels and saves are taken
 * after end.
 */
#include "engine/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::ImageFormat;
using engine::RenderTexture;

class RenderTextureTest : public engine::test::EngineTest {
 protected:
  // Returns false when the file can't be read, leaving the outputs as they were. Callers assert
  // the result before they read the format, which they leave uninitialised.
  bool probe(const std::string& path, ImageFormat* f, int* w, int* h) {
    std::string bytes;
    if (!engine::FileUtils::readRealFile(path, &bytes)) return false;
    return engine::probeImageFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), f, w, h);
  }
};

// The screenshot for sharing: 640 wide, the window's aspect, saved as JPEG.
TEST_F(RenderTextureTest, SceneRenderedAndSavedAsJpegOfTheRequestedSize) {
  engine::Scene* scene = engine::test::runScene();
  scene->addChild(engine::Node::create());
  const engine::Size win = director()->getWinSize();
  // The cast drops any fraction. A 1024 x 768 window gives 640 / 1024 * 768 = 480, the height
  // expected below.
  const int w = 640, h = static_cast<int>(640 / win.width * win.height);
  RenderTexture* rt = RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8);
  ASSERT_NE(rt, nullptr);
  rt->begin();
  EXPECT_TRUE(rt->isRendering());
  rt->render(scene);
  rt->end();
  // The scene itself and its one child.
  EXPECT_EQ(rt->getRenderedNodeCount(), 2u);
  ASSERT_TRUE(rt->saveToFile("Share.jpg", ImageFormat::JPEG));
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "Share.jpg";
  EXPECT_EQ(rt->getLastSavedPath(), path);
  ImageFormat f;
  int pw = 0, ph = 0;
  ASSERT_TRUE(probe(path, &f, &pw, &ph));
  EXPECT_EQ(f, ImageFormat::JPEG);
  EXPECT_EQ(pw, 640);
  EXPECT_EQ(ph, 480);
}

TEST_F(RenderTextureTest, FormatFollowsTheExtensionAndClearFillsThePicture) {
  RenderTexture* rt = RenderTexture::create(16, 8);
  rt->beginWithClear(1, 0, 0, 1);
  rt->end();
  // Bytes 0, 1 and 3 are red, green and alpha of the first pixel.
  EXPECT_EQ(rt->getPixels()[0], 255);
  EXPECT_EQ(rt->getPixels()[1], 0);
  EXPECT_EQ(rt->getPixels()[3], 255);
  // No format is passed, so the extension decides, in upper case too.
  ASSERT_TRUE(rt->saveToFile("shot.PNG"));
  ImageFormat f;
  int w = 0, h = 0;
  ASSERT_TRUE(probe(rt->getLastSavedPath(), &f, &w, &h));
  EXPECT_EQ(f, ImageFormat::PNG);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  ASSERT_TRUE(rt->saveToFile("shot.jpeg"));
  ASSERT_TRUE(probe(rt->getLastSavedPath(), &f, &w, &h));
  EXPECT_EQ(f, ImageFormat::JPEG);
}

TEST_F(RenderTextureTest, BadSizesAndUnwritablePathsFail) {
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
  RenderTexture* rt = RenderTexture::create(4, 4);
  // The directory doesn't exist. A failed save must not record a path, and none was saved before.
  EXPECT_FALSE(rt->saveToFile("no/such/dir/x.png"));
  EXPECT_EQ(rt->getLastSavedPath(), "");
}

}  // namespace
