/*
 * Checks the rules of the card game without a table: how a card byte decodes, what two cards are
 * called, which codes win and where players are stored. The card and hand tests feed bytes
 * straight into static functions, and the deck below drives the tests that go over whole sets of
 * cards. The player slots are static state, so the test that uses them empties them before and
 * after.
 */
#include "TYGLogic.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "android/log_capture.h"

namespace {

using TYG::TYGLogic;

// The 32 cards in play, each once; the picture test relies on that, expecting 32 distinct pictures
// here and 256 - 32 = 224 refused bytes.
const std::vector<uint8_t> kDeck = {0x22, 0x42, 0x14, 0x24, 0x34, 0x44, 0x15, 0x35, 0x16, 0x26, 0x36,
                                    0x46, 0x17, 0x27, 0x37, 0x47, 0x18, 0x28, 0x38, 0x48, 0x19, 0x39,
                                    0x1a, 0x2a, 0x3a, 0x4a, 0x1b, 0x3b, 0x2c, 0x4c, 0x1d, 0x3d};

TEST(TYGCard, DecodesSuitHighValueLow) {
  EXPECT_EQ(TYG::CardSuit(0x3B), 3);
  EXPECT_EQ(TYG::CardValue(0x3B), 11);
  EXPECT_TRUE(TYG::SameColour(0x14, 0x34));  // both black
  EXPECT_TRUE(TYG::SameColour(0x24, 0x44));  // both red
  EXPECT_FALSE(TYG::SameColour(0x14, 0x24));
}

TEST(TYGCard, PointsOfEveryCard) {
  const struct {
    uint8_t card;
    int points;
  } cases[] = {
      {0x1D, 6}, {0x3D, 3}, {0x22, 2}, {0x1a, 0}, {0x1b, 1}, {0x2c, 2}, {0x19, 9}, {0x48, 8},
  };
  // Points are the value modulo 10, so a ten counts 0, a jack 1 and a queen 2. The two cards of
  // value 13 are the exception, with 6 for 0x1D and 3 for 0x3D.
  for (const auto& c : cases) EXPECT_EQ(TYG::GetCardNum(c.card), c.points) << std::hex << int(c.card);
}

TEST(TYGCard, PicturesOfTheThirtyTwoCardsAndNothingElse) {
  std::set<std::string> pictures;
  for (uint8_t card : kDeck) {
    const std::string picture = TYGLogic::getCard(card);
    EXPECT_EQ(picture.rfind("poker/PokerCard_", 0), 0u) << picture;
    pictures.insert(picture);
    EXPECT_TRUE(TYG::IsGameCard(card));
  }
  EXPECT_EQ(pictures.size(), 32u);
  EXPECT_EQ(TYGLogic::getCard(0x1d), "poker/PokerCard_114.png");
  EXPECT_EQ(TYGLogic::getCard(0x3d), "poker/PokerCard_014.png");
  EXPECT_EQ(TYGLogic::getCard(0x42), "poker/PokerCard_002.png");
  int others = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (TYG::IsGameCard(static_cast<uint8_t>(byte))) continue;
    // A byte outside the deck yields a single space, not an empty string.
    EXPECT_EQ(TYGLogic::getCard(static_cast<uint8_t>(byte)), " ");
    ++others;
  }
  EXPECT_EQ(others, 224);
}

struct HandCase {
  uint8_t a, b;
  const char* effect;
  int voice;
};

TEST(TYGHand, NamesEffectAndVoiceOfTwoCards) {
  const HandCase cases[] = {
      {0x1D, 0x3D, "huangshang", 28},  {0x3D, 0x1D, "huangshang", 28},
      {0x19, 0x2C, "tianjiuwang", 27}, {0x2C, 0x19, "tianjiuwang", 27},
      {0x18, 0x4C, "tiangang", 11},    {0x22, 0x38, "digang", 10},
      {0x2C, 0x4C, "duitian", 26},     {0x22, 0x42, "duidi", 25},
      {0x14, 0x34, "bandeng", 21},     {0x24, 0x44, "duie", 23},
      {0x14, 0x24, "badian", 8},  // mixed colours count points: 4 + 4
      {0x16, 0x36, "tongchui", 22},    {0x26, 0x46, "changsan", 17},
      {0x17, 0x37, "ZAQI", 12},        {0x27, 0x47, "gaoqi", 19},
      {0x18, 0x38, "ZABA", 13},        {0x28, 0x48, "duiren", 24},
      {0x1a, 0x3a, "mawo", 20},        {0x2a, 0x4a, "pingshi", 16},
      {0x15, 0x35, "ZAWU", 14},        {0x19, 0x39, "ZAJIU", 15},
      {0x1b, 0x3b, "futou", 18},       {0x1a, 0x2a, "bishi", 0},  // mixed-colour tens: 0 points
      {0x1D, 0x17, "sandian", 3},                                 // big joker counts 6: 6 + 7
      {0x3D, 0x17, "bishi", 0},                                   // small joker 3 + 7
      {0x25, 0x45, "bishi", 0},    // a red pair of 5s (not in the deck) counts points
      {0x1b, 0x2c, "sandian", 3},  // J + Q = 1 + 2
  };
  // A named pair goes before the points; otherwise the points are added modulo 10, as in 6 + 7 =
  // 13, which gives sandian. For hands that only count points the voice number equals the points,
  // while named hands have numbers from 10 up.
  for (const HandCase& c : cases) {
    EXPECT_EQ(TYGLogic::getCardPoint(c.a, c.b, false), c.effect) << std::hex << int(c.a) << " " << int(c.b);
    EXPECT_EQ(TYGLogic::getCardPoint(c.a, c.b, true),
              "GameSound/tuiyiguo/CrdModle/" + std::to_string(c.voice) + ".mp3")
        << std::hex << int(c.a) << " " << int(c.b);
  }
}

