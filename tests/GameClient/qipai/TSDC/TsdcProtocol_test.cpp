// What the Tangshan table believes of a server message: every card byte and list
// length range-checked, a per-chair list long enough, the answer lists read by chair.
#include "TsdcProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace trelon;

// push_back keeps zero bytes, at which a string made from a literal would end. 0xFF becomes the
// byte 255, which reads as -1 where the byte is taken as signed.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// One row: a check that builds its own message, and whether that message must pass. Fields a row
// does not set keep their defaults, so the result hangs on what the row sets.
struct Case {
  const char* what;
  std::function<bool()> check;
  bool accepted;
};

// Cards out of the deck and lists longer than the table refuse a message; a chair
// without a seat view is the table's to skip and refuses nothing.
TEST(TsdcProtocol, RefusesEveryCardAndListOutOfRangeButNoChair) {
  const Case cases[] = {
      {"a deal of deck cards",
       [] {
         MSG_TSDC_SENDCARD m;
         // These include the lowest and the highest byte of the deck: value 1 of suit 0 and value
         // 13 of suit 3.
         m.cards = Bytes({0x10, 0xD3, 0xC2});
         return TsdcProtocol::CheckSendCard(m);
       },
       true},
      {"a joker in a deal",
       [] {
         MSG_TSDC_SENDCARD m;
         // Value 14 is one above the deck's highest, 13, and the good 0x10 before it does not save
         // the message.
         m.cards = Bytes({0x10, 0xE0});
         return TsdcProtocol::CheckSendCard(m);
       },
       false},
      {"a suit 4",
       [] {
         MSG_TSDC_SENDCARD m;
         // The value 1 is good, but suits end at 3.
         m.cards = Bytes({0x14});
         return TsdcProtocol::CheckSendCard(m);
       },
       false},
      {"fourteen cards",
       [] {
         MSG_TSDC_SENDCARD m;
         // The byte is a good card, so the refusal is for the length: a hand has 13.
         m.cards = std::string(14, '\x10');
         return TsdcProtocol::CheckSendCard(m);
       },
       false},
      {"a declarer on chair 4",
       [] {
         MSG_TSDC_SELECT m;
         m.chair = 4;
         return TsdcProtocol::CheckSelect(m);
       },
       true},
      {"three chu cards",
       [] {
         MSG_TSDC_SELECT m;
         m.chuCards = Bytes({0xC0, 0xC2, 0xC1});
         return TsdcProtocol::CheckSelect(m);
       },
       false},
      {"a holder on chair 5",
       [] {
         MSG_TSDC_SELECT m;
         m.chuChairs = Bytes({1, 5});
         return TsdcProtocol::CheckSelect(m);
       },
       true},
      {"five holders",
       [] {
         MSG_TSDC_SELECT m;
         m.chuChairs = Bytes({0, 1, 2, 3, 0});
         return TsdcProtocol::CheckSelect(m);
       },
       false},
      {"five rows",
       [] {
         MSG_TSDC_GAMEEND m;
         // Gold for four chairs goes in first, because CheckGameEnd refuses a shorter list by
         // itself, as the row "gold for three chairs" shows. That leaves the number of rows as the
         // reason for the refusal.
         for (int i = 0; i < 4; ++i) m.goldByChair.push_back(1);
         m.rows = Bytes({0, 1, 2, 3, 9});
         return TsdcProtocol::CheckGameEnd(m);
       },
       false},
      {"rows and a surrender naming chair 7",
       [] {
         MSG_TSDC_GAMEEND m;
         for (int i = 0; i < 4; ++i) m.goldByChair.push_back(1);
         m.rows = Bytes({0, 1, 7, 3});
         m.surrendered = Bytes({7});
         return TsdcProtocol::CheckGameEnd(m);
       },
       true},
      {"a play by chair 200 to chair 4",
       [] {
         MSG_TSDC_PUSHCARD m;
         m.chair = 200;
         m.nextChair = 4;
         m.cards = Bytes({0x30});
         return TsdcProtocol::CheckPushCard(m);
       },
       true},
      {"five answers",
       [] {
         MSG_TSDC_CNEXT m;
         m.answersByChair = Bytes({0, 0, 0, 0, 0});
         return TsdcProtocol::CheckCNext(m);
       },
       false},
      {"a finishing order naming chair 9",
       [] {
         MSG_TSDC_RANKING m;
         m.order = Bytes({0, 9});
         return TsdcProtocol::CheckRanking(m);
       },
       true},
      {"a start led by chair -1",
       [] {
         MSG_TSDC_GAMESTART m;
         m.firstChair = -1;
         return TsdcProtocol::CheckGameStart(m);
       },
       true},
      {"a play to nobody",
       [] {
         MSG_TSDC_PUSHCARD m;
         m.chair = 2;
         m.nextChair = 255;
         m.cards = Bytes({0x30});
         return TsdcProtocol::CheckPushCard(m);
       },
       true},
      {"a face-down card played",
       [] {
         MSG_TSDC_PUSHCARD m;
         // 0x00 has value 0 and stands for a card back, so it can be drawn but not played.
         m.cards = Bytes({0x00});
         return TsdcProtocol::CheckPushCard(m);
       },
       false},
      {"a hand shown for chair 4",
       [] {
         MSG_TSDC_SHOWCARD m;
         m.cardsByChair[4] = Bytes({0x10});
         return TsdcProtocol::CheckShowCard(m);
       },
       true},
      {"gold for three chairs",
       [] {
         MSG_TSDC_GAMEEND m;
         for (int i = 0; i < 3; ++i) m.goldByChair.push_back(1);
         return TsdcProtocol::CheckGameEnd(m);
       },
       false},
      {"a reconnect of stage 0 with nothing",
       [] {
         // Stage 0 passes without card counts. The stage 9 rows below show that a running game
         // needs a count for each of the four chairs, none above 13.
         MSG_TSDC_RECONNECT m;
         return TsdcProtocol::CheckReconnect(m);
       },
       true},
      {"a reconnect with three counts",
       [] {
         MSG_TSDC_RECONNECT m;
         m.stage = 9;
         m.cardCountByChair = Bytes({13, 13, 13});
         return TsdcProtocol::CheckReconnect(m);
       },
       false},
      {"a reconnect with a count of 14",
       [] {
         MSG_TSDC_RECONNECT m;
         m.stage = 9;
         m.cardCountByChair = Bytes({13, 14, 13, 13});
         return TsdcProtocol::CheckReconnect(m);
       },
       false},
      {"a reconnect with no declarer (-1)",
       [] {
         MSG_TSDC_RECONNECT m;
         m.stage = 2;
         // Four counts within range, so the result depends on the chairs set below.
         m.cardCountByChair = Bytes({8, 8, 8, 8});
         m.mengxuanChair = -1;
         m.pingxuanChair = -1;
         return TsdcProtocol::CheckReconnect(m);
       },
       true},
      {"a reconnect whose declarer is chair 7",
       [] {
         MSG_TSDC_RECONNECT m;
         m.stage = 2;
         m.cardCountByChair = Bytes({8, 8, 8, 8});
         m.mengxuanChair = 7;
         return TsdcProtocol::CheckReconnect(m);
       },
       true},
  };
  // EXPECT lets the loop go on after a mismatch, so one run names each failing row by its text.
  for (const Case& c : cases) EXPECT_EQ(c.check(), c.accepted) << c.what;
}

TEST(TsdcProtocol, AnswersAreSignedBytesByChairAndMissingOnesAreNone) {
  // 0xFF is an explicit "none" and reads as -1. A chair past the end of the list or below 0 gives
  // -1 as well, so a caller cannot tell a short list from an answer not given.
  const std::string answers = Bytes({0xFF, 0, 1, 2});
  EXPECT_EQ(TsdcProtocol::AnswerOf(answers, 0), -1);
  EXPECT_EQ(TsdcProtocol::AnswerOf(answers, 2), 1);
  EXPECT_EQ(TsdcProtocol::AnswerOf(answers, 3), 2);
  EXPECT_EQ(TsdcProtocol::AnswerOf(Bytes({0, 1}), 3), -1);
  EXPECT_EQ(TsdcProtocol::AnswerOf(answers, -1), -1);
  // Lists searches by value, not by position: 1 is in {3, 1}, but 0 is not, although there is an
  // entry at index 0.
  EXPECT_TRUE(TsdcProtocol::Lists(Bytes({3, 1}), 1));
  EXPECT_FALSE(TsdcProtocol::Lists(Bytes({3, 1}), 0));
}

}  // namespace
