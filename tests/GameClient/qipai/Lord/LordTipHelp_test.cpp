/*
 * Tests CTipHelp, which names the type of a set of cards, decides whether it beats the last play
 * and lists the hints a hand offers against it. Hand-written tables cover recognition, comparison
 * and hints, with cards written as text and turned into bytes by Parse. The calling order is
 * SetPushCard for the last play, CalcTip for the hand, then Tip or GetTipCards for the result. At
 * the end a random test ties the three parts together: whatever CalcTip offers must be a valid
 * type, pass CheckWithCard and consist of cards from the hand.
 */
#include "LordTipHelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "CardText.h"

namespace {

using cardtext::AllTips;
using cardtext::Parse;
using cardtext::Ranks;
// One byte per card: value << 4 | suit. Values run from 1 for a 3 to 12 for an ace, 13 for a 2 and
// 14 for the jokers, so a 9 is value 7.
typedef std::vector<uint8_t> Cards;

typedef cardtext::TypeCase<LORD_CARD_TYPE> TypeCase;

TEST(LordCardType, RecognisesEveryTypeAndKey) {
  // The last column is the key that ranks plays of one type. For runs it is the highest value: 3 4
  // 5 6 7 gives 5, the value of the 7. For threes and fours with extra cards it is the value of
  // the three or four, and the extras don't count: 9 9 9 w gives 7. Runs end at the ace, so any
  // run reaching a 2 is invalid.
  const TypeCase cases[] = {
      {"", LORD_CT_INVALID, 0},
      {"5", LORD_CT_SINGLE, 3},
      {"w", LORD_CT_SINGLE, 14},
      {"W", LORD_CT_SINGLE, 14},
      {"K K", LORD_CT_PAIR, 11},
      {"w W", LORD_CT_ROCKET, 14},
      {"K Q", LORD_CT_INVALID, 0},
      {"7 7 7", LORD_CT_THREE, 5},
      {"2 2 2 2", LORD_CT_BOMB, 13},
      {"9 9 9 3", LORD_CT_THREE_ONE, 7},
      {"9 9 9 w", LORD_CT_THREE_ONE, 7},
      {"9 9 3 3", LORD_CT_INVALID, 0},
      {"9 9 w W", LORD_CT_INVALID, 0},
      {"9 9 9 3 3", LORD_CT_THREE_PAIR, 7},
      {"9 9 9 w W", LORD_CT_INVALID, 0},  // the jokers are no pair
      {"3 4 5 6 7", LORD_CT_STRAIGHT, 5},
      {"T J Q K A", LORD_CT_STRAIGHT, 12},
      {"3 4 5 6 7 8 9 T J Q K A", LORD_CT_STRAIGHT, 12},
      {"3 4 5 6", LORD_CT_INVALID, 0},
      {"J Q K A 2", LORD_CT_INVALID, 0},
      {"Q K A 2 w", LORD_CT_INVALID, 0},
      {"3 4 5 6 8", LORD_CT_INVALID, 0},
      {"3 3 4 4", LORD_CT_INVALID, 0},
      {"3 3 4 4 5 5", LORD_CT_DOUBLE_STRAIGHT, 3},
      {"Q Q K K A A", LORD_CT_DOUBLE_STRAIGHT, 12},
      {"K K A A 2 2", LORD_CT_INVALID, 0},
      {"3 3 3 4 4 4", LORD_CT_PLANE, 2},
      {"3 3 3 4 4 4 5 5 5 6 6 6", LORD_CT_PLANE, 4},
      {"3 3 3 3 4 4 4 4", LORD_CT_INVALID, 0},  // two fours in a row
      {"A A A 2 2 2", LORD_CT_INVALID, 0},
      {"3 3 3 4 4 4 5 6", LORD_CT_PLANE_WING, 2},
      {"3 3 3 4 4 4 5 5", LORD_CT_PLANE_WING, 2},  // one pair as the two wing cards
      {"3 3 3 4 4 4 w W", LORD_CT_INVALID, 0},
      {"3 3 3 4 4 4 5 w", LORD_CT_PLANE_WING, 2},
      {"3 3 3 4 4 4 5 5 6 6", LORD_CT_PLANE_WING, 2},
      {"3 3 3 4 4 4 5 5 5 7 8 9", LORD_CT_PLANE_WING, 3},
      {"3 3 3 4 4 4 5 5 5 7 7 8", LORD_CT_PLANE_WING, 3},  // k = 3 threes, n / 8 = 1 pair
      {"3 3 3 4 4 4 5 5 5 7 7 8 8 9 9", LORD_CT_PLANE_WING, 3},
      {"3 3 3 5 5 5 7 8", LORD_CT_INVALID, 0},  // threes not consecutive
      {"K K K A A A 2 2 2 3 4 5", LORD_CT_INVALID, 0},
      {"3 3 3 4 4 4 5 5 5 5", LORD_CT_INVALID, 0},  // a four never counts as wings
      {"3 3 3 3 5 6", LORD_CT_FOUR_TWO, 1},
      {"3 3 3 3 5 5", LORD_CT_INVALID, 0},  // a four with a pair
      {"3 3 3 3 w W", LORD_CT_INVALID, 0},  // a four with both jokers
      {"3 3 3 3 5 5 6 6", LORD_CT_FOUR_TWO, 1},
      {"3 3 3 3 5 5 w W", LORD_CT_FOUR_TWO, 1},  // the jokers may be one of the pairs
      {"3 3 3 3 5 5 5 5", LORD_CT_INVALID, 0},
      {"3 3 3 3 5 6 7 8", LORD_CT_INVALID, 0},
  };
  cardtext::ExpectTypes<CTipHelp>(cases);
}

TEST(LordCardType, InvalidBytesMakeTheSetInvalid) {
  uint8_t key = 0;
  EXPECT_EQ(CTipHelp::GetCardType(Cards{0x14}, key), LORD_CT_INVALID);  // suit 4
  EXPECT_EQ(CTipHelp::GetCardType(Cards{0x00}, key), LORD_CT_INVALID);
  EXPECT_EQ(CTipHelp::GetCardType(Cards{0xF0, 0xF1}, key), LORD_CT_INVALID);
  // Two good cards and one bad byte: the bad card isn't dropped to leave a pair, it spoils the
  // whole set.
  EXPECT_EQ(CTipHelp::GetCardType(Cards{0x30, 0x31, 0x34}, key), LORD_CT_INVALID);
}

TEST(LordCardType, GroupsAreOrderedHighestFirst) {
  std::vector<CardDef> groups;
  // The three 3s are scattered through the input, yet they must end up in a single group with
  // count 3.
  CTipHelp::GetCardStruct(Parse("3 2 3 w A 3"), groups);
  // The size is asserted first, because the lines below index into the vector and must not run on
  // a shorter one.
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].value, 14);
  EXPECT_EQ(groups[1].value, 13);
  EXPECT_EQ(groups[2].value, 12);
  EXPECT_EQ(groups[3].value, 1);
  EXPECT_EQ(groups[3].count, 3);
}

