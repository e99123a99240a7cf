/*
 * Checks how loosely filled server messages become complete, fixed-size data for the table. Card
 * strings are cut or padded to the wanted count, and short lists read as false or zero, so the
 * client can index a chair without checking lengths first. ReadRestore is tried on both the
 * reconnect message, which carries the local player's hand, and the game state message, which does
 * not.
 */
#include "NiuNiuProtocol.h"

#include <gtest/gtest.h>

#include <string>

#include "android/log_capture.h"

namespace {

TEST(NiuNiuProtocol, ChairsAreZeroToFour) {
  const int chairs[] = {-1, 0, 4, 5, 255, 1 << 30};
  const bool valid[] = {false, true, true, false, false, false};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(niuniu::IsChair(chairs[i]), valid[i]) << chairs[i];
}

TEST(NiuNiuProtocol, CardsAreReadToTheirCountWithMissingAndNonCardBytesFaceDown) {
  // Cards are cut or padded to count. The strings are built with explicit lengths because a zero
  // byte would otherwise end them early.
  struct Case {
    std::string bytes;
    size_t count;
    std::string cards;
    bool logged;
  } const cases[] = {
      {std::string("\x11\x22\x33\x43\x53", 5), 4, std::string("\x11\x22\x33\x43", 4), false},
      {std::string("\x11\x22", 2), 5, std::string("\x11\x22\0\0\0", 5), false},
      {"", 5, std::string(5, '\0'), false},
      {std::string("\x11\xE0\x14\x05\xD3", 5), 5, std::string("\x11\0\0\0\xD3", 5), true},
  };
  for (const Case& c : cases) {
    android_log::LogCapture log;
    EXPECT_EQ(niuniu::ReadCards(c.bytes, c.count, "test"), c.cards);
    // Missing bytes are filled with zero silently; only a nonzero byte that is no card is logged.
    // In the last row 0xE0 has value 14, 0x14 has suit 4 and 0x05 has value 0, so all three turn
    // face down.
    EXPECT_EQ(log.Contains("NiuNiuFamily", "test: refused card byte"), c.logged);
  }
}

TEST(NiuNiuProtocol, ShortListsReadFalseAndZero) {
  trelon::MSG_NN_GAMEEND end;
  end.scoresByChair.Get().resize(2);
  end.scoresByChair[0] = 7;
  end.scoresByChair[1] = -3;
  EXPECT_EQ(niuniu::ListAt(end.scoresByChair, 1), -3);
  EXPECT_EQ(niuniu::ListAt(end.scoresByChair, 2), 0);
  // A negative index reads as zero, just like one past the end, so an unknown chair needs no check
  // before the lookup.
  EXPECT_EQ(niuniu::ListAt(end.scoresByChair, -1), 0);
  EXPECT_EQ(niuniu::ByteAt(std::string("\x04", 1), 0), 4);
  EXPECT_EQ(niuniu::ByteAt(std::string("\x04", 1), 3), 0);
}

TEST(NiuNiuProtocol, ReconnectReadsEveryChairAndTheLocalHand) {
  trelon::MSG_NN_RECONNECT m;
  m.phase = 3;
  m.banker = 2;
  m.cardType = 10;
  m.cards = std::string("\x11\x21\x31\x41", 4);  // one short
  // The lists are given different lengths on purpose, so that chairs past the end of one list must
  // fall back while other lists still cover them.
  m.playingByChair.Get().resize(3);
  m.playingByChair[0] = true;
  m.playingByChair[2] = true;
  m.hasBidByChair.Get().resize(1);
  m.hasBidByChair[0] = true;
  m.bidByChair = std::string("\x03", 1);
  m.hasBetByChair.Get().resize(5);
  m.hasBetByChair[4] = true;
  m.betByChair = std::string("\x05\x0a\x0f\x14\xff", 5);
  m.hasShownByChair.Get().resize(5);
  m.hasShownByChair[0] = true;
  m.hasShownByChair[2] = true;
  m.shownTypeByChair.Get().resize(1);
  m.shownTypeByChair[0] = 12;
  m.shownCardsByChair[0] = std::string("\xB1\xC1\xD1\xB2\xC2", 5);
  // chair 2 is marked shown but has no cards in the map

  const niuniu::HandRestore r = niuniu::ReadRestore(m);
  EXPECT_EQ(r.phase, 3);
  EXPECT_EQ(r.banker, 2);
  ASSERT_TRUE(r.hasLocalHand);
  EXPECT_EQ(r.localType, 10);
  EXPECT_EQ(r.localCards, std::string("\x11\x21\x31\x41\0", 5));
  EXPECT_TRUE(r.chairs[0].playing);
  EXPECT_FALSE(r.chairs[1].playing);
  EXPECT_TRUE(r.chairs[2].playing);
  EXPECT_FALSE(r.chairs[3].playing);
  EXPECT_TRUE(r.chairs[0].hasBid);
  EXPECT_FALSE(r.chairs[4].hasBid);
  EXPECT_EQ(r.chairs[0].bid, 3);
  EXPECT_EQ(r.chairs[1].bid, 0);
  EXPECT_EQ(r.chairs[3].bet, 20);
  EXPECT_EQ(r.chairs[4].bet, -1);  // a signed byte
  EXPECT_EQ(r.chairs[0].shownType, 12);
  // Chair 2 is marked shown, but the type list has one entry and the map has no cards for it, so
  // it gets type 0 and five face-down cards.
  EXPECT_EQ(r.chairs[2].shownType, 0);
  EXPECT_EQ(r.chairs[0].shownCards, std::string("\xB1\xC1\xD1\xB2\xC2", 5));
  EXPECT_EQ(r.chairs[2].shownCards, std::string(5, '\0'));
}

TEST(NiuNiuProtocol, GameStateHasNoLocalHand) {
  trelon::MSG_NN_GAMESTATE m;
  m.phase = 2;
  m.banker = 4;
  m.playingByChair.Get().resize(5);
  m.playingByChair[4] = true;
  m.betByChair = std::string("\0\0\0\0\x19", 5);
  const niuniu::HandRestore r = niuniu::ReadRestore(m);
  EXPECT_FALSE(r.hasLocalHand);
  EXPECT_EQ(r.phase, 2);
  EXPECT_EQ(r.banker, 4);
  EXPECT_TRUE(r.chairs[4].playing);
  // The fifth byte, 0x19, is 25 and belongs to chair 4.
  EXPECT_EQ(r.chairs[4].bet, 25);
}

}  // namespace
