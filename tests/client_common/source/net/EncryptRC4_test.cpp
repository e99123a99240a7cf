/*
 * Checks a stream cipher that is RC4 except for its key setup, which stops one step early and
 * folds long keys in its own way. A plain reference written here is compared with the client's
 * cipher and with the loopback server's, since both ends must produce the same bytes to understand
 * each other. Further tests split the stream over several calls, encode overlapping buffers and
 * decode again. A cipher object carries its position from call to call, so the order of calls
 * matters.
 */
#include "net/EncryptRC4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback_server/Wire.h"
#include "net/SessionManager.h"

namespace {

// The key schedule written out as plainly as possible, as a third opinion
// beside the client's and the loopback server's implementations.
std::vector<uint8_t> ReferenceStream(const std::string& key, size_t n, int schedule_steps) {
  int S[256], K[256];
  for (int i = 0; i < 256; ++i) {
    S[i] = i;
    // A short key repeats to fill the table. The key must not be empty, or the remainder would
    // divide by zero.
    K[i] = static_cast<uint8_t>(key[i % key.size()]);
  }
  // Bytes past the 256th are ORed over the start of the table. In the 296-byte key below, 0x82
  // falls on 0x01 and the first 40 entries become 0x83.
  for (size_t i = 256; i < key.size(); ++i) K[i % 256] |= static_cast<uint8_t>(key[i]);
  int j = 0;
  // With 255 steps the swap for the last entry is left out; 256 gives textbook RC4.
  for (int i = 0; i < schedule_steps; ++i) {
    j = (j + S[i] + K[i]) % 256;
    std::swap(S[i], S[j]);
  }
  std::vector<uint8_t> out(n);
  int x = 0, y = 0;
  for (size_t k = 0; k < n; ++k) {
    x = (x + 1) % 256;
    y = (y + S[x]) % 256;
    std::swap(S[x], S[y]);
    out[k] = static_cast<uint8_t>(S[(S[x] + S[y]) % 256]);
  }
  return out;
}

std::vector<uint8_t> ClientStream(const std::string& key, size_t n) {
  Kestov::EncryptRC4 c(key.data(), key.size());
  // Encoding zeros yields the bare key stream, because the cipher XORs it with its input.
  std::vector<uint8_t> out(n, 0);
  c.Encode(out.data(), out.data(), n);
  return out;
}

struct KeyCase {
  const char* name;
  std::string key;
};

class KeyStream : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyStream, MatchesTheReferenceScheduleOver4KiB) {
  const std::string& key = GetParam().key;
  const size_t n = 4096;
  EXPECT_EQ(ClientStream(key, n), ReferenceStream(key, n, 255));
  loopback::StreamCipher server(key);
  std::vector<uint8_t> theirs(n, 0);
  server.Apply(theirs.data(), n);
  EXPECT_EQ(ClientStream(key, n), theirs);
}

// The lengths cover a key repeated throughout, one that fills the table exactly, and one whose
// tail must be folded back.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyStream,
    ::testing::Values(KeyCase{"default", netmsg::TransportSettings::kDefaultCipherKey},
                      KeyCase{"one_byte", "k"}, KeyCase{"exactly_256", std::string(256, 'a')},
                      KeyCase{"longer_than_256_ors_tail", std::string(256, '\x01') + std::string(40, '\x82')},
                      KeyCase{"printable_23", "ABCDEFGHIJKLMNOPQRSTUVW"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Lets the test library print the case's name in place of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// One missing swap disturbs at most two table entries, so the two streams can agree for a while.
// The key is fixed, so the place where they part is the same on each run.
TEST(EncryptRC4, DiffersFromTextbookRc4WithinTheFirstKiB) {
  const std::string key = netmsg::TransportSettings::kDefaultCipherKey;
  std::vector<uint8_t> ours = ClientStream(key, 4096);
  std::vector<uint8_t> textbook = ReferenceStream(key, 4096, 256);
  EXPECT_NE(ours, textbook);
  size_t first = 0;
  while (first < ours.size() && ours[first] == textbook[first]) ++first;
  EXPECT_LT(first, 1024u);
}

TEST(EncryptRC4, KeyStreamContinuesAcrossCallsAndWorksInPlace) {
  const std::string key = "continuity";
  std::vector<uint8_t> whole = ClientStream(key, 1000);
  Kestov::EncryptRC4 c(key.data(), key.size());
  std::vector<uint8_t> parts(1000, 0);
  c.Encode(parts.data(), parts.data(), 1);
  c.Encode(parts.data() + 1, parts.data() + 1, 600);
  c.Encode(parts.data() + 601, parts.data() + 601, 399);
  EXPECT_EQ(parts, whole);
}

TEST(EncryptRC4, ShortAndLongCallsShareOneKeyStream) {
  // Whole blocks of eight and the bytes after them: one stream, whatever the lengths.
  const std::string key = netmsg::TransportSettings::kDefaultCipherKey;
  std::vector<uint8_t> whole = ReferenceStream(key, 9000, 255);
  Kestov::EncryptRC4 c(key.data(), key.size());
  std::vector<uint8_t> parts(9000, 0);
  size_t at = 0;
  // 3000 and 2048 are whole blocks of eight, while the others leave 4, 2, 7 and 3 bytes over.
  // Later calls therefore also begin at uneven places in the stream. The lengths add up to 9000.
  for (size_t n : {100u, 3000u, 50u, 2048u, 2047u, 1755u}) {
    c.Encode(parts.data() + at, parts.data() + at, n);
    at += n;
  }
  ASSERT_EQ(at, parts.size());
  EXPECT_EQ(parts, whole);
}

TEST(EncryptRC4, EncodesTowardsLowerAddresses) {
  const std::string key = "shift";
  std::vector<uint8_t> plain(300);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> expect(plain.size());
  Kestov::EncryptRC4 a(key.data(), key.size());
  a.Encode(expect.data(), plain.data(), plain.size());

  std::vector<uint8_t> buf(plain.size() + 5);
  std::copy(plain.begin(), plain.end(), buf.begin() + 5);
  Kestov::EncryptRC4 b(key.data(), key.size());
  // The output starts five bytes before the input and overlaps it. Output byte i falls on input
  // byte i - 5, so the work must run upwards and read input before writing over it.
  b.Encode(buf.data(), buf.data() + 5, plain.size());
  EXPECT_TRUE(std::equal(expect.begin(), expect.end(), buf.begin()));
}

TEST(EncryptRC4, DecodingWithTheSameKeyRestoresTheText) {
  const std::string key = netmsg::TransportSettings::kDefaultCipherKey;
  std::string text = "opcode and fields";
  std::vector<uint8_t> buf(text.begin(), text.end());
  // Two objects are needed because encoding moves the stream on. Decoding with the first one would
  // use the following key bytes and not restore the text.
  Kestov::EncryptRC4 enc(key.data(), key.size()), dec(key.data(), key.size());
  enc.Encode(buf.data(), buf.data(), buf.size());
  EXPECT_NE(std::string(buf.begin(), buf.end()), text);
  dec.Encode(buf.data(), buf.data(), buf.size());
  EXPECT_EQ(std::string(buf.begin(), buf.end()), text);
}

TEST(TransportSettings, DefaultKeyIs23PrintableBytes) {
  std::string key = netmsg::TransportSettings().cipher_key;
  ASSERT_EQ(key.size(), 23u);
  // Printable means 0x20 to 0x7E here. A byte with the high bit set fails one of the two
  // comparisons whether char is signed or not.
  for (char ch : key) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F);
}

}  // namespace