using cardtext::BeatCase;

TEST(LordCheckWithCard, ComparesWithinAndAcrossTypes) {
  // Each row is the last play, the answer and whether the answer beats it. Both jokers have key 14
  // as singles, so the key alone can't decide w against W; the first three rows pin that W beats w
  // and nothing else. A four with two extras is no bomb: 4 4 4 4 beats 3 3 3 3 5 6 as a bomb, but
  // 4 4 4 4 5 5 6 6 is the same type in another size and fails.
  const BeatCase cases[] = {
      {"w", "W", true},
      {"W", "w", false},
      {"W", "W", false},
      {"2", "w", true},
      {"5", "5", false},  // same type, size and key never beats
      {"5", "6", true},
      {"K K", "A A", true},
      {"3 4 5 6 7", "4 5 6 7 8", true},
      {"3 4 5 6 7", "4 5 6 7 8 9", false},  // a longer straight is another size
      {"3 4 5 6 7 8", "4 5 6 7 8", false},
      {"3 3 3 3", "2 2 2 2", true},
      {"2 2 2 2", "3 3 3 3", false},
      {"A A A A", "w W", true},
      {"w W", "2 2 2 2", false},
      {"3 4 5 6 7 8 9 T J Q K A", "3 3 3 3", true},  // a bomb beats any other type
      {"3 3 3 3 5 6", "4 4 4 4", true},
      {"3 3 3 3 5 6", "4 4 4 4 5 5 6 6", false},
      {"3 3 3 4", "5 5 5 6 6", false},
      {"3 3 3 4", "6 6", false},
      {"", "3", false},  // nothing recorded: only bombs and the rocket pass
      {"", "3 3 3 3", true},
      {"", "w W", true},
      {"5", "5 6", false},  // an invalid selection never beats
  };
  cardtext::ExpectBeats<CTipHelp>(cases);
}

using cardtext::HintCase;

