/*
 * Checks the Hold'em table records in both directions: each Write against hand-built bytes or
 * fixed offsets, and Read against those bytes, cut copies, longer copies and corrupted fields.
 * Golden builds expected bytes without using the code under test, and At32 picks single values out
 * of a written record. SampleHello supplies one filled table state that the layout, truncation and
 * corruption tests all start from. The refusal tests also read the captured log, so a refusal has
 * to be both returned and logged. The last test leaves the wire format and checks how a deal
 * changes the board.
 */
#include "HoldemRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "android/log_capture.h"

namespace {

using namespace Holdem;
typedef std::vector<uint8_t> Bytes;

// An encoder of our own for the expected layouts.
struct Golden {
  Bytes bytes;
  Golden& u8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Golden& u32(uint32_t v) {
    // The lowest byte goes first whatever the host's byte order is. 20000 is 0x4E20, so it becomes
    // 20 4E 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Golden& fill(size_t n, uint8_t v) {
    bytes.insert(bytes.end(), n, v);
    return *this;
  }
};

// Reads four little-endian bytes without a bounds check, so the tests assert the record's size
// before they call it. The top byte is made unsigned before the shift, because as an int a value
// of 0x80 or more would be shifted into the sign bit.
uint32_t At32(const Bytes& b, size_t offset) {
  return b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 | static_cast<uint32_t>(b[offset + 3]) << 24;
}

TEST(HoldemCard, DecodesRankTimesTenPlusSuit) {
  // 143 is 14 * 10 + 3, so dividing by ten gives the rank and the remainder gives the suit.
  EXPECT_EQ(CardRank(143), 14);
  EXPECT_EQ(CardSuit(143), 3);
  // 21 and 144 are the two ends of the range: rank 2 with suit 1, and rank 14 with suit 4. Zero
  // stands for no card, which is why only IsCardOrNone accepts it.
  EXPECT_TRUE(IsCard(21));
  EXPECT_TRUE(IsCard(144));
  EXPECT_FALSE(IsCard(0));
  EXPECT_TRUE(IsCardOrNone(0));
  EXPECT_FALSE(IsCardOrNone(20));   // suit 0
  EXPECT_FALSE(IsCardOrNone(15));   // rank 1
  EXPECT_FALSE(IsCardOrNone(151));  // rank 15
  EXPECT_FALSE(IsCardOrNone(25));   // suit 5
  EXPECT_STREQ(CardTypeName(1), "高牌");
  EXPECT_STREQ(CardTypeName(7), "葫芦");
  EXPECT_STREQ(CardTypeName(10), "皇家同花顺");
  // A type outside 1 to 10 gives an empty string and not a null pointer, so a caller can show the
  // result without a check.
  EXPECT_STREQ(CardTypeName(0), "");
  EXPECT_STREQ(CardTypeName(11), "");
  EXPECT_STREQ(CardTypeName(-1), "");
}

TEST(HoldemClientRecords, AreWrittenByteExact) {
  SitDownRequest sit;
  sit.seat = 4;
  EXPECT_EQ(sit.Write(), Golden().u32(50080003).u8(4).bytes);
  EXPECT_EQ(StandUpRequest().Write(), Golden().u32(50080004).bytes);
  ChipPurchaseRequest buy;
  buy.amount = 20000;
  buy.manual = 1;
  EXPECT_EQ(buy.Write(), Golden().u32(50080005).u32(20000).u8(1).bytes);
  AniFinishedNotify done;
  done.stage = 1;
  EXPECT_EQ(done.Write(), Golden().u32(50080006).u32(1).bytes);
  DoActionRequest raise;
  raise.action = ACTION_BET;
  raise.amount = -5;  // signed, two's complement
  // 0xFFFFFFFB is 2^32 - 5. Reading it back below must give -5 again, so the sign survives both
  // directions.
  EXPECT_EQ(raise.Write(), Golden().u32(50080007).u32(2).u32(0xFFFFFFFB).bytes);
  DoActionRequest back;
  ASSERT_TRUE(back.Read(raise.Write().data(), 12));
  EXPECT_EQ(back.amount, -5);
}

TEST(HoldemServerRecords, OddOffsetFieldsReadByteExact) {
  // The one-byte seat at offset 12 pushes the chips to offset 13, giving 17 bytes in all. A reader
  // that assumed aligned fields would look for the chips at 16. The values have four different
  // bytes each, so a wrong byte order shows too.
  const Bytes golden = Golden().u32(50080107).u32(0).u32(0x11223344).u8(7).u32(0x55667788).bytes;
  ChipPurchaseResponse bought;
  ASSERT_TRUE(bought.Read(golden.data(), golden.size()));
  EXPECT_EQ(bought.result, 0);
  EXPECT_EQ(bought.userId, 0x11223344u);
  EXPECT_EQ(bought.seat, 7);
  EXPECT_EQ(bought.chips, 0x55667788);
  EXPECT_EQ(bought.Write(), golden);

  NeedAction need;
  need.actingUserId = 77;
  need.actingSeat = 8;
  need.actingRoundBet = 100;
  need.highestRoundBet = 400;
  need.minRaise = 200;
  // Each seat gets its own amount, 1001 up to 9001, so a shifted or swapped seat cannot pass.
  for (int i = 0; i < kSeatCount; ++i) need.chips[i] = 1000 * (i + 1) + 1;
  const Bytes bytes = need.Write();
  ASSERT_EQ(bytes.size(), 61u);
  EXPECT_EQ(bytes[8], 8);
  EXPECT_EQ(At32(bytes, 9), 100u);
  EXPECT_EQ(At32(bytes, 13), 400u);
  EXPECT_EQ(At32(bytes, 17), 200u);
  // The chips start at 25 with four bytes a seat, so seat 8 is at 25 + 8 * 4 = 57 and the record
  // ends at 61.
  EXPECT_EQ(At32(bytes, 25), 1001u);
  EXPECT_EQ(At32(bytes, 57), 9001u);
  NeedAction back;
  ASSERT_TRUE(back.Read(bytes.data(), bytes.size()));
  EXPECT_EQ(back.chips[8], 9001);
}

// A table state that Read accepts: three board cards without a gap, two pots, and seats filled at
// 0 and 8. Using the last seat pins down the length of each per-seat array, because an array one
// entry too short or too long moves that value. Changing a value here changes what the layout test
// expects and what the corruption cases start from.
HelloToMe SampleHello() {
  HelloToMe hello;
  hello.smallBlind = 50;
  hello.bigBlind = 100;
  hello.userId[0] = 1001;
  hello.userId[8] = 1009;
  hello.inHand[8] = 1;
  hello.chips[8] = 12345;
  hello.roundBet[8] = 100;
  hello.lastAction[8] = ACTION_CALL;
  hello.ownCards[0] = 143;
  hello.ownCards[1] = 21;
  hello.board[0] = 102;
  hello.board[1] = 113;
  hello.board[2] = 124;
  hello.stage = 2;
  hello.dealerUserId = 1001;
  hello.actingUserId = 1009;
  hello.actingRoundBet = 100;
  hello.highestRoundBet = 200;
  hello.minRaise = 100;
  hello.pot[0] = 300;
  hello.pot[1] = 50;
  hello.potCount = 2;
  hello.minBuyIn = 2000;
  hello.maxBuyIn = 20000;
  // Bytes no other field covers are still carried through, so Read followed by Write gives back
  // the same record.
  hello.unused256 = 0x01020304;
  return hello;
}

TEST(HoldemServerRecords, HelloToMeLayout) {
  const Bytes bytes = SampleHello().Write();
  ASSERT_EQ(bytes.size(), 260u);
  EXPECT_EQ(At32(bytes, 12), 50u);
  EXPECT_EQ(At32(bytes, 20), 1001u);
  // User ids start at 20, so seat 8 is at 20 + 8 * 4 = 52.
  EXPECT_EQ(At32(bytes, 52), 1009u);
  // The in-hand flags take one byte a seat from 56, which puts seat 8 at 64. The chips follow at
  // once at 65, an odd offset, and seat 8's are at 65 + 32 = 97.
  EXPECT_EQ(bytes[64], 1);
  EXPECT_EQ(At32(bytes, 97), 12345u);
  EXPECT_EQ(At32(bytes, 133), 100u);
  EXPECT_EQ(At32(bytes, 169), 3u);
  EXPECT_EQ(bytes[173], 143);
  EXPECT_EQ(bytes[175], 102);
  EXPECT_EQ(At32(bytes, 180), 2u);
  EXPECT_EQ(At32(bytes, 188), 1009u);
  EXPECT_EQ(At32(bytes, 200), 100u);
  EXPECT_EQ(At32(bytes, 208), 300u);
  EXPECT_EQ(At32(bytes, 244), 2u);
  EXPECT_EQ(At32(bytes, 252), 20000u);
  EXPECT_EQ(At32(bytes, 256), 0x01020304u);
  HelloToMe back;
  ASSERT_TRUE(back.Read(bytes.data(), bytes.size()));
  EXPECT_EQ(back.Write(), bytes);
  // Five board slots exist in the record, but the two that hold zero do not count.
  EXPECT_EQ(back.BoardCount(), 3);
}

TEST(HoldemServerRecords, PreDeliverAndActionLayouts) {
  PreDeliverStage deal;
  deal.inHand[3] = 1;
  deal.holeCards[3][0] = 142;
  deal.holeCards[3][1] = 131;
  deal.dealerSeat = 1;
  deal.smallBlindSeat = 2;
  deal.bigBlindSeat = 3;
  deal.smallBlind = 5;
  deal.bigBlind = 10;
  deal.chips[0] = 7;
  const Bytes bytes = deal.Write();
  ASSERT_EQ(bytes.size(), 82u);
  // The flags follow the four opcode bytes, so seat 3 is at 4 + 3 = 7. The card pairs start at 13,
  // so seat 3's pair is at 13 + 3 * 2 = 19 and 20.
  EXPECT_EQ(bytes[7], 1);
  EXPECT_EQ(bytes[19], 142);
  EXPECT_EQ(bytes[20], 131);
  EXPECT_EQ(bytes[31], 1);
  EXPECT_EQ(bytes[33], 3);
  EXPECT_EQ(At32(bytes, 34), 5u);
  EXPECT_EQ(At32(bytes, 38), 10u);
  EXPECT_EQ(At32(bytes, 46), 7u);

  ActionExecuted acted;
  acted.seat = 6;
  acted.action = ACTION_ALL_IN;
  acted.amount = 999;
  const Bytes act = acted.Write();
  ASSERT_EQ(act.size(), 21u);
  EXPECT_EQ(act[12], 6);
  EXPECT_EQ(At32(act, 13), 5u);
  EXPECT_EQ(At32(act, 17), 999u);

  SitOnSeatResponse seated;
  seated.userId = 9;
  seated.seat = 2;
  EXPECT_EQ(seated.Write(), Golden().u32(50080105).u32(0).u32(9).u8(2).bytes);
  StandUpResponse left;
  left.result = 3;
  left.seat = 200;  // result 3 is ignored: its seat is not used
  EXPECT_EQ(left.Write().size(), 13u);
  StandUpResponse leftBack;
  EXPECT_TRUE(leftBack.Read(left.Write().data(), 13));
}

TEST(HoldemServerRecords, ResultStageWithTwoPotsIs212Bytes) {
  ResultStage result;
  result.holeCards[0][0] = 143;
  result.handType[0] = CARD_TYPE_FLUSH;
  result.potResults.resize(2);
  result.potResults[0].winners = {{1001, 500}};
  result.potResults[1].winners = {{1001, 40}, {1002, 40}};
  const Bytes bytes = result.Write();
  // Without pots the record takes 180 bytes. Each pot adds a four-byte winner count and eight
  // bytes a winner: 180 + (4 + 8) + (4 + 16) = 212.
  ASSERT_EQ(bytes.size(), 212u);
  EXPECT_EQ(bytes[5], 143);
  EXPECT_EQ(At32(bytes, 68), 6u);
  EXPECT_EQ(At32(bytes, 176), 2u);
  EXPECT_EQ(At32(bytes, 180), 1u);
  EXPECT_EQ(At32(bytes, 184), 1001u);
  EXPECT_EQ(At32(bytes, 188), 500u);
  EXPECT_EQ(At32(bytes, 192), 2u);
  EXPECT_EQ(At32(bytes, 208), 40u);
  ResultStage back;
  ASSERT_TRUE(back.Read(bytes.data(), bytes.size()));
  ASSERT_EQ(back.potResults.size(), 2u);
  EXPECT_EQ(back.potResults[1].winners[1].userId, 1002u);
  EXPECT_EQ(back.Write(), bytes);

  ResultStage none;
  const Bytes empty = none.Write();
  ASSERT_EQ(empty.size(), 180u);
  // The target still holds the two pots read above, so this also shows that Read replaces the list
  // and does not append to it.
  ASSERT_TRUE(back.Read(empty.data(), empty.size()));
  EXPECT_TRUE(back.potResults.empty());
}

TEST(HoldemServerRecords, SetPotValueSeatListsAreReadToTheEnd) {
  SetPotValue pots;
  pots.pot[0] = 600;
  pots.pot[1] = 200;
  pots.pot[2] = 77;  // beyond the pot count: ignored by the table, kept in the bytes
  pots.potCount = 2;
  pots.seatLists = {{0, 4, 8}, {4, 8}};
  const Bytes bytes = pots.Write();
  // Nine pots and the pot count end at 44. Each list is a length byte followed by its seats: 44 +
  // (1 + 3) + (1 + 2) = 51.
  ASSERT_EQ(bytes.size(), 51u);
  EXPECT_EQ(bytes[44], 3);
  EXPECT_EQ(bytes[48], 2);
  SetPotValue back;
  ASSERT_TRUE(back.Read(bytes.data(), bytes.size()));
  EXPECT_EQ(back.seatLists, pots.seatLists);
  EXPECT_EQ(back.Write(), bytes);
  // Ending after the first list: the second list stays empty.
  ASSERT_TRUE(back.Read(bytes.data(), 48));
  // The number of lists comes from the pot count and not from the bytes that are left, so code
  // that indexes by pot finds an entry for each one.
  ASSERT_EQ(back.seatLists.size(), 2u);
  EXPECT_EQ(back.seatLists[0], (Bytes{0, 4, 8}));
  EXPECT_TRUE(back.seatLists[1].empty());
  // Ending part-way through the first list: the seats read so far are kept.
  ASSERT_TRUE(back.Read(bytes.data(), 47));
  // The length byte at 44 still says 3, but with 47 bytes only the seats at 45 and 46 are there.
  EXPECT_EQ(back.seatLists[0], (Bytes{0, 4}));
  EXPECT_TRUE(back.seatLists[1].empty());
  // Ending right after the pot count: every list is empty.
  ASSERT_TRUE(back.Read(bytes.data(), 44));
  EXPECT_TRUE(back.seatLists[0].empty());
}

TEST(HoldemServerRecords, OpenEndedRecordsReadTheOpcodeOnly) {
  const Bytes ask = Golden().u32(50080106).fill(10, 0xEE).bytes;
  ChipPurchaseAsk asked;
  EXPECT_TRUE(asked.Read(ask.data(), ask.size()));
  EXPECT_TRUE(asked.Read(ask.data(), 4));
  // The ten filler bytes are not kept in the record, so writing it gives the opcode alone.
  EXPECT_EQ(asked.Write().size(), 4u);
  StartNextGameCountdown countdown;
  const Bytes next = Golden().u32(50080119).bytes;
  EXPECT_TRUE(countdown.Read(next.data(), next.size()));
  uint32_t opcode = 0;
  EXPECT_TRUE(ReadOpcode(next.data(), next.size(), opcode));
  EXPECT_EQ(opcode, 50080119u);
  // An opcode takes four bytes, so three are refused.
  EXPECT_FALSE(ReadOpcode(next.data(), 3, opcode));
}

// Reads a copy of exactly `size` bytes so that ASan catches any read beyond it.
template <class R>
bool ReadExactly(R& record, const Bytes& bytes, size_t size) {
  std::vector<uint8_t> copy(bytes.begin(), bytes.begin() + size);
  // An empty vector may return any pointer from data(), so the zero-size case passes null
  // explicitly.
  return record.Read(copy.empty() ? nullptr : copy.data(), copy.size());
}

// Writes the sample, then reads each shorter prefix of it. Prefixes below the minimum must be
// refused. Those from the minimum up to the full size are read for memory errors only, since a
// record ending in optional lists may accept them. For a fixed layout the minimum is the whole
// size.
template <class R>
void ExpectEveryTruncationRefused(const R& sample, size_t minimum) {
  const Bytes bytes = sample.Write();
  for (size_t size = 0; size < bytes.size(); ++size) {
    // A new record for each size, so nothing left by an earlier read can affect the result.
    R record;
    const bool read = ReadExactly(record, bytes, size);
    if (size < minimum) {
      EXPECT_FALSE(read) << R::kName << " cut to " << size;
    }
  }
  // Bytes past the layout are not read: the record is the one the layout holds.
  for (size_t extra : {1, 7}) {
    Bytes longer = bytes;
    longer.insert(longer.end(), extra, 0xA5);
    R record;
    EXPECT_TRUE(record.Read(longer.data(), longer.size())) << R::kName << " with " << extra << " bytes more";
    // Writing the record again shows that the extra bytes neither changed a field nor were stored.
    EXPECT_EQ(record.Write(), bytes) << R::kName << " with " << extra << " bytes more";
  }
  R record;
  EXPECT_TRUE(record.Read(bytes.data(), bytes.size())) << R::kName;
}

TEST(HoldemRefusals, TruncatedRecordsFailAndLongerOnesReadTheirLayout) {
  android_log::LogCapture log;
  ExpectEveryTruncationRefused(SitDownRequest(), 5);
  ExpectEveryTruncationRefused(ChipPurchaseRequest(), 9);
  ExpectEveryTruncationRefused(AniFinishedNotify(), 8);
  ExpectEveryTruncationRefused(DoActionRequest(), 12);
  ExpectEveryTruncationRefused(SampleHello(), 260);
  ExpectEveryTruncationRefused(SitOnSeatResponse(), 13);
  ExpectEveryTruncationRefused(StandUpResponse(), 13);
  ExpectEveryTruncationRefused(ChipPurchaseResponse(), 17);
  ExpectEveryTruncationRefused(PreDeliverStage(), 82);
  ExpectEveryTruncationRefused(DeliverStage(), 22);
  ExpectEveryTruncationRefused(NeedAction(), 61);
  ExpectEveryTruncationRefused(ActionExecuted(), 21);
  ResultStage result;
  result.potResults.resize(2);
  result.potResults[1].winners = {{5, 6}};
  // The pot lists are counted and must be complete, so the minimum is the full size: 180 + 4 + (4
  // + 8) = 196 bytes.
  ExpectEveryTruncationRefused(result, result.Write().size());
  SetPotValue pots;
  pots.potCount = 1;
  pots.seatLists = {{1, 2}};
  // This sample has 47 bytes, but its minimum is 44: once the pot count has been read, missing
  // seat lists are allowed.
  ExpectEveryTruncationRefused(pots, 44);
  // 259 is one byte less than the layout, and the log entry names both the record and the size
  // received.
  EXPECT_TRUE(log.Contains("Holdem", "refused HelloToMe of 259 bytes"));
  EXPECT_FALSE(log.Contains("Holdem", "beyond"));
}

TEST(HoldemRefusals, WrongOpcodeFails) {
  const Bytes bytes = SampleHello().Write();
  NeedAction need;
  // 61 is exactly the size of a NeedAction, so the length cannot be what makes this fail.
  EXPECT_FALSE(need.Read(bytes.data(), 61));
  EXPECT_FALSE(need.Read(nullptr, 0));
}

struct Corruption {
  const char* what;
  size_t offset;
  Bytes value;  // little-endian bytes written at the offset
};

TEST(HoldemRefusals, OutOfRangeCountsSeatsAndCardsFail) {
  android_log::LogCapture log;
  const Bytes hello = SampleHello().Write();
  // Each case damages one field of a valid record, so nothing else can cause the refusal. The
  // board takes 175 to 179: the gap case fills the fifth slot while the fourth, at 178, is still
  // zero.
  const Corruption helloCases[] = {
      {"pot count 10", 244, {10, 0, 0, 0}}, {"pot count -1", 244, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"own card 20", 173, {20}},           {"board card 255", 176, {255}},
      {"board with a gap", 179, {102}},
  };
  for (const Corruption& c : helloCases) {
    Bytes bytes = hello;
    std::memcpy(&bytes[c.offset], c.value.data(), c.value.size());
    HelloToMe record;
    EXPECT_FALSE(record.Read(bytes.data(), bytes.size())) << c.what;
  }
  Bytes nine = hello;
  // Nine is the highest pot count accepted. Changing the low byte is enough, because the other
  // three bytes of the count are zero.
  nine[244] = 9;
  HelloToMe record;
  EXPECT_TRUE(record.Read(nine.data(), nine.size()));

  PreDeliverStage deal;
  for (size_t offset : {31u, 32u, 33u}) {
    Bytes bytes = deal.Write();
    // Seats run from 0 to 8, so 9 is the first value outside. The three offsets are the dealer,
    // the small blind and the big blind.
    bytes[offset] = 9;
    EXPECT_FALSE(deal.Read(bytes.data(), bytes.size())) << offset;
  }
  NeedAction need;
  Bytes needBytes = need.Write();
  needBytes[8] = 255;
  EXPECT_FALSE(need.Read(needBytes.data(), needBytes.size()));

  ActionExecuted acted;
  Bytes actBytes = acted.Write();
  actBytes[12] = 9;
  EXPECT_FALSE(acted.Read(actBytes.data(), actBytes.size()));
  actBytes[4] = 1;  // a failed action is ignored: its seat is not used
  EXPECT_TRUE(acted.Read(actBytes.data(), actBytes.size()));

  SitOnSeatResponse sit;
  Bytes sitBytes = sit.Write();
  sitBytes[12] = 9;
  EXPECT_FALSE(sit.Read(sitBytes.data(), sitBytes.size()));
  sitBytes[4] = 1;  // ask again: no seat used
  EXPECT_TRUE(sit.Read(sitBytes.data(), sitBytes.size()));

  ResultStage result;
  Bytes resultBytes = result.Write();
  resultBytes[176] = 10;
  EXPECT_FALSE(result.Read(resultBytes.data(), resultBytes.size()));
  result.potResults.resize(1);
  resultBytes = result.Write();
  // With no winners written, the count at 180 is the last field of the record.
  resultBytes[180] = 10;  // ten winners of one pot
  EXPECT_FALSE(result.Read(resultBytes.data(), resultBytes.size()));
  resultBytes = result.Write();
  resultBytes[5] = 200;  // a hole card that is no card
  EXPECT_FALSE(result.Read(resultBytes.data(), resultBytes.size()));

  // All ten seat bytes are present, so the length is refused for its value. Were they missing, the
  // record would count as merely cut, which is accepted.
  const Bytes listTooLong = Golden().u32(50080114).fill(36, 0).u32(1).u8(10).fill(10, 0).bytes;
  SetPotValue pots;
  EXPECT_FALSE(pots.Read(listTooLong.data(), listTooLong.size()));
  const Bytes seatTooHigh = Golden().u32(50080114).fill(36, 0).u32(1).u8(1).u8(9).bytes;
  EXPECT_FALSE(pots.Read(seatTooHigh.data(), seatTooHigh.size()));
  const Bytes tenPots = Golden().u32(50080114).fill(36, 0).u32(10).bytes;
  EXPECT_FALSE(pots.Read(tenPots.data(), tenPots.size()));
  const Bytes cutInAList = Golden().u32(50080114).fill(36, 0).u32(1).u8(3).u8(1).bytes;
  // A list cut part-way is no refusal: the seats read so far stay.
  ASSERT_TRUE(pots.Read(cutInAList.data(), cutInAList.size()));
  EXPECT_EQ(pots.seatLists, (std::vector<Bytes>{{1}}));
  // One refusal for each EXPECT_FALSE that ran: five for the hello, three for the deal, one each
  // for turn, action and seat, three for the result and three for the pots make 17.
  EXPECT_GE(log.Count("Holdem", "refused"), 17u);
}

// One deal with the board before and after it. When it is refused, boardAfter equals boardBefore
// and dealt is empty.
struct DealCase {
  int stage;
  int boardBefore;
  Bytes cards;
  bool accepted;
  int boardAfter;
  Bytes dealt;
};

TEST(HoldemDeliverStage, DealsOntoTheBoardAndNeverBeyondFiveCards) {
  // Stage 2 deals three cards and stages 3 and 4 one each, while stage 5 deals what is missing up
  // to five: with three on the board, 5 - 3 = 2.
  const DealCase cases[] = {
      {2, 0, {102, 113, 124}, true, 3, {102, 113, 124}},
      {3, 3, {131}, true, 4, {131}},
      {4, 4, {142}, true, 5, {142}},
      {5, 3, {131, 142}, true, 5, {131, 142}},  // exactly the two missing, from 8 and 9
      {5, 0, {102, 113, 124, 131, 142}, true, 5, {102, 113, 124, 131, 142}},
      {5, 5, {}, true, 5, {}},
      {1, 3, {}, true, 3, {}},      // other stages deal nothing
      {4, 5, {131}, false, 5, {}},  // a sixth card
      {3, 7, {131}, false, 7, {}},
      {5, -1, {}, false, -1, {}},
      {0, 6, {}, false, 6, {}},  // a board count that is already out of range
  };
  android_log::LogCapture log;
  for (const DealCase& c : cases) {
    DeliverStage deliver;
    deliver.stage = c.stage;
    std::copy(c.cards.begin(), c.cards.end(), deliver.cards);
    uint8_t board[kBoardCards] = {11, 11, 11, 11, 11};
    int count = c.boardBefore;
    Bytes dealt;
    // The call changes count and dealt, and both are checked after a refusal as well, so a refused
    // deal must leave them as they were.
    EXPECT_EQ(deliver.ApplyTo(board, count, dealt), c.accepted) << c.stage << "/" << c.boardBefore;
    EXPECT_EQ(count, c.boardAfter);
    EXPECT_EQ(dealt, c.dealt);
  }
  // Four cases above are not accepted, and each must log exactly one refusal.
  EXPECT_EQ(log.Count("Holdem", "refused DeliverStage"), 4u);
}

}  // namespace
