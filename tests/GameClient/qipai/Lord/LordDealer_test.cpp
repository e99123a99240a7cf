/*
 * Drives LordDealer directly, with no client or network: requests are serialized to bytes and
 * given to OnRequest, then the replies and the dealer's state are checked. Deal() comes first,
 * call requests follow while the stage is kCalling, and plays are taken in kPlaying. A refused
 * request shows as an empty list of replies.
 */
#include "LordDealer.h"

#include <gtest/gtest.h>

#include "Lord/lord_messages.h"

namespace {

// Reads the opcode from the first four bytes, lowest byte first: 01 02 00 00 gives 0x0201. The
// payload must hold at least four bytes.
uint32_t OpcodeOf(const LordDealer::Payload& payload) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

LordDealer::Payload Request(tproto::MessageWithOpcode& message) {
  Kestov::Serializer sr;
  message.SerializeWithSR(sr);
  return LordDealer::Payload(reinterpret_cast<const char*>(sr.Start()), sr.Used());
}

// The scripted server plays whole hands by itself once the local player is in
// automatic play: every seed ends with a winner and scores that sum to zero.
TEST(LordDealer, EverySeedPlaysToTheEnd) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    LordDealer::Options options;
    options.seed = seed;
    options.localChair = static_cast<int>(seed % 3);
    // The caller is the chair after the local one: seed 1 seats the player at 1 and lets chair 2
    // call.
    options.opponentCalls[(seed + 1) % 3] = true;
    LordDealer dealer(options);
    std::vector<LordDealer::Payload> out = dealer.Deal();
    ASSERT_EQ(OpcodeOf(out.front()), trelon::MSG_LORD_SENDCARD::kOpcode);
    dealer.SetLocalAuto(true);
    while (dealer.stage() == LordDealer::kCalling) {
      trelon::MSG_LORD_CALL_REQUEST call;
      call.call = true;
      // A refused call would leave the stage at kCalling, so this assertion also keeps the loop
      // from running forever.
      ASSERT_FALSE(dealer.OnRequest(Request(call)).empty()) << seed;
    }
    ASSERT_EQ(dealer.stage(), LordDealer::kOver) << seed;
    EXPECT_EQ(dealer.score(0) + dealer.score(1) + dealer.score(2), 0) << seed;
    int empty = 0;
    for (int chair = 0; chair < 3; ++chair) empty += dealer.hand(chair).empty();
    EXPECT_EQ(empty, 1) << seed;
  }
}

TEST(LordDealer, RefusesPlaysNotInTheHandOrOutOfTurn) {
  LordDealer::Options options;
  options.localChair = 0;
  options.firstCaller = 0;
  LordDealer dealer(options);
  dealer.Deal();
  trelon::MSG_LORD_CALL_REQUEST call;
  call.call = true;
  dealer.OnRequest(Request(call));
  ASSERT_EQ(dealer.stage(), LordDealer::kPlaying);
  ASSERT_EQ(dealer.lord(), 0);
  ASSERT_TRUE(dealer.localLeads());
  trelon::MSG_LORD_PUSHCARD_REQUEST pass;  // a lead may not pass
  EXPECT_TRUE(dealer.OnRequest(Request(pass)).empty());
  trelon::MSG_LORD_PUSHCARD_REQUEST foreign;
  // Each card exists once, so a card from chair 1's hand cannot be in chair 0's.
  foreign.cards = std::string(1, static_cast<char>(dealer.hand(1).front()));
  EXPECT_TRUE(dealer.OnRequest(Request(foreign)).empty());
  trelon::MSG_LORD_PUSHCARD_REQUEST single;
  single.cards = std::string(1, static_cast<char>(dealer.hand(0).front()));
  EXPECT_FALSE(dealer.OnRequest(Request(single)).empty());
  // The lord holds 17 + 3 = 20 cards; 19 left means the single was taken and the two refused
  // requests removed nothing.
  EXPECT_EQ(dealer.hand(0).size(), 19u);
}

}  // namespace
