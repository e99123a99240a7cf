// Every multiset of values up to eight cards, recognised by GetCardType and by an
// oracle that builds every play of the rule book from its parts.
#include "LordTipHelp.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>

namespace {

// An array compares element by element, so equal multisets give equal map keys and no separate
// hash or sort is needed.
typedef std::array<uint8_t, 15> Counts;  // cards per value 1..14 (index 0 unused)
typedef std::pair<int, int> TypeKey;

// The constructor fills m_plays with each play of up to eight cards, keyed by its counts per
// value, and Judge is then a plain lookup: a multiset that was never added is invalid with key 0.
// No recognition logic is shared with GetCardType, so the two can disagree.
class PlayOracle {
 public:
  PlayOracle() {
    for (int v = 1; v <= 14; ++v) Add({{v, 1}}, LORD_CT_SINGLE, v);
    for (int v = 1; v <= 13; ++v) {
      Add({{v, 2}}, LORD_CT_PAIR, v);
      Add({{v, 3}}, LORD_CT_THREE, v);
      Add({{v, 4}}, LORD_CT_BOMB, v);
    }
    Add({{14, 2}}, LORD_CT_ROCKET, 14);
    for (int t = 1; t <= 13; ++t) {
      for (int o = 1; o <= 14; ++o) {
        // Three cards plus a fourth of the same value would be four of a kind, which is already
        // entered as a bomb.
        if (o == t) continue;
        Add({{t, 3}, {o, 1}}, LORD_CT_THREE_ONE, t);
        // A pair of value 14 is the rocket and cannot ride on a three, while a single 14 can.
        if (o != 14) Add({{t, 3}, {o, 2}}, LORD_CT_THREE_PAIR, t);
      }
    }
    // Runs end at value 12 at the highest, so 13 and 14 are never part of one. The lengths stop at
    // eight cards: straights of 5 to 8, 3 or 4 consecutive pairs, and two consecutive threes.
    for (int top = 1; top <= 12; ++top) {
      for (int len = 5; len <= 8 && top - len + 1 >= 1; ++len) Run(top, len, 1, LORD_CT_STRAIGHT);
      for (int len = 3; len <= 4 && top - len + 1 >= 1; ++len) Run(top, len, 2, LORD_CT_DOUBLE_STRAIGHT);
      if (top >= 2) Run(top, 2, 3, LORD_CT_PLANE);
    }
    for (int h = 2; h <= 12; ++h) {  // two threes with two wing cards
      for (int a = 1; a <= 14; ++a) {
        if (a == h || a == h - 1) continue;
        // Starting b above a enters each pair of different wings once; two equal wing cards are
        // added separately below.
        for (int b = a + 1; b <= 14; ++b) {
          if (b != h && b != h - 1) Add({{h, 3}, {h - 1, 3}, {a, 1}, {b, 1}}, LORD_CT_PLANE_WING, h);
        }
        if (a != 14) Add({{h, 3}, {h - 1, 3}, {a, 2}}, LORD_CT_PLANE_WING, h);
      }
    }
    for (int f = 1; f <= 13; ++f) {
      for (int a = 1; a <= 14; ++a) {
        for (int b = a + 1; b <= 14; ++b) {
          if (a == f || b == f) continue;
          Add({{f, 4}, {a, 1}, {b, 1}}, LORD_CT_FOUR_TWO, f);
          // Here b may be 14, so two pairs beside a four may include both cards of value 14. A
          // four with just one pair is never added, because a and b always differ.
          Add({{f, 4}, {a, 2}, {b, 2}}, LORD_CT_FOUR_TWO, f);
        }
      }
    }
  }

  TypeKey Judge(const Counts& counts) const {
    auto it = m_plays.find(counts);
    return it == m_plays.end() ? TypeKey(LORD_CT_INVALID, 0) : it->second;
  }
  bool conflict = false;

 private:
  // The first entry for a multiset stays. A later one with another type or key raises conflict,
  // since the answer would then depend on the order of insertion.
  void Add(std::initializer_list<std::pair<int, int>> parts, int type, int key) {
    Counts counts{};
    for (auto& part : parts) counts[part.first] += part.second;
    auto inserted = m_plays.emplace(counts, TypeKey(type, key));
    if (!inserted.second && inserted.first->second != TypeKey(type, key)) conflict = true;
  }
  // The key is the highest value: top 7, len 5, width 1 sets one card each of 3 to 7 and is stored
  // with key 7.
  void Run(int top, int len, int width, int type) {
    Counts counts{};
    for (int v = top - len + 1; v <= top; ++v) counts[v] = width;
    m_plays.emplace(counts, TypeKey(type, top));
  }
  std::map<Counts, TypeKey> m_plays;
};

// Chooses 0 to 4 cards of each value in turn (at most 2 of value 14) while left counts down the
// cards still allowed. Past value 14 the counts are one finished multiset, which is turned into
// cards and judged by both sides.
void Enumerate(int value, int left, Counts& counts, const PlayOracle& oracle, size_t& checked) {
  if (value > 14) {
    std::vector<uint8_t> cards;
    for (int v = 1; v <= 14; ++v) {
      // The value goes in the high four bits and a running copy number in the low ones, so the
      // third card of value 5 is 0x52.
      for (int i = 0; i < counts[v]; ++i) cards.push_back(static_cast<uint8_t>(v << 4 | i));
    }
    if (cards.empty()) return;
    uint8_t key = 0;
    const int type = CTipHelp::GetCardType(cards, key);
    const TypeKey expected = oracle.Judge(counts);
    ++checked;
    // The key is compared only when a type was recognised, as an unrecognised hand has no
    // meaningful key.
    if (type != expected.first || (type != 0 && key != expected.second)) {
      ADD_FAILURE() << "multiset of " << cards.size() << " cards: got type " << type << " key " << int(key)
                    << ", oracle " << expected.first << " key " << expected.second;
    }
    return;
  }
  const int cap = value == 14 ? 2 : 4;
  for (int n = 0; n <= cap && n <= left; ++n) {
    counts[value] = static_cast<uint8_t>(n);
    Enumerate(value + 1, left - n, counts, oracle, checked);
  }
  counts[value] = 0;
}

TEST(LordCardTypeOracle, EveryValueMultisetUpToEightCards) {
  const PlayOracle oracle;
  ASSERT_FALSE(oracle.conflict);
  Counts counts{};
  size_t checked = 0;
  Enumerate(1, 8, counts, oracle, checked);
  // The lower bound keeps the test from passing on an enumeration that ended early and compared
  // almost nothing.
  EXPECT_GT(checked, 100000u);
}

}  // namespace
