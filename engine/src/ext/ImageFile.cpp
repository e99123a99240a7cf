/*
 * Encodes 8-bit RGBA pixels as PNG or JPEG, writes the result to disk, and reads format and size
 * back from the head of an encoded buffer. saveImageFile() checks the dimensions and buffer
 * length, then hands the picture to one encoder, which builds the whole file in memory. The PNG
 * path packs rows into stored, uncompressed deflate blocks. The JPEG path keeps just the average
 * colour of each 8x8 block and sends it through a BitSink that appends to the same output vector.
 */
#include "engine/ImageFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Table-driven, reflected CRC-32; the table is built on the first call. The inversions on entry
// and exit cancel out between calls, so passing an earlier result as crc continues it over the
// next bytes. The ASCII digits "123456789" give 0xCBF43926.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length field counts data alone, while the CRC covers type and data but not the length. start
// is an index, not a pointer, because the inserts may reallocate out.
void pngChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

// Bit writer for the entropy-coded segment, with 0xFF byte stuffing.
class BitSink {
 public:
  explicit BitSink(std::vector<uint8_t>& out) : out_(out) {}
  // Most significant bit first: put(5, 3) sends 1, 0, 1. Bits short of a full byte wait in acc_
  // until more arrive or finish() runs.
  void put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc_ = static_cast<uint8_t>((acc_ << 1) | ((bits >> i) & 1));
      if (++n_ == 8) flushByte();
    }
  }
  void finish() {
    while (n_ != 0) put(1, 1);  // pad with ones, as the standard asks
  }

 private:
  void flushByte() {
    out_.push_back(acc_);
    // A bare 0xFF would read as the start of a marker, so a zero byte follows it.
    if (acc_ == 0xFF) out_.push_back(0x00);
    acc_ = 0;
    n_ = 0;
  }
  std::vector<uint8_t>& out_;
  uint8_t acc_ = 0;
  int n_ = 0;
};