TEST(LordCalcTip, OffersCandidatesWeakestFirstThenBombsThenRocket) {
  // Each row is the last play, the hand and the full list of hints in order. A value gives one
  // hint however many copies are held, and bombs may be split: K K K K against a 6 offers K as a
  // single and later the bomb. Against w the W is offered even if that splits the rocket, while
  // against a 2 the rocket stays whole.
  const HintCase cases[] = {
      {"6", "3 5 7 7 9 9 9 K K K K w W", {"7", "9", "K", "K K K K", "w W"}},
      {"w", "3 W", {"W"}},
      {"w", "3 w W", {"W", "w W"}},
      {"2", "3 w W", {"w W"}},  // with the rocket in hand the jokers are no singles
      {"5 5", "4 4 6 6 6 8 8 8 8 w W", {"6 6", "8 8", "8 8 8 8", "w W"}},
      {"w W", "3 3 3 3 w W", {}},
      {"5 5 5 5", "3 3 3 3 6 6 6 6 7 7 7 7 w W", {"6 6 6 6", "7 7 7 7", "w W"}},
      {"3 3 3 4", "5 5 5", {}},  // no other group for the wing
      {"3 3 3 4", "5 5 5 6 8 8", {"5 5 5 6"}},
      {"3 3 3 4 4", "5 5 5 6 6 8 8 w W", {"5 5 5 6 6", "5 5 5 8 8", "w W"}},
      {"3 4 5 6 7", "4 5 6 7 8 9 2", {"4 5 6 7 8", "5 6 7 8 9"}},
      {"9 T J Q K", "T J Q K A 2", {"T J Q K A"}},
      {"3 3 4 4 5 5", "4 4 5 5 6 6 7 7", {"4 4 5 5 6 6", "5 5 6 6 7 7"}},
      {"3 3 3 4 4 4 5 6", "4 4 4 5 5 5 9 T", {"4 4 4 5 5 5 9 T"}},
      {"3 3 3 3 5 6", "4 4 4 4 7 8", {"4 4 4 4 7 8", "4 4 4 4"}},
      {"3 3 3 3 5 5 6 6", "4 4 4 4 7 7 w W", {"4 4 4 4 7 7 w W", "4 4 4 4", "w W"}},
  };
  cardtext::ExpectHints<CTipHelp>(cases);
}

TEST(LordCalcTip, TipCyclesThroughTheListAndStartsOver) {
  CTipHelp help;
  help.SetPushCard(Parse("6"));
  help.CalcTip(Parse("3 7 9"));
  Cards out;
  ASSERT_TRUE(help.Tip(out));
  EXPECT_EQ(Ranks(out), "7");
  ASSERT_TRUE(help.Tip(out));
  EXPECT_EQ(Ranks(out), "9");
  // Only two hints exist, 7 and 9, so the third call has to wrap round to the first.
  ASSERT_TRUE(help.Tip(out));
  EXPECT_EQ(Ranks(out), "7");
}

TEST(LordCalcTip, EmptyListMeansPass) {
  CTipHelp help;
  help.SetPushCard(Parse("2"));
  help.CalcTip(Parse("3 4 5"));
  // The output starts with a known card, so the last check can show that a failed Tip leaves the
  // caller's cards untouched.
  Cards out{0x11};
  EXPECT_FALSE(help.Tip(out));
  EXPECT_EQ(out, Cards{0x11});
}

TEST(LordCalcTip, CandidatesAreTakenFromTheHandInHandOrder) {
  CTipHelp help;
  help.SetPushCard(Parse("4 4"));
  help.CalcTip(Parse("93 5 92 6 91"));
  ASSERT_EQ(help.GetTipCards().size(), 1u);
  // A digit after the rank is the suit, so 93 is 0x73. The first two 9s of the hand are taken,
  // suits 3 and 2, without sorting, and 91 is left over.
  EXPECT_EQ(help.GetTipCards()[0], (Cards{0x73, 0x72}));
}

// The jokers are no wing pair: a three with pair built on them would be refused by
// the type check. The pair must come from the next group instead.
TEST(LordWingPicker, ThreeWithPairNeverPicksTheJokers) {
  CTipHelp help;
  help.SetPushCard(Parse("3 3 3 4 4"));
  help.CalcTip(Parse("5 5 5 7 7 7 w W"));
  EXPECT_EQ(AllTips(help), (std::vector<std::string>{"5 5 5 7 7", "7 7 7 5 5", "w W"}));
}

