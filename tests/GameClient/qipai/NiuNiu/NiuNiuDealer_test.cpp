/*
 * Exercises the dealer on its own, with no client: first how it values hands, then one whole hand
 * played by feeding it encoded requests. Each request yields a list of encoded replies, which the
 * test decodes by their position. The dealer keeps the stage of the hand, so the calls must come
 * in order: deal, bid, a bet unless the local chair banks, then show. Card bytes carry the value
 * in the high four bits and the suit in the low four.
 */
#include "NiuNiuDealer.h"

#include <gtest/gtest.h>

#include "NiuNiu/niuniu_messages.h"
#include "loopback_server/Messages.h"

namespace {

typedef NiuNiuDealer::Cards Cards;

uint8_t C(int value, int suit = 0) { return static_cast<uint8_t>(value << 4 | suit); }

template <class Message>
Message Read(const NiuNiuDealer::Payload& payload) {
  Message m;
  EXPECT_TRUE(loopback::Decode(loopback::Bytes(payload.begin(), payload.end()), &m));
  return m;
}

template <class Message>
NiuNiuDealer::Payload Request(Message& m) {
  loopback::Bytes bytes = loopback::Encode(m);
  return NiuNiuDealer::Payload(bytes.begin(), bytes.end());
}

TEST(NiuNiuDealer, HandTypes) {
  struct Case {
    Cards cards;
    int type;
  } const cases[] = {
      {{C(1), C(2), C(1, 1), C(3), C(2, 1)}, 13},       // five-small: all under 5, sum 9
      {{C(11), C(12), C(13), C(11, 1), C(12, 1)}, 12},  // five-flower
      {{C(4), C(4, 1), C(4, 2), C(4, 3), C(9)}, 11},    // bomb
      {{C(10), C(3), C(7), C(13), C(12)}, 10},          // niuniu
      {{C(10), C(3), C(7), C(13), C(6)}, 6},           {{C(1), C(2), C(3), C(4), C(9)}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NiuNiuDealer::BestType(c.cards), c.type);
  EXPECT_EQ(NiuNiuDealer::DeclaredType(1, {C(10), C(3), C(7), C(13), C(6)}), 6);
  EXPECT_EQ(NiuNiuDealer::DeclaredType(1, {C(10), C(13), C(6), C(3), C(7)}), 0);  // the three first
  EXPECT_EQ(NiuNiuDealer::DeclaredType(12, {C(10), C(13), C(6), C(3), C(7)}), 0);
  // Both 2+5+3 = 10 and 10+3+7 = 20 would make a niu. The triple that comes first in hand order
  // leads, and 10 and 7 follow in their old order.
  EXPECT_EQ(NiuNiuDealer::ShowingOrder({C(2), C(10), C(5), C(3), C(7)}),
            (Cards{C(2), C(5), C(3), C(10), C(7)}));
}

TEST(NiuNiuDealer, AHandFromDealToScores) {
  NiuNiuDealer::Options options;
  options.localChair = 0;
  options.opponentChairs = {1, 3};
  options.opponentBids[1] = 2;
  options.opponentBids[3] = 0;
  options.opponentBets[3] = 15;
  options.hands = {{C(10), C(3), C(7), C(13), C(12)},
                   {C(1), C(2), C(3), C(4), C(9)},
                   {},
                   {C(5), C(5, 1), C(13, 2), C(2), C(1)}};
  NiuNiuDealer dealer(options);
  std::vector<NiuNiuDealer::Payload> out = dealer.Deal();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(Read<trelon::MSG_NN_SENDCARD>(out[0]).cards.Get(),
            std::string({char(0xA0), 0x30, 0x70, char(0xD0)}));

  trelon::MSG_NN_QIANG_REQUEST bid;
  bid.bid = 2;  // ties with chair 1: drawn
  out = dealer.OnRequest(Request(bid));
  // When chair 0 wins the draw it has no bet to make, so the dealer goes on to the showing stage
  // within this same reply, which may then hold more than four messages.
  ASSERT_GE(out.size(), 4u);
  const auto banker = Read<trelon::MSG_NN_BANKER>(out[3]);
  EXPECT_TRUE(banker.random.Get());
  EXPECT_EQ(banker.tiedByChair.Get(), std::string({1, 1, 0, 0, 0}));
  EXPECT_EQ(banker.banker.Get(), dealer.banker());
  EXPECT_TRUE(dealer.banker() == 0 || dealer.banker() == 1);
  EXPECT_TRUE(dealer.OnRequest(Request(bid)).empty());  // a second bid is refused

  if (dealer.banker() == 1) {
    trelon::MSG_NN_DOWNCHIP_REQUEST bet;
    bet.bet = 20;
    out = dealer.OnRequest(Request(bet));
    ASSERT_FALSE(out.empty());
  }
  EXPECT_EQ(dealer.stage(), NiuNiuDealer::kShowing);
  trelon::MSG_NN_SHOWCARD_REQUEST show;
  // The request claims only a niu; the dealer works out its rank: 10+3+7 = 20 leaves K+Q = 20,
  // hence type 10 below.
  show.cardType = 1;
  show.cards = std::string({char(0xA0), 0x30, 0x70, char(0xD0), char(0xC0)});
  out = dealer.OnRequest(Request(show));
  ASSERT_EQ(out.size(), 4u);  // three hands shown, then the end
  EXPECT_EQ(Read<trelon::MSG_NN_SHOWCARD>(out[0]).cardType.Get(), 10);
  const auto end = Read<trelon::MSG_NN_GAMEEND>(out[3]);
  ASSERT_EQ(end.scoresByChair.size(), 5u);
  int sum = 0;
  for (size_t i = 0; i < 5; ++i) sum += end.scoresByChair[i].Get();
  // Must hold whichever of the two tied chairs was drawn.
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(dealer.stage(), NiuNiuDealer::kOver);
}

}  // namespace
