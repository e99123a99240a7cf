/*
 * Plays hands against MJHandDealer through the byte payloads a client would send, and reads its
 * answers as lists of payloads. Start deals the hand; after that each OnClient call takes one
 * request and returns everything that follows from it up to the local seat's next draw or the end.
 * A normal round is eight payloads: our discard, a draw and a throw for each of three chairs, and
 * our draw. The seed fixes the wall, while the last constructor arguments say when a win is
 * allowed and which discard is claimed.
 */
#include "MJHandDealer.h"

#include <gtest/gtest.h>

#include "MJMessages.h"
#include "MJTile.h"

using namespace MJCore;

namespace {

// The game id is the front part of each opcode: 6011 gives 60110050 for a discard request and
// 60110012 for a draw.
RuleTraits TestTraits() {
  RuleTraits t;
  t.gameId = 6011;
  t.wildTile = true;
  return t;
}

// The game start and game end as one marker byte after the opcode.
DealerRules Rules(const RuleTraits* traits) {
  DealerRules rules;
  // Only the pointer is kept, so the traits of each test are declared before the dealer and
  // outlive it.
  rules.traits = traits;
  // The start payload is just the hand's bytes, which lets a test read the number of dealt tiles
  // from its size.
  rules.encodeStart = [](const GameStart& s) { return Payload(s.hand.begin(), s.hand.end()); };
  rules.encodeEnd = [](const GameEnd& e, uint8_t win, const std::string&) {
    return Payload{static_cast<uint8_t>(e.kind), win};
  };
  return rules;
}

// The first four bytes hold the opcode, lowest byte first. A shorter payload reads as 0, which
// matches no expected opcode.
int32_t Opcode(const Payload& p) {
  return p.size() < 4 ? 0 : int32_t(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}

Payload Discard(int card) {
  trelon::MJMessage<trelon::MJMSG_PUSHCARD_REQUEST> m(60110050);
  m.card = card;
  Payload out(m.GetSerializedSize());
  m.Serialize(out.data());
  return out;
}

}  // namespace

TEST(MJHandDealer, DealsFourteenAndRefusesATileNotInTheHand) {
  RuleTraits traits = TestTraits();
  MJHandDealer dealer(Rules(&traits), 3, 2);
  std::vector<Payload> start = dealer.Start();
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0].size(), 14u);
  EXPECT_EQ(Opcode(start[1]), 60110013);
  // Of 136 tiles, 14 go to the local seat and 13 to each of the other three, leaving 83.
  EXPECT_EQ(dealer.Remain(), 136 - 14 - 39);
  // Searches upward for the first tile value the hand lacks, whatever the seed dealt.
  int absent = 0x01;
  while (dealer.LocalHand().find(static_cast<char>(absent)) != std::string::npos) ++absent;
  EXPECT_TRUE(dealer.OnClient(60110050, Discard(absent)).empty());
  std::vector<Payload> turn = dealer.OnClient(60110050, Discard(dealer.LocalHand()[0]));
  // Our discard, three draws and throws, our draw.
  ASSERT_EQ(turn.size(), 8u);
  EXPECT_EQ(Opcode(turn[0]), 60110011);
  EXPECT_EQ(Opcode(turn[7]), 60110012);
  // One tile left and one was drawn, so the hand is back at 14.
  EXPECT_EQ(dealer.LocalHand().size(), 14u);
}

TEST(MJHandDealer, AHuRequestEndsTheHandSelfDrawn) {
  RuleTraits traits = TestTraits();
  MJHandDealer dealer(Rules(&traits), 5, 1);
  dealer.Start();
  // The win is set for the first discard, so this round has to be played before the request below
  // can succeed.
  dealer.OnClient(60110050, Discard(dealer.LocalHand()[0]));
  trelon::MJMessage<trelon::MJMSG_OPERATE_REQUEST> hu(60110051);
  hu.op = 128;
  Payload bytes(hu.GetSerializedSize());
  hu.Serialize(bytes.data());
  std::vector<Payload> end = dealer.OnClient(60110051, bytes);
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(Opcode(end[0]), 60110014);
  // The second payload comes from encodeEnd above, whose first byte is the kind of ending.
  EXPECT_EQ(end[1][0], kSelfDrawn);
  EXPECT_TRUE(dealer.Finished());
  // After the end even a discard of a held tile gets no answer.
  EXPECT_TRUE(dealer.OnClient(60110050, Discard(dealer.LocalHand()[0])).empty());
}

TEST(MJHandDealer, AnEmptyWallEndsTheHandDrawn) {
  RuleTraits traits = TestTraits();
  // A win at discard 1000 is never reached, so only the wall can end the hand. Each round draws
  // four of the 83 tiles, so the wall runs out in the 21st round, well inside the limit of 40.
  MJHandDealer dealer(Rules(&traits), 9, 1000);
  dealer.Start();
  for (int turn = 0; turn < 40 && !dealer.Finished(); ++turn)
    dealer.OnClient(60110050, Discard(dealer.LocalHand().back()));
  EXPECT_TRUE(dealer.Finished());
  EXPECT_EQ(dealer.Remain(), 0);
}

TEST(MJHandDealer, TheNextChairPengsTheDiscardItWasToldTo) {
  RuleTraits traits = TestTraits();
  // The last argument picks the local seat's second discard as the one to be claimed.
  MJHandDealer dealer(Rules(&traits), 3, 6, 2);
  dealer.Start();
  // The first discard goes round as ever.
  EXPECT_EQ(dealer.OnClient(60110050, Discard(dealer.LocalHand()[0])).size(), 8u);
  const int card = static_cast<uint8_t>(dealer.LocalHand()[0]);
  const int remain = dealer.Remain();
  std::vector<Payload> turn = dealer.OnClient(60110050, Discard(card));
  // Our discard, chair 1's peng of it and its throw, chairs 2 and 3 draw and throw, our draw.
  ASSERT_EQ(turn.size(), 8u);
  EXPECT_EQ(Opcode(turn[0]), 60110011);
  ASSERT_EQ(Opcode(turn[1]), 60110014);
  trelon::MJMessage<trelon::MJMSG_OPERATE_NOTIFY> peng(60110014);
  ASSERT_TRUE(peng.Unserialize(turn[1].data(), turn[1].data() + turn[1].size()));
  EXPECT_EQ(peng.sourceChair.Get(), 0);
  EXPECT_EQ(peng.chair.Get(), 1);
  EXPECT_EQ(peng.op.Get(), kOpPeng);
  EXPECT_EQ(peng.card.Get(), card);
  EXPECT_EQ(Opcode(turn[2]), 60110011);
  EXPECT_EQ(Opcode(turn[7]), 60110012);
  // The peng's throw and three draws left the wall.
  EXPECT_EQ(dealer.Remain(), remain - 4);
  // Only that discard is claimed.
  EXPECT_EQ(Opcode(dealer.OnClient(60110050, Discard(dealer.LocalHand()[0]))[1]), 60110012);
}