TEST(LordWingPicker, PlaneWithPairWingsNeverPicksTheJokers) {
  CTipHelp help;
  help.SetPushCard(Parse("3 3 3 4 4 4 5 5 6 6"));
  help.CalcTip(Parse("6 6 6 7 7 7 9 9 w W"));
  EXPECT_EQ(AllTips(help), (std::vector<std::string>{"w W"}));  // one pair only: no plane
  // The last play stays recorded, so CalcTip can run again with a new hand. The list is rebuilt,
  // not extended: the w W of the first call isn't there twice.
  help.CalcTip(Parse("6 6 6 7 7 7 9 9 T T w W"));
  EXPECT_EQ(AllTips(help), (std::vector<std::string>{"6 6 6 7 7 7 9 9 T T", "w W"}));
}

TEST(LordWingPicker, PickersFollowTheCountOrder) {
  // Each group is a value and its count, highest value first, as GetCardStruct orders them. The
  // pickers return values, not card bytes.
  const std::vector<CardDef> groups = {{14, 2}, {9, 3}, {7, 1}, {5, 2}, {3, 1}};
  Cards ones;
  EXPECT_TRUE(CTipHelp::GetSmallOne(3, groups, ones));
  // Lower counts go first, and within a count the lower value: the singles 3 and 7, then 5 from a
  // pair. That way larger groups are broken up last.
  EXPECT_EQ(ones, (Cards{3, 7, 5}));
  Cards pairs;
  EXPECT_TRUE(CTipHelp::GetSmallPair(2, groups, pairs));
  // 5 is a true pair and comes first; 9 has to be split from a three. The jokers' group also has
  // count 2 but is passed over unless the last argument allows it, as in the next call.
  EXPECT_EQ(pairs, (Cards{5, 9}));
  Cards withJokers;
  EXPECT_TRUE(CTipHelp::GetSmallPair(2, groups, withJokers, true));
  EXPECT_EQ(withJokers, (Cards{5, 14}));
  Cards none;
  EXPECT_FALSE(CTipHelp::GetSmallPair(3, groups, none));
  EXPECT_FALSE(CTipHelp::GetSmallOne(6, groups, none));
  // A failed pick must leave the output empty. Without the jokers only 5 and 9 can give a pair, so
  // three pairs fail, and five groups can't give six singles because each gives one.
  EXPECT_TRUE(none.empty());
}

// --- the property: every hint is a valid play that beats the last one ---------------

Cards FullDeck() {
  Cards deck;
  for (int value = 1; value <= 13; ++value) {
    for (int suit = 0; suit < 4; ++suit) {
      deck.push_back(static_cast<uint8_t>(value << 4 | suit));
    }
  }
  deck.push_back(0xE0);
  deck.push_back(0xE1);
  return deck;
}

// Cards of the listed values, suits cycling, jokers for value 14.
Cards FromValues(const std::vector<int>& values) {
  Cards cards;
  int used[15] = {};
  for (int value : values) {
    // The counter is kept per value, so repeated values get different suits: 5, 5, 5 becomes 0x50,
    // 0x51, 0x52, and 14, 14 becomes both jokers. A fifth copy of a value would repeat a byte.
    const int suit = used[value]++;
    cards.push_back(static_cast<uint8_t>(value << 4 | (value == 14 ? suit % 2 : suit % 4)));
  }
  return cards;
}

