#pragma once
// Minimal image files for render textures and screenshots, written without any
// image library.
//
// PNG: 8-bit RGBA (colour type 6) or RGB (type 2), one IDAT chunk holding a
// zlib stream of stored (uncompressed) deflate blocks of at most 65535 bytes,
// each scanline prefixed with filter 0; CRC-32 per chunk, Adler-32 over the
// raw scanlines. Any PNG reader accepts it; it is large but exact.
//
// JPEG: baseline JFIF, three components (Y, Cb, Cr) sampled 1x1, one
// quantisation table of ones, and each 8x8 block coded by its DC term alone
// (the block's mean colour, all AC terms zero). The picture is therefore the
// input averaged over 8x8 blocks: the right size and colours, no detail.
//
// Pixels are RGBA, 4 bytes each, rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ImageFormat { PNG, JPEG };

// REQUIRES: rgba holds width * height * 4 bytes; width and height > 0.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, bool keepAlpha);
std::vector<uint8_t> encodeJpeg(const uint8_t* rgba, int width, int height);

// Writes the encoded file; false when the size is not positive, the pixel
// buffer is too small or the file cannot be written.
bool saveImageFile(const std::string& path, ImageFormat format, const std::vector<uint8_t>& rgba, int width,
                   int height, bool keepAlpha = true);

// Reads the format and size back from the first bytes of a PNG (IHDR) or a
// baseline/progressive JPEG (SOF marker). False for anything else or on a
// truncated header; never reads past size.
bool probeImageFile(const uint8_t* data, size_t size, ImageFormat* format, int* width, int* height);

}  // namespace engine
