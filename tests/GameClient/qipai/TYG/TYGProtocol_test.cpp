// Reading TYG's byte fields as far as they reach, the checks of the numbers a
// message names, the nickname cut and the gold text, and the standing-players order.
#include "TYGProtocol.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "GameEngine/ITablePlayer.h"
#include "android/log_capture.h"
#include "testkit/FakeTablePlayer.h"

namespace {

using namespace TYG;

// Takes ints because a value such as 0xFF would be a narrowing error in a braced list of signed
// chars. Zero bytes are kept as well, where a plain string literal would end at the first one:
// Bytes({2, 0, 1, 1}) is four bytes long.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

TEST(TYGProtocolTest, HandsTrendsAndDoorsReadOnlyTheBytesThatCame) {
  const Hand two = ReadHand(Bytes({0x1d, 0x3d, 0x14}));
  EXPECT_EQ(two.cards[0], 0x1d);
  EXPECT_EQ(two.cards[1], 0x3d);
  const Hand one = ReadHand(Bytes({0x18}));
  EXPECT_EQ(one.cards[1], 0);
  EXPECT_EQ(ReadHand("").cards[0], 0);

  // Left uninitialised on purpose of the check: the zeros expected after a three-byte read hold
  // only if ReadTrend also writes the cells that no byte reached.
  uint16_t codes[kTrendRows][kTrendColumns];
  ReadTrend(Bytes({1, 2, 0xFF}), codes);
  EXPECT_EQ(codes[0][0], 1);
  EXPECT_EQ(codes[0][2], 0xFF);
  EXPECT_EQ(codes[0][3], 0);
  EXPECT_EQ(codes[3][9], 0);
  // The same table is read into again, so the 7 in the last cell checked must replace the zero of
  // the short read.
  std::string full(45, '\x07');
  ReadTrend(full, codes);
  EXPECT_EQ(codes[3][9], 7);

  struct DoorCase {
    std::string bytes;
    bool nonZero[3];
    bool one[3];
  } const doors[] = {
      {"", {false, false, false}, {false, false, false}},
      {Bytes({1}), {true, false, false}, {true, false, false}},
      {Bytes({2, 0, 1, 1}), {true, false, true}, {false, false, true}},
  };
  for (const DoorCase& c : doors) {
    bool got[3];
    ReadDoorsNonZero(c.bytes, got);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], c.nonZero[i]) << i;
    ReadDoorsOne(c.bytes, got);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], c.one[i]) << i;
  }
  // 0xFF has to arrive as 255, so the bytes are widened as unsigned values; the queue gets one
  // entry per byte.
  EXPECT_EQ(ReadQueue(Bytes({3, 0xFF})), (std::vector<uint16_t>{3, 0xFF}));
}

TEST(TYGProtocolTest, SeatBytesAreChairsOrEmptyAndOutOfRangeIsRefused) {
  android_log::LogCapture log;
  int seats[kSeats];
  // 29 is the last chair and 30 the first value refused. Empty, refused and missing seats all read
  // -1, so the log line is what tells a refused byte from an empty one; the capture therefore
  // starts before the read.
  ReadSeats(Bytes({0, 29, 0xFF, 30, 0x80}), seats);
  EXPECT_EQ(seats[0], 0);
  EXPECT_EQ(seats[1], 29);
  EXPECT_EQ(seats[2], -1);
  EXPECT_EQ(seats[3], -1);  // refused
  EXPECT_EQ(seats[4], -1);  // refused
  EXPECT_EQ(seats[5], -1);  // missing
  EXPECT_EQ(seats[6], -1);
  EXPECT_TRUE(log.Contains("TYG", "refused chair 30"));
}