// A random play of a random type (the table's last play).
Cards RandomPlay(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Returns up to n different values outside the taken ones. Taking [0] from the result needs a
  // non-empty pool; the callers exclude at most five of 13 or 14 values, so at least nine remain.
  auto distinctOthers = [&](size_t n, const std::vector<int>& taken, int maxValue) {
    std::vector<int> pool;
    for (int v = 1; v <= maxValue; ++v) {
      if (std::find(taken.begin(), taken.end(), v) == taken.end()) pool.push_back(v);
    }
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(std::min(n, pool.size()));
    return pool;
  };
  std::vector<int> values;
  switch (pick(0, 12)) {
    case 0:
      values = {pick(1, 14)};
      break;
    case 1:
      values.assign(2, pick(1, 13));
      break;
    case 2:
      values.assign(3, pick(1, 13));
      break;
    case 3:
      values.assign(4, pick(1, 13));
      break;
    case 4: {
      const int t = pick(1, 13);
      values = {t, t, t, distinctOthers(1, {t}, 14)[0]};
      break;
    }
    case 5: {
      const int t = pick(1, 13);
      const int p = distinctOthers(1, {t}, 13)[0];
      values = {t, t, t, p, p};
      break;
    }
    case 6:
    case 7:
    case 8: {
      const int width = pick(6, 8) - 5;  // 1 straight, 2 double, 3 plane
      const int minLen = width == 1 ? 5 : width == 2 ? 3 : 2;
      const int len = pick(minLen, width == 1 ? 12 : width == 2 ? 10 : 6);
      // With len as the lowest top, the run starts at 1 or higher, and 12 keeps it from going past
      // the ace. For example len 5 and top 5 give values 1 to 5, which is 3 4 5 6 7.
      const int top = pick(len, 12);
      for (int v = top - len + 1; v <= top; ++v) values.insert(values.end(), width, v);
      break;
    }
    case 9:
    case 10: {
      const bool pairs = pick(0, 1) == 1;
      // The limits keep the play within 20 cards: four threes with pairs are 12 + 8, five threes
      // with singles are 15 + 5.
      const int threes = pick(2, pairs ? 4 : 5);
      const int top = pick(threes, 12);
      std::vector<int> run;
      for (int v = top - threes + 1; v <= top; ++v) {
        run.push_back(v);
        values.insert(values.end(), 3, v);
      }
      // Pair wings stop at 13 because the jokers are no wing pair. Single wings may include 14,
      // but the values differ, so both jokers never appear together.
      for (int w : distinctOthers(threes, run, pairs ? 13 : 14)) {
        values.insert(values.end(), pairs ? 2 : 1, w);
      }
      break;
    }
    case 11: {
      const int f = pick(1, 13);
      values.assign(4, f);
      const bool pairs = pick(0, 1) == 1;
      // Here 14 is allowed for pairs as well, since a four with two pairs may count the jokers as
      // one of them.
      for (int w : distinctOthers(2, {f}, 14)) values.insert(values.end(), pairs ? 2 : 1, w);
      break;
    }
    default:
      values = {14, 14};
      break;
  }
  return FromValues(values);
}

// The arguments are copies because std::includes needs both ranges sorted. It respects
// multiplicity, so a hint using the same card byte twice fails if the hand has it once.
bool IsSubMultiset(Cards part, Cards whole) {
  std::sort(part.begin(), part.end());
  std::sort(whole.begin(), whole.end());
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// The test proves that offered hints are right, not that none is left out; the table of hints
// above covers that for chosen hands.
TEST(LordCalcTip, EveryHintIsAValidPlayThatBeatsTheLastPlay) {
  // The fixed seed repeats the same rounds on one standard library. Shuffles and distributions may
  // differ between libraries, so the totals below are lower bounds, not exact numbers.
  std::mt19937 rng(20251226);
  const Cards deck = FullDeck();
  size_t hints = 0;
  // Indexed by card type, so type numbers must stay within 0 to 12; a new type needs a larger
  // array and a longer loop at the end.
  size_t playsOfType[13] = {};
  for (int round = 0; round < 6000; ++round) {
    const Cards last = RandomPlay(rng);
    uint8_t key = 0;
    const LORD_CARD_TYPE lastType = CTipHelp::GetCardType(last, key);
    if (lastType == LORD_CT_INVALID) {
      continue;  // the generator may build a set that is no play (three jokers' worth)
    }
    ++playsOfType[lastType];
    Cards shuffled = deck;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    // The hand is dealt from a full deck without removing the last play, so the two may share
    // cards.
    const Cards hand(shuffled.begin(), shuffled.begin() + std::uniform_int_distribution<int>(8, 20)(rng));
    CTipHelp help;
    help.SetPushCard(last);
    help.CalcTip(hand);
    for (const Cards& tip : help.GetTipCards()) {
      ++hints;
      uint8_t tipKey = 0;
      ASSERT_NE(CTipHelp::GetCardType(tip, tipKey), LORD_CT_INVALID)
          << "last " << Ranks(last) << " hand " << Ranks(hand) << " tip " << Ranks(tip);
      ASSERT_TRUE(help.CheckWithCard(tip))
          << "last " << Ranks(last) << " hand " << Ranks(hand) << " tip " << Ranks(tip);
      ASSERT_TRUE(IsSubMultiset(tip, hand)) << Ranks(tip);
    }
  }
  // Guards against an empty success: if CalcTip offered nothing, the loop over hints would check
  // nothing and still pass. The loop below does the same for the generator, which must have
  // produced every type as a last play.
  EXPECT_GT(hints, 4000u);
  for (int type = 1; type <= 12; ++type) {
    EXPECT_GT(playsOfType[type], 0u) << "no last play of type " << type;
  }
}

}  // namespace
