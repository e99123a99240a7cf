/*
 * Checks which decoded landlord messages LordProtocol accepts, then checks the message catalogue
 * itself: its field encoding, its opcodes and one exact wire image. The acceptance tests build a
 * message through a small lambda, pass it to the matching Check function and compare the answer in
 * a named table run by RunAll. Cards travel as single bytes, value in the high four bits and suit
 * in the low four, and the Bytes helper writes them out. The reconnect cases start from one
 * accepted message and alter it, so a refusal can be traced to the altered field.
 */
#include "LordProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Lord/lord_messages.h"
#include "Lord/lord_messages_fill.h"
#include "crosscheck.h"
#include "lord_messages.pb.h"

namespace {

using namespace trelon;

// Appends byte by byte, so a zero such as the face-down card 0x00 stays in the string; a plain C
// string literal would end there.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Exactly seventeen different cards, among them both jokers (0xE0, 0xE1). The size tests add to
// this hand, so changing its length moves their limits.
const std::string kSeventeen = Bytes(
    {0x10, 0x11, 0x12, 0x13, 0x20, 0x21, 0x22, 0x23, 0x30, 0x31, 0x32, 0x33, 0xC0, 0xD0, 0xD3, 0xE0, 0xE1});

// The rows sit on the edges of the encoding: values 1 to 13 take suits 0 to 3, and value 14 takes
// only 0 and 1. So 0xD3 is a card, while 0x14 (suit 4), 0x0F (value 0) and 0xE2 are not.
TEST(LordProtocol, DeckCards) {
  struct Case {
    int card;
    bool deck;
  } cases[] = {{0x10, true},  {0x13, true},  {0xD3, true},  {0xE0, true},  {0xE1, true},  {0x00, false},
               {0x14, false}, {0x0F, false}, {0xE2, false}, {0xE3, false}, {0xF0, false}, {0x1F, false}};
  for (const Case& c : cases) EXPECT_EQ(LordProtocol::IsDeckCard(c.card), c.deck) << std::hex << c.card;
}

struct Check {
  const char* name;
  std::function<bool()> run;
  bool accepted;
};

// EXPECT_EQ lets the loop go on after a failure, so one run reports all wrong rows, each by its
// name.
void RunAll(const std::vector<Check>& checks) {
  for (const Check& c : checks) EXPECT_EQ(c.run(), c.accepted) << c.name;
}

// A chair without a seat view is the table's to skip: no chair refuses a message.
TEST(LordProtocol, NoChairFieldRefusesAMessage) {
  auto push = [](int chair, int next) {
    MSG_LORD_PUSHCARD m;
    m.chair = chair;
    m.nextChair = next;
    return LordProtocol::CheckPushCard(m);
  };
  auto start = [](int lord) {
    MSG_LORD_GAMESTART m;
    m.lordChair = lord;
    m.bottomCards = Bytes({0x10, 0x20, 0x30});
    return LordProtocol::CheckGameStart(m);
  };
  auto deal = [](int first) {
    MSG_LORD_SENDCARD m;
    m.firstCaller = first;
    m.cards = kSeventeen;
    return LordProtocol::CheckSendCard(m);
  };
  // Stage 3 also has its counts and bottom cards checked, so both are filled with valid data here
  // and only the chairs can cause a refusal.
  auto reconnect = [](int lord, int last, int next) {
    MSG_LORD_RECONNECT m;
    m.stage = 3;
    m.cardCountByChair = Bytes({17, 17, 17});
    m.bottomCards = Bytes({0x10, 0x20, 0x30});
    m.lordChair = lord;
    m.lastChair = last;
    m.nextChair = next;
    return LordProtocol::CheckReconnect(m);
  };
  RunAll({
      {"push 1 to 2", [&] { return push(1, 2); }, true},
      {"push next nobody", [&] { return push(1, 255); }, true},
      {"push chair 256", [&] { return push(256, 0); }, true},
      {"push next 3", [&] { return push(0, 3); }, true},
      {"push next -1", [&] { return push(0, -1); }, true},
      {"start lord 2", [&] { return start(2); }, true},
      {"start lord 7", [&] { return start(7); }, true},
      {"start lord 254", [&] { return start(254); }, true},
      {"deal first 0", [&] { return deal(0); }, true},
      {"deal first 3", [&] { return deal(3); }, true},
      {"reconnect lord 3, last -2, next 5", [&] { return reconnect(3, -2, 5); }, true},
  });
}

// Besides the card bytes this pins the sizes: a deal holds at most 20 cards, a play may be empty,
// and the bottom needs exactly three.
TEST(LordProtocol, EveryCardFieldHoldsDeckCardsOnly) {
  auto deal = [](const std::string& cards) {
    MSG_LORD_SENDCARD m;
    m.firstCaller = 255;
    m.cards = cards;
    return LordProtocol::CheckSendCard(m);
  };
  auto push = [](const std::string& cards) {
    MSG_LORD_PUSHCARD m;
    m.cards = cards;
    return LordProtocol::CheckPushCard(m);
  };
  auto bottom = [](const std::string& cards) {
    MSG_LORD_GAMESTART m;
    m.bottomCards = cards;
    return LordProtocol::CheckGameStart(m);
  };
  RunAll({
      {"17 cards", [&] { return deal(kSeventeen); }, true},
      {"20 cards",
       [&] {
         // 17 + 3 = 20 cards is the largest accepted hand. The added cards are valid and new to
         // the hand, so in the next row only the count of 21 can be the reason for refusal.
         return deal(kSeventeen + Bytes({0x40, 0x41, 0x42}));
       },
       true},
      {"21 cards",
       [&] {
         return deal(kSeventeen + Bytes({0x40, 0x41, 0x42, 0x43}));
       },
       false},
      {"face-down card in a hand",
       [&] {
         return deal(Bytes({0x10, 0x00}));
       },
       false},
      {"suit 4", [&] { return deal(Bytes({0x14})); }, false},
      {"third joker", [&] { return deal(Bytes({0xE2})); }, false},
      {"value 15", [&] { return deal(Bytes({0xF0})); }, false},
      {"pass (no cards)", [&] { return push(""); }, true},
      {"rocket",
       [&] {
         return push(Bytes({0xE0, 0xE1}));
       },
       true},
      {"value 0 in a play", [&] { return push(Bytes({0x03})); }, false},
      {"bottom of three",
       [&] {
         return bottom(Bytes({0x10, 0xE1, 0xD2}));
       },
       true},
      {"bottom face down",
       [&] {
         return bottom(Bytes({0, 0, 0}));
       },
       false},
      {"bottom of two",
       [&] {
         return bottom(Bytes({0x10, 0x11}));
       },
       false},
      {"bottom of four",
       [&] {
         return bottom(Bytes({0x10, 0x11, 0x12, 0x13}));
       },
       false},
      {"bottom empty", [&] { return bottom(""); }, false},
      {"bottom bad byte",
       [&] {
         return bottom(Bytes({0x10, 0x11, 0xFF}));
       },
       false},
  });
}

TEST(LordProtocol, ShowCardAndGameEndAreReadByChair) {
  auto show = [](int chair, const std::string& cards) {
    MSG_LORD_SHOWCARD m;
    // Chair 1 always holds a good card, so a refusal comes from the hand placed under the other
    // chair. Chairs are plain keys here: -1 and 255 are accepted, yet a bad card under chair 3
    // still refuses the whole message.
    m.cardsByChair[1] = Bytes({0x10});
    m.cardsByChair[chair] = cards;
    return LordProtocol::CheckShowCard(m);
  };
  auto end = [](size_t scores) {
    MSG_LORD_GAMEEND m;
    // The cast comes before the arithmetic because i is unsigned: the first score is 0 * 10 - 10 =
    // -10, which would wrap around in size_t. The scores run -10, 0, 10, 20; three or more are
    // accepted, fewer are refused.
    for (size_t i = 0; i < scores; ++i) m.scoreByChair.push_back(static_cast<int>(i) * 10 - 10);
    return LordProtocol::CheckGameEnd(m);
  };
  RunAll({
      {"show chairs 1 and 2",
       [&] {
         return show(2, Bytes({0x20, 0xE0}));
       },
       true},
      {"show chair 255", [&] { return show(255, Bytes({0x20})); }, true},
      {"show chair -1", [&] { return show(-1, Bytes({0x20})); }, true},
      {"show chair 3", [&] { return show(3, Bytes({0x20})); }, true},
      {"show chair 3 a bad card",
       [&] {
         return show(3, Bytes({0x20, 0xE2}));
       },
       false},
      {"show a bad card",
       [&] {
         return show(0, Bytes({0x20, 0x05}));
       },
       false},
      {"end of three scores", [&] { return end(3); }, true},
      {"end of four scores", [&] { return end(4); }, true},
      {"end of two scores", [&] { return end(2); }, false},
      {"end without scores", [&] { return end(0); }, false},
  });
}

// The accepted baseline for the reconnect cases. Chair 1 is the lord and its count of 20 is the
// upper limit, so raising that byte to 21 is enough to be refused.
MSG_LORD_RECONNECT PlayingReconnect() {
  MSG_LORD_RECONNECT m;
  m.stage = 3;
  m.lordChair = 1;
  m.cardCountByChair = Bytes({17, 20, 3});
  m.cards = kSeventeen;
  m.lastCards = Bytes({0x50, 0x51});
  m.bottomCards = Bytes({0x60, 0x61, 0x62});
  m.lastChair = 1;
  m.nextChair = 2;
  return m;
}

TEST(LordProtocol, ReconnectChecksWhatItsStageRestores) {
  // Every case gets a fresh message, so a change made in one row can't leak into the next.
  auto with = [](const std::function<void(MSG_LORD_RECONNECT&)>& change) {
    MSG_LORD_RECONNECT m = PlayingReconnect();
    change(m);
    return LordProtocol::CheckReconnect(m);
  };
  RunAll({
      {"playing", [&] { return with([](MSG_LORD_RECONNECT&) {}); }, true},
      {"stage 0 is never read",
       [&] {
         return with([](MSG_LORD_RECONNECT& m) {
           m.stage = 0;
           m.cardCountByChair = "";
           m.lordChair = 99;
         });
       },
       true},
      {"calling ignores the lord and the bottom",
       [&] {
         // An empty bottom passes at stage 1, while at stage 3 even two bottom cards are refused:
         // the bottom counts only once play has begun.
         return with([](MSG_LORD_RECONNECT& m) {
           m.stage = 1;
           m.lordChair = 99;
           m.bottomCards = "";
         });
       },
       true},
      {"counts of two chairs",
       [&] { return with([](MSG_LORD_RECONNECT& m) {
               m.cardCountByChair = Bytes({1, 2});
             }); }, false},
      {"count 21",
       [&] { return with([](MSG_LORD_RECONNECT& m) {
               m.cardCountByChair = Bytes({17, 21, 0});
             }); }, false},
      {"calling count 200",
       [&] {
         // 200 doesn't fit a signed char, where it reads as -56 and would slip under a limit of
         // 20. The counts must therefore be compared as unsigned bytes, and in the calling stage
         // too.
         return with([](MSG_LORD_RECONNECT& m) {
           m.stage = 2;
           m.cardCountByChair = Bytes({17, 200, 17});
         });
       },
       false},
      {"bad hand card", [&] { return with([](MSG_LORD_RECONNECT& m) {
                                m.cards = Bytes({0x10, 0xE3});
                              }); },
       false},
      {"bad last card", [&] { return with([](MSG_LORD_RECONNECT& m) { m.lastCards = Bytes({0x00}); }); },
       false},
      {"bottom of two",
       [&] { return with([](MSG_LORD_RECONNECT& m) {
               m.bottomCards = Bytes({0x10, 0x11});
             }); }, false},
  });
}

// The catalogue against the reference Protocol Buffers classes of the same .proto.
struct LordFill {
  template <class C, class V>
  static void Fill(C& object, V& values) {
    trelon::msggen_fill::Fill(object, values);
  }
};

TEST(LordMessages, CrossCheckedBothWays) {
  crosscheck::CrossCheck<LordFill> check("trelon.wire");
  trelon::msggen_fill::ForEachClass(check);
  // Without the count, a ForEachClass that skipped classes would still pass. A new message has to
  // raise this number and should get its own row in the opcode test below.
  EXPECT_EQ(check.visited, 12);
}

// The numbers are written out rather than derived, so renumbering a message in the catalogue fails
// here.
TEST(LordMessages, OpcodesAreTheGamesOwn) {
  EXPECT_EQ(MSG_LORD_SENDCARD::kOpcode, 50010010u);
  EXPECT_EQ(MSG_LORD_CALL::kOpcode, 50010011u);
  EXPECT_EQ(MSG_LORD_GAMESTART::kOpcode, 50010013u);
  EXPECT_EQ(MSG_LORD_PUSHCARD::kOpcode, 50010014u);
  EXPECT_EQ(MSG_LORD_SHOWCARD::kOpcode, 50010016u);
  EXPECT_EQ(MSG_LORD_GAMEEND::kOpcode, 50010017u);
  EXPECT_EQ(MSG_LORD_RECONNECT::kOpcode, 50010018u);
  EXPECT_EQ(MSG_LORD_AUTO::kOpcode, 50010019u);
  EXPECT_EQ(MSG_LORD_CHECK_TASK::kOpcode, 50010054u);
  EXPECT_EQ(MSG_LORD_CALL_REQUEST::kOpcode, 50010051u);
  EXPECT_EQ(MSG_LORD_PUSHCARD_REQUEST::kOpcode, 50010052u);
  EXPECT_EQ(MSG_LORD_AUTO_REQUEST::kOpcode, 50010053u);
}

TEST(LordMessages, PlayRequestIsTheCardBytes) {
  MSG_LORD_PUSHCARD_REQUEST request;
  request.cards = Bytes({0xE0, 0xE1});
  Kestov::Serializer sr;
  ASSERT_TRUE(request.SerializeWithSR(sr));
  // The length is passed explicitly because the buffer is binary and may hold zero bytes.
  const std::string wire(reinterpret_cast<const char*>(sr.Start()), sr.Used());
  // opcode 50010052 little-endian, then field 1 as length-delimited bytes.
  EXPECT_EQ(wire, Bytes({0xC4, 0x17, 0xFB, 0x02, 0x0A, 0x02, 0xE0, 0xE1}));
}

}  // namespace