// DC table: the twelve magnitude categories 0..11, all with 4-bit codes, so the
// code of category c is c itself. AC table: the end-of-block symbol alone, code "0".
void writeDcTerm(BitSink& sink, int diff) {
  int magnitude = diff < 0 ? -diff : diff;
  int category = 0;
  while (magnitude >> category) ++category;
  sink.put(static_cast<uint32_t>(category), 4);
  if (category > 0) {
    // Negative differences are sent as diff + 2^category - 1, which makes their top bit 0. In
    // category 3, 5 becomes 101 and -5 becomes -5 + 8 - 1 = 2, or 010.
    uint32_t bits =
        diff >= 0 ? static_cast<uint32_t>(diff) : static_cast<uint32_t>(diff + (1 << category) - 1);
    sink.put(bits, category);
  }
  sink.put(0, 1);  // end of block
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, bool keepAlpha) {
  const int channels = keepAlpha ? 4 : 3;
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr.push_back(8);
  ihdr.push_back(keepAlpha ? 6 : 2);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  pngChunk(out, "IHDR", ihdr);

  std::vector<uint8_t> raw;
  const size_t rowBytes = static_cast<size_t>(width) * channels + 1;
  raw.reserve(rowBytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Filter type 0: the row's bytes follow unchanged.
    raw.push_back(0);
    const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) raw.insert(raw.end(), row + x * 4, row + x * 4 + channels);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // A stored block holds at most 65535 bytes; its length and complement go low byte first, unlike
  // PNG's own fields. 70000 raw bytes become blocks of 65535 and 4465, and just the second carries
  // the final flag.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 over the raw rows, without the block headers, since zlib readers check it after
  // inflating.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  pngChunk(out, "IDAT", z);
  pngChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> encodeJpeg(const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> out = {0xFF, 0xD8};
  // JFIF header: version 1.1, no density units, 1:1, no thumbnail.
  const uint8_t app0[] = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  out.insert(out.end(), app0, app0 + sizeof(app0));
  out.insert(out.end(), {0xFF, 0xDB, 0, 67, 0x00});
  // Every quantiser step is 1, so the DC terms reach the decoder unscaled.
  out.insert(out.end(), 64, 1);
  out.insert(out.end(), {0xFF, 0xC0, 0, 17, 8});
  put16(out, static_cast<unsigned>(height));
  put16(out, static_cast<unsigned>(width));
  out.insert(out.end(), {3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
  // DC table 0: twelve symbols of length 4.
  out.insert(out.end(), {0xFF, 0xC4, 0, 31, 0x00, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (uint8_t c = 0; c < 12; ++c) out.push_back(c);
  // AC table 0: one symbol (end of block) of length 1.
  out.insert(out.end(), {0xFF, 0xC4, 0, 20, 0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
  out.insert(out.end(), {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});

  BitSink sink(out);
  int previous[3] = {0, 0, 0};
  const int blocksX = (width + 7) / 8, blocksY = (height + 7) / 8;
  for (int by = 0; by < blocksY; ++by) {
    for (int bx = 0; bx < blocksX; ++bx) {
      double sum[3] = {0, 0, 0};
      for (int y = 0; y < 8; ++y) {
        int py = std::min(by * 8 + y, height - 1);  // edge blocks repeat the last row/column
        for (int x = 0; x < 8; ++x) {
          int px = std::min(bx * 8 + x, width - 1);
          const uint8_t* p = rgba + (static_cast<size_t>(py) * width + px) * 4;
          double r = p[0], g = p[1], b = p[2];
          // Only luma is shifted by 128; each set of chroma weights sums to zero, so those samples
          // are centred already.
          sum[0] += 0.299 * r + 0.587 * g + 0.114 * b - 128.0;
          sum[1] += -0.168736 * r - 0.331264 * g + 0.5 * b;
          sum[2] += 0.5 * r - 0.418688 * g - 0.081312 * b;
        }
      }
      for (int c = 0; c < 3; ++c) {
        // The DC coefficient of the 8x8 DCT is the sum of the samples / 8.
        int dc = static_cast<int>(std::lround(sum[c] / 8.0));
        // A black block gives 64 * -128 / 8 = -1024 and is clamped to -1023. Differences then stay
        // within 2046 either way, which fits category 11, the last in the DC table.
        dc = std::max(-1023, std::min(1023, dc));
        writeDcTerm(sink, dc - previous[c]);
        previous[c] = dc;
      }
    }
  }
  sink.finish();
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

bool saveImageFile(const std::string& path, ImageFormat format, const std::vector<uint8_t>& rgba, int width,
                   int height, bool keepAlpha) {
  if (width <= 0 || height <= 0) return false;
  if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  std::vector<uint8_t> bytes = format == ImageFormat::PNG ? encodePng(rgba.data(), width, height, keepAlpha)
                                                          : encodeJpeg(rgba.data(), width, height);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose() stands first so the file is closed even after a short write; flushing buffered data
  // can also fail here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

// The outputs are set only when the result is true.
bool probeImageFile(const uint8_t* data, size_t size, ImageFormat* format, int* width, int* height) {
  static const uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto be32 = [&](size_t at) {
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
           uint32_t(data[at + 3]);
  };
  // 24 bytes reach the end of the height field in IHDR.
  if (size >= 24 && std::memcmp(data, pngSig, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    *format = ImageFormat::PNG;
    *width = static_cast<int>(be32(16));
    *height = static_cast<int>(be32(20));
    return true;
  }
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    uint8_t marker = data[at + 1];
    // The length counts its own two bytes but not the marker, hence the step of 2 + len. In
    // encodeJpeg() output the walk goes from 2 to 20 to 89, where the frame header sits.
    size_t len = (size_t(data[at + 2]) << 8) | data[at + 3];
    if (len < 2) return false;
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      if (at + 9 > size) return false;
      *format = ImageFormat::JPEG;
      *height = static_cast<int>((data[at + 5] << 8) | data[at + 6]);
      *width = static_cast<int>((data[at + 7] << 8) | data[at + 8]);
      return true;
    }
    if (marker == 0xDA || marker == 0xD9) return false;  // no frame header before the scan
    at += 2 + len;
  }
  return false;
}

}  // namespace engine