TEST(TYGProtocolTest, RangesOfTheNumbersAMessageNames) {
  struct Case {
    int value;
    // The rows sit on the edges of each range: chairs run 0 to 29, seats 0 to 6, dice and chip ids
    // 1 to 6, doors 1 to 3.
    bool chair, seat, die, door, chip;
  } const cases[] = {
      {-1, false, false, false, false, false}, {0, true, true, false, false, false},
      {1, true, true, true, true, true},       {3, true, true, true, true, true},
      {4, true, true, true, false, true},      {6, true, true, true, false, true},
      {7, true, false, false, false, false},   {29, true, false, false, false, false},
      {30, false, false, false, false, false}, {0xFFFF, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsChair(c.value), c.chair);
    EXPECT_EQ(IsSeat(c.value), c.seat);
    EXPECT_EQ(IsDie(c.value), c.die);
    EXPECT_EQ(IsDoor(c.value), c.door);
    EXPECT_EQ(IsChipId(c.value), c.chip);
  }
  EXPECT_TRUE(IsNoChair(0xFFFF));
  EXPECT_TRUE(IsNoChair(-1));
  EXPECT_FALSE(IsNoChair(0));
}

TEST(TYGProtocolTest, NicknamesAreCutAtACharacterBoundaryWithinTwelveBytes) {
  // Each Chinese character takes three bytes in UTF-8. With one leading letter, three characters
  // end at byte 10 and a fourth would end at 13, so the cut falls back to 10. The dots come on top
  // of the twelve bytes, and a name of exactly twelve is left whole.
  struct Case {
    std::string name;
    std::string shown;
  } const cases[] = {
      {"abcdefghijkl", "abcdefghijkl"}, {"abcdefghijklm", "abcdefghijkl..."},
      {"玩家甲乙", "玩家甲乙"},       // 12 bytes
      {"玩家甲乙丙", "玩家甲乙..."},  // 15 bytes: cut at 12
      {"a玩家甲乙丙", "a玩家甲..."},  // the fourth character would end at 13
      {"ab玩家甲乙丙", "ab玩家甲..."},  {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutNickName(c.name), c.shown) << c.name;
}

TEST(TYGProtocolTest, GoldIsShownInTenThousandsFrom100000) {
  EXPECT_EQ(GoldText(99999), "99999");
  EXPECT_EQ(GoldText(100000), "10万");
  // The rest below ten thousand is dropped: 123456 / 10000 gives 12.
  EXPECT_EQ(GoldText(123456), "12万");
  EXPECT_EQ(GoldText(-500), "-500");
}

// A seated player of some gold.
struct Player : testkit::FakeTablePlayer {
  // The parameter hides the inherited field, hence this->, and the assignment stands in the body
  // because a constructor cannot initialise a base's member in its list.
  explicit Player(int gold) : testkit::FakeTablePlayer(0, 0, 0, "") { this->gold = gold; }
};

TEST(TYGCompareTest, SortsByGoldRichestFirstWithEmptySlotsLast) {
  TYGLogic::initPlayer();
  Player rich(500), poor(10), same(10);
  TYGLogic::setIPlayer(&poor, 2);
  TYGLogic::setIPlayer(&rich, 5);
  TYGLogic::setIPlayer(&same, 9);
  EXPECT_TRUE(compare(5, 2));
  EXPECT_FALSE(compare(2, 5));
  EXPECT_FALSE(compare(2, 9));  // strict: equal gold is no order
  EXPECT_FALSE(compare(9, 2));
  EXPECT_TRUE(compare(2, 7));  // 7 holds nobody
  EXPECT_FALSE(compare(7, 2));
  EXPECT_FALSE(compare(7, 8));
  EXPECT_FALSE(compare(7, 7));
  EXPECT_TRUE(compare(2, 0xFFFF));
  EXPECT_FALSE(compare(-1, 2));
  std::vector<int> chairs = {7, 2, 0xFFFF, 5, 9, 40};
  // Chairs 2 and 9 both hold 10 gold and compare as equal, so only a stable sort guarantees that 2
  // stays ahead of 9 as in the input. Chairs 7, 0xFFFF and 40 hold nobody and fall behind them.
  std::stable_sort(chairs.begin(), chairs.end(), compare);
  EXPECT_EQ(chairs[0], 5);
  EXPECT_EQ(chairs[1], 2);
  EXPECT_EQ(chairs[2], 9);
  // The players are locals of this test and were registered by address, so the table is reset
  // before they go out of scope.
  TYGLogic::initPlayer();
}

}  // namespace
