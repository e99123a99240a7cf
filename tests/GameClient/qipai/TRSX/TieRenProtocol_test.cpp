// The TRSX messages on the wire, field by field as the server writes them, and
// the restores read with every length checked.
#include "TieRenProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "android/log_capture.h"

namespace {

using namespace trelon;

// A protocol-buffer body written by hand: the server's layout, not ours.
struct Wire {
  std::string bytes;
  // Writes seven bits per byte, lowest first, with the top bit set on all but the last byte: 300
  // becomes 0xAC 0x02. The loop tests at its end so that 0 still writes one byte.
  Wire& Varint(uint64_t v) {
    do {
      const uint8_t low = v & 0x7F;
      v >>= 7;
      bytes.push_back(static_cast<char>(v ? low | 0x80 : low));
    } while (v);
    return *this;
  }
  // The tag is the field number shifted by three with wire type 0. A negative value is widened to
  // 64 bits and takes ten bytes.
  Wire& Int(int field, int64_t v) {
    return Varint(static_cast<uint64_t>(field) << 3).Varint(static_cast<uint64_t>(v));
  }
  // Wire type 2 puts the length before the data; field 5 gets the tag 5 << 3 | 2 = 0x2A.
  Wire& Bytes(int field, const std::string& b) {
    Varint(static_cast<uint64_t>(field) << 3 | 2).Varint(b.size());
    bytes += b;
    return *this;
  }
  // A map entry is a nested message with the key in field 1 and the value in field 2. The restores
  // use it for the cards of a chair.
  Wire& Entry(int field, int key, const std::string& value) {
    return Bytes(field, Wire().Int(1, key).Bytes(2, value).bytes);
  }
};

// Puts the opcode in front of the body as four bytes, lowest first, as Unserialize expects:
// 50020010 (0x02FB3EAA) becomes AA 3E FB 02. The result is false when the message does not parse.
template <class Message>
bool Parse(const Wire& body, Message* m) {
  std::string payload(4, '\0');
  for (int i = 0; i < 4; ++i)
    payload[static_cast<size_t>(i)] = static_cast<char>(Message::kOpcode >> (8 * i));
  payload += body.bytes;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(payload.data());
  return m->Unserialize(p, p + payload.size(), tproto::WIRETYPE_NONE);
}

const std::string kSix("\x12\x22\x32\x13\xD3\xC3", 6);

TEST(TieRenProtocol, OpcodesAreTheFamilysOwnAndGreatIsDouDiZhus) {
  // The numbers are written out instead of taken from the constants, so a changed opcode fails
  // here. The run skips 50020018.
  const struct {
    uint32_t opcode;
    uint32_t expected;
  } cases[] = {
      {MSG_TRSX_BANKER::kOpcode, 50020010},
      {MSG_TRSX_SENDCARD::kOpcode, 50020011},
      {MSG_TRSX_MATCHINGCARD::kOpcode, 50020012},
      {MSG_TRSX_SHOWCARD::kOpcode, 50020013},
      {MSG_TRSX_SHOWFINISH::kOpcode, 50020014},
      {MSG_TRSX_GAMEEND::kOpcode, 50020015},
      {MSG_TRSX_RECONNECT::kOpcode, 50020016},
      {MSG_TRSX_GAMESTATE::kOpcode, 50020017},
      {MSG_TRSX_SHOWSTAGESCORE::kOpcode, 50020019},
      {MSG_TRSX_GREAT::kOpcode, 50010018},
      {MSG_TRSX_SHOWFINISH_REQUEST::kOpcode, 50020053},
  };
  for (const auto& c : cases) EXPECT_EQ(c.opcode, c.expected);
}

TEST(TieRenProtocol, TheServersFieldsLandWhereTheTableReadsThem) {
  MSG_TRSX_SHOWCARD shown;
  // Field 4 is sent with a value that no expectation reads; it must not disturb the fields around
  // it.
  ASSERT_TRUE(Parse(Wire().Int(1, 2).Int(2, 3).Int(3, 1).Int(4, 99).Bytes(5, kSix), &shown));
  EXPECT_EQ(shown.jhType.Get(), 2);
  EXPECT_EQ(shown.chair.Get(), 3);
  EXPECT_EQ(shown.stage.Get(), 1);
  EXPECT_EQ(shown.cards.Get(), kSix);

  MSG_TRSX_SHOWSTAGESCORE score;
  ASSERT_TRUE(Parse(Wire().Int(2, 4).Int(3, 3).Int(4, -20), &score));
  EXPECT_EQ(score.chair.Get(), 4);
  EXPECT_EQ(score.stage.Get(), 3);
  EXPECT_EQ(score.score.Get(), -20);

  MSG_TRSX_GREAT great;
  // Field 6 is repeated, one value per chair in order. Only two are sent, so chair 2 is past the
  // end of the list and reads as 0.
  ASSERT_TRUE(Parse(Wire().Int(1, 7).Int(6, 40).Int(6, static_cast<uint64_t>(-20)), &great));
  EXPECT_EQ(TRSX::ListAt(great.amountsByChair, 0), 40);
  EXPECT_EQ(TRSX::ListAt(great.amountsByChair, 1), -20);
  EXPECT_EQ(TRSX::ListAt(great.amountsByChair, 2), 0);

  MSG_TRSX_SHOWFINISH finished;
  ASSERT_TRUE(Parse(Wire().Int(1, 2).Int(2, 1).Bytes(3, kSix).Int(4, 2), &finished));
  EXPECT_EQ(finished.chair.Get(), 2);
  EXPECT_TRUE(finished.finished.Get());
}

TEST(TieRenProtocol, TheFinishRequestIsWrittenInTheServersLayout) {
  MSG_TRSX_SHOWFINISH_REQUEST request;
  request.chair = 3;
  request.finished = true;
  request.cards = kSix;
  request.jhType = 2;
  std::string written(static_cast<size_t>(request.GetSerializedSize()), '\0');
  uint8_t* begin = reinterpret_cast<uint8_t*>(&written[0]);
  // Serialize returns the end of what it wrote, and the buffer is cut to that length before the
  // comparison.
  written.resize(static_cast<size_t>(request.Serialize(begin) - begin));
  const std::string body = Wire().Int(1, 3).Int(2, 1).Bytes(3, kSix).Int(4, 2).bytes;
  ASSERT_GE(written.size(), 4u);
  // The first four bytes are the opcode, which the handwritten body does not have.
  EXPECT_EQ(written.substr(4), body);
}

TEST(TieRenProtocol, AReconnectIsReadByChairWithShortListsFalseAndMissingHandsFaceDown) {
  Wire body;
  // Only four of the six local cards are sent, to show that the hand is filled up with zero bytes.
  body.Int(1, 3).Int(3, 1).Int(4, 0).Bytes(5, kSix.substr(0, 4));
  body.Int(6, 1).Int(6, 1);  // chairs 0 and 1 play; the list stops there
  body.Int(8, 0).Int(8, 1);
  body.Int(9, 2);
  body.Entry(10, 1, kSix).Entry(10, 9, kSix);  // a chair beyond the table is never read
  body.Int(11, 12345);
  // Field 13 carries the second group's flags and field 14 the third's. Field 13 has a value for
  // chair 0 only, so chair 1 falls back to false.
  body.Int(13, 1).Int(14, 0).Int(14, 1);
  body.Int(15, 10).Int(16, static_cast<uint64_t>(-5));
  MSG_TRSX_RECONNECT m;
  ASSERT_TRUE(Parse(body, &m));
  android_log::LogCapture log;
  const TRSX::HandRestore r = TRSX::ReadRestore(m);
  EXPECT_EQ(r.phase, 3);
  EXPECT_EQ(r.banker, 1);
  EXPECT_TRUE(r.hasLocalHand);
  EXPECT_EQ(r.localCards, kSix.substr(0, 4) + std::string(2, '\0'));
  EXPECT_EQ(r.remainingMs, 12345);
  EXPECT_TRUE(r.chairs[0].playing && r.chairs[1].playing && !r.chairs[2].playing);
  EXPECT_TRUE(!r.chairs[0].finished && r.chairs[1].finished);
  EXPECT_EQ(r.chairs[0].jhType, 2);
  EXPECT_EQ(r.chairs[1].jhType, 0);
  // Chair 0 has no map entry and gets six zero bytes, a full hand face down.
  EXPECT_EQ(r.chairs[0].cards, std::string(6, '\0'));
  EXPECT_EQ(r.chairs[1].cards, kSix);
  EXPECT_TRUE(r.chairs[0].shown[1] && !r.chairs[1].shown[1]);
  EXPECT_TRUE(!r.chairs[0].shown[2] && r.chairs[1].shown[2]);
  EXPECT_EQ(r.chairs[0].score1, 10);
  EXPECT_EQ(r.chairs[0].score2, -5);
  EXPECT_EQ(r.chairs[4].score2, 0);
}

TEST(TieRenProtocol, AGameStateHasNoLocalHandAndItsOwnFieldNumbers) {
  // Every list starts with two zeros so that only chair 2 has values; a list read at the wrong
  // index would show. Fields 13 and 14 are the scores here, while in the reconnect message they
  // are flags.
  Wire body;
  body.Int(1, 4).Int(3, 2).Int(4, 0).Int(4, 0).Int(4, 1).Int(5, 0).Int(5, 0).Int(5, 1);
  body.Int(6, 0).Int(6, 0).Int(6, 1).Int(7, 0).Int(7, 0).Int(7, 5);
  body.Entry(10, 2, std::string("\x11\xEE", 2)).Int(11, 0).Int(11, 0).Int(11, 1);
  body.Int(13, 0).Int(13, 0).Int(13, 7).Int(14, 0).Int(14, 0).Int(14, 8);
  MSG_TRSX_GAMESTATE m;
  ASSERT_TRUE(Parse(body, &m));
  android_log::LogCapture log;
  const TRSX::HandRestore r = TRSX::ReadRestore(m);
  EXPECT_FALSE(r.hasLocalHand);
  EXPECT_EQ(r.phase, 4);
  EXPECT_EQ(r.banker, 2);
  const TRSX::ChairState& c = r.chairs[2];
  EXPECT_TRUE(c.playing && c.shown[0] && c.finished && c.shown[1] && !c.shown[2]);
  EXPECT_EQ(c.jhType, 5);
  // The unknown byte becomes 0 and the two-byte hand is filled up to six. The length is given
  // because the literal contains zero bytes.
  EXPECT_EQ(c.cards, std::string("\x11\0\0\0\0\0", 6));  // 0xEE is no card
  // The rejected byte is also logged with its value, so a bad hand from the server leaves a trace.
  EXPECT_TRUE(log.Contains("NiuNiuFamily", "0xee"));
  EXPECT_EQ(c.score1, 7);
  EXPECT_EQ(c.score2, 8);
}

}  // namespace
