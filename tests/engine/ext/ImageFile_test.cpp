/*
 * Tests the PNG and JPEG encoders, the save function and the header probe against one another.
 * solid() makes a one-colour RGBA picture, an encoder or saveImageFile() turns it into bytes, and
 * probeImageFile() must read the same format and size back. Sizes and framing bytes are compared,
 * not pixels.
 */
#include "engine/ImageFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Four bytes a pixel, rows without padding. The cast comes first so that the product is formed
  // in size_t and not in int.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  return px;
}

// A file name of this process only: copies of the suite run side by side
// and must not read each other's half-written pictures.
std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + "engine_ext_" + std::to_string(::getpid()) + "_" + name;
}

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct SizeCase {
  engine::ImageFormat format;
  int w, h;
};

TEST(ImageFile, WrittenFilesCarryTheirFormatAndSize) {
  // 1x1 is the smallest picture, 1024x768 needs more than one byte per dimension, and 13x9 does
  // not fill whole 8x8 JPEG blocks, so the header must give the true size and not a padded 16x16.
  const SizeCase cases[] = {{engine::ImageFormat::PNG, 1, 1},   {engine::ImageFormat::PNG, 1024, 768},
                            {engine::ImageFormat::PNG, 300, 7}, {engine::ImageFormat::JPEG, 1, 1},
                            {engine::ImageFormat::JPEG, 13, 9}, {engine::ImageFormat::JPEG, 1024, 768}};
  for (const SizeCase& c : cases) {
    auto px = solid(c.w, c.h, 10, 200, 30, 255);
    std::vector<uint8_t> bytes = c.format == engine::ImageFormat::PNG
                                     ? engine::encodePng(px.data(), c.w, c.h, true)
                                     : engine::encodeJpeg(px.data(), c.w, c.h);
    engine::ImageFormat f;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::probeImageFile(bytes.data(), bytes.size(), &f, &w, &h));
    EXPECT_EQ(f, c.format);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(ImageFile, PngEndsWithIendAndSplitsLargeImagesIntoStoredBlocks) {
  // Each row is one filter byte plus 300 * 4, so 300 * 1201 = 360300. A stored block holds at most
  // 65535 bytes: five take 327675 and a sixth the other 32625.
  auto px = solid(300, 300, 1, 2, 3, 4);  // 360300 raw bytes: six stored blocks
  auto bytes = engine::encodePng(px.data(), 300, 300, true);
  ASSERT_GT(bytes.size(), 360300u);
  // IEND carries no data, so its length is zero and its checksum is the same in every PNG file.
  const uint8_t iend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(std::begin(iend), std::end(iend), bytes.end() - 12));
}

TEST(ImageFile, JpegStartsAndEndsWithItsMarkers) {
  auto px = solid(16, 16, 255, 255, 255, 255);
  auto bytes = engine::encodeJpeg(px.data(), 16, 16);
  // Keeps the index bytes.size() - 2 below from wrapping round on an empty result.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
  EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
}

TEST(ImageFile, SaveRefusesBadSizesAndShortBuffers) {
  std::string path = tempPath("bad.png");
  // One byte short of the 64 that 4x4 needs. A width of 0 or a height of -1 must be refused for
  // itself, whatever the buffer holds.
  std::vector<uint8_t> px(4 * 4 * 4 - 1);
  EXPECT_FALSE(engine::saveImageFile(path, engine::ImageFormat::PNG, px, 4, 4));
  EXPECT_FALSE(engine::saveImageFile(path, engine::ImageFormat::PNG, px, 0, 4));
  EXPECT_FALSE(engine::saveImageFile(path, engine::ImageFormat::PNG, px, 4, -1));
  EXPECT_FALSE(engine::saveImageFile("/nonexistent/dir/x.png", engine::ImageFormat::PNG,
                                     solid(2, 2, 0, 0, 0, 0), 2, 2));
}

TEST(ImageFile, SaveWritesAFileThatProbesBack) {
  std::string path = tempPath("save.jpg");
  ASSERT_TRUE(engine::saveImageFile(path, engine::ImageFormat::JPEG, solid(40, 30, 9, 9, 9, 255), 40, 30));
  auto bytes = readAll(path);
  engine::ImageFormat f;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::probeImageFile(bytes.data(), bytes.size(), &f, &w, &h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  std::remove(path.c_str());
}

TEST(ImageFile, ProbeNeverReadsPastTheGivenSize) {
  auto px = solid(8, 8, 0, 0, 0, 255);
  auto png = engine::encodePng(px.data(), 8, 8, false);
  auto jpg = engine::encodeJpeg(px.data(), 8, 8);
  engine::ImageFormat f;
  int w, h;
  // The rest of the file lies in memory behind n, so a probe that read on would succeed and fail
  // this check. In a PNG the height ends at byte 24: 8 of signature, 8 of chunk length and type, 4
  // of width, 4 of height.
  for (size_t n = 0; n < 24; ++n) EXPECT_FALSE(engine::probeImageFile(png.data(), n, &f, &w, &h)) << n;
  for (size_t n = 0; n < 20; ++n) EXPECT_FALSE(engine::probeImageFile(jpg.data(), n, &f, &w, &h)) << n;
  const uint8_t junk[] = {'G', 'I', 'F', '8', '9', 'a'};
  EXPECT_FALSE(engine::probeImageFile(junk, sizeof(junk), &f, &w, &h));
}

}  // namespace