TEST(TYGHand, EveryHandOfTheDeckIsNamedAlikeInEitherOrder) {
  for (uint8_t a : kDeck) {
    for (uint8_t b : kDeck) {
      // The deck holds each card once, so no hand pairs a card with itself.
      if (a == b) continue;
      EXPECT_EQ(TYGLogic::getCardPoint(a, b, false), TYGLogic::getCardPoint(b, a, false));
      EXPECT_EQ(TYGLogic::getCardPoint(a, b, true), TYGLogic::getCardPoint(b, a, true));
    }
  }
}

TEST(TYGHandType, NamesOfTheServerCodes) {
  EXPECT_EQ(TYGLogic::getCardType(1), "皇上");
  EXPECT_EQ(TYGLogic::getCardType(10), "平十");
  EXPECT_EQ(TYGLogic::getCardType(18), "天杠");
  EXPECT_EQ(TYGLogic::getCardType(29), "毙十");
  EXPECT_EQ(TYGLogic::getCardType(0), "");
  EXPECT_EQ(TYGLogic::getCardType(30), "");
  EXPECT_EQ(TYGLogic::getCardType(0xFFFF), "");
  // The lower code is the stronger hand, and equal codes do not beat each other; the trend flags
  // below depend on both.
  EXPECT_TRUE(TYG::HandTypeBeats(1, 2));
  EXPECT_FALSE(TYG::HandTypeBeats(5, 5));
}

TEST(TYGTrend, WinFlagsPerColumn) {
  uint16_t types[4][10] = {};
  // column 0: a door beats the banker; column 1: equal codes go to the banker;
  // column 2: no game recorded; column 3: every door beats the banker.
  const uint16_t columns[4][4] = {{10, 12, 9, 20}, {5, 5, 12, 9}, {0, 0, 0, 0}, {3, 1, 2, 2}};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) types[r][c] = columns[c][r];
  bool flags[4][10] = {};
  // Row 0 is the banker, rows 1 to 3 the doors. In column 0 the banker has 10 and the doors 12, 9
  // and 20, so only the 9 wins. The banker's own flag needs a recorded game in which no door won.
  TYGLogic::setwinerdate(flags, types);
  EXPECT_FALSE(flags[0][0]);
  EXPECT_TRUE(flags[2][0]);
  EXPECT_FALSE(flags[1][0]);
  EXPECT_FALSE(flags[3][0]);
  EXPECT_TRUE(flags[0][1]);
  EXPECT_FALSE(flags[1][1] || flags[2][1] || flags[3][1]);
  EXPECT_FALSE(flags[0][2] || flags[1][2] || flags[2][2] || flags[3][2]);
  EXPECT_FALSE(flags[0][3]);
  EXPECT_TRUE(flags[1][3] && flags[2][3] && flags[3][3]);
}

TEST(TYGSlots, StoreByChairAndViewAndRefuseOutOfRange) {
  TYGLogic::initPlayer();
  int seated = 0;  // any address stands for a player: the slots only store it
  ITablePlayer* const player = reinterpret_cast<ITablePlayer*>(&seated);
  TYGLogic::setIPlayer(player, 29);
  TYGLogic::setTestIPlayer(player, 3);
  EXPECT_EQ(TYGLogic::getIPlayer(29), player);
  EXPECT_EQ(TYGLogic::getTestIPlayer(3), player);
  // Chairs and views are separate stores: view 3 is filled, chair 3 still empty.
  EXPECT_EQ(TYGLogic::getIPlayer(3), nullptr);
  android_log::LogCapture log;
  EXPECT_EQ(TYGLogic::getIPlayer(TYG::kNoChair), nullptr);
  EXPECT_FALSE(log.Contains("TYG", "refused"));  // nobody is no fault
  EXPECT_EQ(TYGLogic::getIPlayer(30), nullptr);
  TYGLogic::setIPlayer(player, 31);
  EXPECT_EQ(TYGLogic::getTestIPlayer(300), nullptr);
  // The three are the read of chair 30, the write to chair 31 and the read of view 300; kNoChair
  // returns null without a log line.
  EXPECT_EQ(log.Count("TYG", "refused"), 3u);
  // Clears the address of the local variable, which would dangle in the static slots after the
  // test.
  TYGLogic::initPlayer();
  EXPECT_EQ(TYGLogic::getIPlayer(29), nullptr);
}

}  // namespace
