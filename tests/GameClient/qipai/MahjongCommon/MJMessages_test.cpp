/*
 * Checks the wire form of the mahjong messages and their conversion into the core's neutral
 * structures. A message is built, serialized and compared as bytes, or parsed back and converted.
 */
#include "MJMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The buffer is sized by the message itself before Serialize writes into it through a bare
// pointer.
template <class M>
std::vector<uint8_t> Encode(M& m) {
  std::vector<uint8_t> out(m.GetSerializedSize());
  m.Serialize(out.data());
  return out;
}

}  // namespace

TEST(MJMessages, OneClassServesEveryRuleSetsOpcode) {
  trelon::MJGameMessage<trelon::MJMSG_PUSHCARD_REQUEST, 60110050> fixed;
  fixed.card = 0x13;
  trelon::MJMessage<trelon::MJMSG_PUSHCARD_REQUEST> running(60070050);
  running.card = 0x13;
  // The first four bytes are the opcode, lowest first (0x039534E2 is 60110050). The rest is the
  // same for both messages, whether the opcode is fixed at compile time or given at run time.
  EXPECT_EQ(Encode(fixed), (std::vector<uint8_t>{0xE2, 0x34, 0x95, 0x03, 0x08, 0x13}));
  EXPECT_EQ(Encode(running), (std::vector<uint8_t>{0xA2, 0x98, 0x94, 0x03, 0x08, 0x13}));
}

TEST(MJMessages, PickCardParsesIntoNeutralOffers) {
  trelon::MJMSG_PICKCARD pick;
  pick.chair = 2;
  pick.card = 0x15;
  pick.operates.Get().resize(2);
  pick.operates[0].op = 0x8000;
  pick.operates[1].op = 64;
  pick.operates[1].card = 0x15;
  pick.tings.Get().resize(1);
  pick.tings[0].discard = 0x21;
  pick.tings[0].tiles = std::string("\x11\x14", 2);
  pick.tings[0].fans.Get().push_back(2);
  auto bytes = Encode(pick);
  trelon::MJMSG_PICKCARD back;
  ASSERT_TRUE(back.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  auto offers = MJCore::ToOperates(back.operates);
  // The first offer never had a card set, so it comes back with card 0.
  EXPECT_EQ(offers, (std::vector<MJ_OPERATE>{{0x8000, 0}, {64, 0x15}}));
  auto tings = MJCore::ToTings(back.tings);
  ASSERT_EQ(tings.size(), 1u);
  EXPECT_EQ(tings[0].tiles, std::string("\x11\x14", 2));
  EXPECT_EQ(tings[0].fans, std::vector<int>{2});
  // The list that was never filled arrives empty, not padded to the number of tiles.
  EXPECT_TRUE(tings[0].remains.empty());
}
