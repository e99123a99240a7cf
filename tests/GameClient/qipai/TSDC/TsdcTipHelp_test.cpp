/*
 * Checks the play rules in CTipHelp: naming a set of cards by type and key, comparing it with the
 * last play, and listing the plays a hand can answer with. All three depend on one static chu
 * list, which the fixture sets before a test and clears after it. Tables of card texts cover
 * chosen cases. An exhaustive walk then compares recognition with a separately built list of
 * plays, and a random run puts the hints back through recognition and comparison. The last test
 * checks card picture names.
 */
#include "TsdcTipHelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CardText.h"

namespace {

using cardtext::AllTips;
using cardtext::Parse;
using cardtext::Ranks;
using TSDC::CTipHelp;
typedef std::vector<uint8_t> Cards;

// The 储 cards of these tests: the aces of suits 0 and 2.
const uint8_t kChuA = 0xC0;
const uint8_t kChuB = 0xC2;

class TsdcRules : public ::testing::Test {
 protected:
  void SetUp() override { CTipHelp::m_chuCards = {kChuA, kChuB}; }
  void TearDown() override { CTipHelp::m_chuCards.clear(); }
};

typedef cardtext::TypeCase<TSDC::TSDC_CARD_TYPE> TypeCase;

TEST_F(TsdcRules, RecognisesEveryTypeAndKey) {
  // The key is the value of the deciding card: "3" is 1, "9" is 7, the ace 12 and the "2" 13. A
  // chu ace alone gets 14 and so passes the "2". A run takes its top card, and a "2" can only be
  // its lowest, so "2 3 4" has key 2, not 13. A digit after the A is its suit.
  const TypeCase cases[] = {
      {"", TSDC::TSDC_CT_INVALID, 0},
      {"2", TSDC::TSDC_CT_SINGLE, 13},
      {"A1", TSDC::TSDC_CT_SINGLE, 12},
      {"A0", TSDC::TSDC_CT_SINGLE, 14},  // a 储 alone
      {"A0 A2", TSDC::TSDC_CT_DOUBLE_CHU, 12},
      {"A0 A1", TSDC::TSDC_CT_PAIR, 12},  // one 储 in a pair of aces is an ordinary pair
      {"A0 A0", TSDC::TSDC_CT_PAIR, 12},  // the same 储 twice is no "双储"
      {"9 9 9", TSDC::TSDC_CT_THREE, 7},
      {"9 9 9 9", TSDC::TSDC_CT_FOUR, 7},
      {"9 8", TSDC::TSDC_CT_INVALID, 0},
      {"3 4 5", TSDC::TSDC_CT_STRAIGHT, 3},
      {"Q K A", TSDC::TSDC_CT_STRAIGHT, 12},
      {"2 3 4", TSDC::TSDC_CT_STRAIGHT, 2},  // the "2" below the "3"; key is the "4"
      {"2 3 4 5 6 7 8 9 T J Q K", TSDC::TSDC_CT_STRAIGHT, 11},
      {"K A 2", TSDC::TSDC_CT_INVALID, 0},
      {"A 2 3", TSDC::TSDC_CT_INVALID, 0},
      {"2 4 5", TSDC::TSDC_CT_INVALID, 0},
      {"3 4 6", TSDC::TSDC_CT_INVALID, 0},
      {"3 3 4 4 5 5", TSDC::TSDC_CT_DOUBLE_STRAIGHT, 3},
      {"2 2 3 3 4 4", TSDC::TSDC_CT_DOUBLE_STRAIGHT, 2},
      {"3 3 4 4", TSDC::TSDC_CT_INVALID, 0},
      {"3 3 3 4 4 4 5 5 5", TSDC::TSDC_CT_INVALID, 0},  // no planes here
      {"3 3 3 4", TSDC::TSDC_CT_INVALID, 0},            // no three with one
      {"3 3 3 3 4 5", TSDC::TSDC_CT_INVALID, 0},
  };
  cardtext::ExpectTypes<CTipHelp>(cases);
}

TEST_F(TsdcRules, RunKeyDoesNotDependOnTheOrderOfTheCards) {
  for (const char* text : {"2 3 4 5 6", "2 2 3 3 4 4", "7 8 9 T", "Q K A"}) {
    Cards cards = Parse(text);
    // next_permutation goes on from the order it is given, so without the sort some orders would
    // be skipped. The five different cards of the first text give 120.
    std::sort(cards.begin(), cards.end());
    uint8_t expected = 0;
    const TSDC::TSDC_CARD_TYPE type = CTipHelp::GetCardType(cards, expected);
    ASSERT_NE(type, TSDC::TSDC_CT_INVALID) << text;
    do {
      uint8_t key = 0;
      ASSERT_EQ(CTipHelp::GetCardType(cards, key), type) << Ranks(cards);
      ASSERT_EQ(key, expected) << Ranks(cards);
    } while (std::next_permutation(cards.begin(), cards.end()));
  }
}

using cardtext::BeatCase;

TEST_F(TsdcRules, ComparesWithinAndAcrossTypes) {
  // A row holds the last play, the answer and whether it wins. An empty last play is no free lead:
  // "3 3 3" wins because a three beats across types, while a single "3" does not. A run must also
  // match in length, so "4 5 6 7" does not beat "3 4 5".
  const BeatCase cases[] = {
      {"2", "A0", true},    // a 储 ace alone beats a "2"
      {"A0", "A2", false},  // the other 储 does not beat the first
      {"2", "A1", false},          {"K", "2", true},
      {"3 4 5", "4 5 6", true},    {"2 3 4", "3 4 5", true},
      {"3 4 5", "2 3 4", false},   {"3 4 5", "4 5 6 7", false},
      {"9 9 9", "9 9 9 9", true},                                   // "轰" beats "炸"
      {"3 4 5", "9 9 9 9", true},  {"3 3 4 4 5 5", "6 6 6", true},  // "炸" beats a double straight
      {"6 6 6 6", "7 7 7", false},                                  // but not a "轰"
      {"6 6 6", "7 7 7", true},    {"A0 A2", "2 2 2 2", false},     // nothing beats "双储"
      {"2 2 2 2", "A0 A2", true},  {"K K", "A0 A2", true},
      {"", "3 3 3", true},         {"", "3", false},
  };
  cardtext::ExpectBeats<CTipHelp>(cases);
}

using cardtext::HintCase;

TEST_F(TsdcRules, OffersCandidatesThenThreesThenFoursThenDoubleChu) {
  // A row holds the last play, the hand and the hints in order. A four can be offered at two
  // sizes: against "9 9 9", four jacks give "J J J" and later "J J J J".
  const HintCase cases[] = {
      // 储 singles first, the later one in hand order first; then every group above.
      {"K", "A0 5 A2 2 2 A1", {"A", "A", "2", "A", "A A A", "A A"}},
      {"A0", "A2 2", {}},  // after a single 储 nothing
      {"9 9 9", "T T T 3 3 3 3 J J J J A0 A2", {"T T T", "J J J", "3 3 3 3", "J J J J", "A A"}},
      {"9 9 9 9", "T T T T 3 3 3 3", {"T T T T"}},
      {"3 4 5", "4 5 6 7 7 7 2", {"4 5 6", "5 6 7", "7 7 7"}},
      {"2 3 4", "3 4 5 2", {"3 4 5"}},
      {"A0 A2", "2 2 2 2", {}},
  };
  cardtext::ExpectHints<CTipHelp>(cases);
}

TEST_F(TsdcRules, LaterChuCardIsOfferedFirstAndDoubleChuKeepsItsStoredOrder) {
  CTipHelp help;
  help.SetPushCard(Parse("K"));
  help.CalcTip(Cards{kChuB, 0x51, kChuA});
  // Four hints: the two chu singles, the ace once more as an ordinary value, then the double chu.
  // The card of value 5 is below the K, value 11, and gives none.
  ASSERT_EQ(help.GetTipCards().size(), 4u);
  EXPECT_EQ(help.GetTipCards()[0], Cards{kChuA});
  EXPECT_EQ(help.GetTipCards()[1], Cards{kChuB});
  EXPECT_EQ(help.GetTipCards()[3], (Cards{kChuA, kChuB}));
}

TEST_F(TsdcRules, NoDoubleChuHintFromAMismatchedChuList) {
  CTipHelp::m_chuCards = {0xC0, 0xB1};  // not a pair: no "双储" can be offered
  CTipHelp help;
  // The hand has three different values and so no pair, three or four; a hint could come only from
  // the two listed cards, which it does hold.
  help.SetPushCard(Parse("3 3"));
  help.CalcTip(Cards{0xC0, 0xB1, 0x20});
  EXPECT_TRUE(help.GetTipCards().empty());
}

// IsHaveRocket counts the jokers' value as in Dou Di Zhu, so a Tangshan hand never has
// one; holding both 储 cards is what brings the "双储" hint.
TEST_F(TsdcRules, IsHaveRocketCountsJokersWhileTheDoubleChuHintNeedsBothChuCards) {
  CTipHelp help;
  help.SetPushCard(Parse("3"));
  help.CalcTip(Cards{kChuA, 0x51, kChuB});
  EXPECT_FALSE(help.IsHaveRocket());
  EXPECT_TRUE(help.HoldsDoubleChu());
  ASSERT_FALSE(help.GetTipCards().empty());
  EXPECT_EQ(help.GetTipCards().back(), (Cards{kChuA, kChuB}));
  // CalcTip works its findings out anew on the same object: with the ace of suit 1 in place of
  // 0xC2, HoldsDoubleChu goes back to false.
  help.CalcTip(Cards{kChuA, 0x51, 0xC1});
  EXPECT_FALSE(help.HoldsDoubleChu());
  EXPECT_NE(help.GetTipCards().back(), (Cards{kChuA, kChuB}));
  help.CalcTip(Cards{0xE0, 0x51, 0xE1});
  EXPECT_TRUE(help.IsHaveRocket());
}

// Every value multiset up to seven cards against an oracle built from the plays.
TEST_F(TsdcRules, EveryValueMultisetMatchesTheOracle) {
  // The oracle knows values only. With chu cards set, the ace of suit 0 alone would get key 14
  // instead of 12.
  CTipHelp::m_chuCards.clear();
  typedef std::array<uint8_t, 14> Counts;
  // Counts per value, with slot 0 unused, lead to a type and key. Counts not found here must come
  // out as type 0 and key 0.
  std::map<Counts, std::pair<int, int>> plays;
  auto add = [&](const std::vector<std::pair<int, int>>& parts, int type, int key) {
    Counts counts{};
    for (auto& part : parts) counts[part.first] = static_cast<uint8_t>(part.second);
    plays[counts] = {type, key};
  };
  for (int v = 1; v <= 13; ++v) {
    add({{v, 1}}, 1, v);
    add({{v, 2}}, 2, v);
    add({{v, 3}}, 3, v);
    add({{v, 4}}, 11, v);
  }
  for (int width = 1; width <= 2; ++width) {
    // Seven cards allow single runs of 3 to 7, but double runs of 3 only, as 4 * 2 is past 7. top
    // starts at len to keep the lowest value at 1 or more: len 3 and top 3 is "3 4 5". It ends at
    // 12 because no run goes on past the ace.
    for (int len = 3; len * width <= 7; ++len) {
      for (int top = len; top <= 12; ++top) {
        std::vector<std::pair<int, int>> parts;
        for (int v = top - len + 1; v <= top; ++v) parts.push_back({v, width});
        add(parts, width == 1 ? 6 : 7, top);
      }
      std::vector<std::pair<int, int>> low{{13, width}};  // 2-3-4...
      for (int v = 1; v <= len - 1; ++v) low.push_back({v, width});
      add(low, width == 1 ? 6 : 7, len - 1);
    }
  }
  size_t checked = 0;
  Counts counts{};
  std::function<void(int, int)> walk = [&](int value, int left) {
    if (value > 13) {
      Cards cards;
      for (int v = 1; v <= 13; ++v)
        for (int i = 0; i < counts[v]; ++i) cards.push_back(static_cast<uint8_t>(v << 4 | i));
      if (cards.empty()) return;
      auto it = plays.find(counts);
      const std::pair<int, int> expected = it == plays.end() ? std::make_pair(0, 0) : it->second;
      uint8_t key = 0;
      const int type = CTipHelp::GetCardType(cards, key);
      ++checked;
      if (type != expected.first || key != expected.second) {
        ADD_FAILURE() << Ranks(cards) << ": type " << type << " key " << int(key) << ", oracle "
                      << expected.first << " key " << expected.second;
      }
      return;
    }
    for (int n = 0; n <= 4 && n <= left; ++n) {
      counts[value] = static_cast<uint8_t>(n);
      walk(value + 1, left - n);
    }
    counts[value] = 0;
  };
  walk(1, 7);
  // The walk makes 76154 hands: 77520 multisets of up to seven cards, less 1365 with five or more
  // of one value and the empty one. The bound catches a walk that ends early.
  EXPECT_GT(checked, 50000u);
}

TEST_F(TsdcRules, EveryHintIsAValidPlayThatBeatsTheLastPlay) {
  std::mt19937 rng(5007);
  Cards deck;
  for (int v = 1; v <= 13; ++v)
    for (int s = 0; s < 4; ++s) deck.push_back(static_cast<uint8_t>(v << 4 | s));
  size_t hints = 0;
  for (int round = 0; round < 4000; ++round) {
    std::shuffle(deck.begin(), deck.end(), rng);
    // The last play: the hint of another hand against nothing, or a random short set.
    Cards last(deck.begin() + 13, deck.begin() + 13 + std::uniform_int_distribution<int>(1, 6)(rng));
    const int colour = std::uniform_int_distribution<int>(0, 1)(rng);
    // Set before GetCardType is called, since recognition reads it. Colour 0 gives 0xC0 and 0xC2,
    // colour 1 gives 0xC1 and 0xC3.
    CTipHelp::m_chuCards = {static_cast<uint8_t>(0xC0 | colour), static_cast<uint8_t>(0xC2 | colour)};
    uint8_t key = 0;
    // A random set that is no play gives way to a built run: top 5 and len 3 make the values 3, 4
    // and 5. len does not exceed top, so the lowest value is at least 1.
    if (CTipHelp::GetCardType(last, key) == TSDC::TSDC_CT_INVALID) {
      std::sort(last.begin(), last.end());
      const int top = std::uniform_int_distribution<int>(3, 12)(rng);
      const int len = std::uniform_int_distribution<int>(3, top)(rng);
      const int width = std::uniform_int_distribution<int>(1, 2)(rng);
      last.clear();
      for (int v = top - len + 1; v <= top; ++v)
        for (int w = 0; w < width; ++w) last.push_back(static_cast<uint8_t>(v << 4 | (w + 1)));
    }
    const Cards hand(deck.begin(), deck.begin() + 13);
    CTipHelp help;
    help.SetPushCard(last);
    help.CalcTip(hand);
    for (const Cards& tip : help.GetTipCards()) {
      ++hints;
      uint8_t tipKey = 0;
      ASSERT_NE(CTipHelp::GetCardType(tip, tipKey), TSDC::TSDC_CT_INVALID) << Ranks(tip);
      ASSERT_TRUE(help.CheckWithCard(tip)) << "last " << Ranks(last) << " tip " << Ranks(tip);
    }
  }
  // Without a lower bound the test would also pass if CalcTip offered nothing.
  EXPECT_GT(hints, 2000u);
}

TEST(TsdcCard, PicturesUseTheTangshanBack) {
  EXPECT_EQ(TSDC::CardImageName(0x00), "game/tsdc/background.png");
  // The suit comes first in the number, then the rank in two digits: 0xC1 is suit 1 and the ace,
  // 101, and 0x12 below is suit 2 and the three, 203.
  EXPECT_EQ(TSDC::CardImageName(0xC1), "poker/PokerCard_101.png");
  EXPECT_EQ(TSDC::CardImageName(0x12), "poker/PokerCard_203.png");
}

}  // namespace
