// Card lists written as ranks for readable test tables: "3 3 4 T J Q K A 2 w W"
// (T = 10, w = small joker, W = big joker). Repeated ranks take suits 0, 1, 2, 3 in
// order; a rank may carry an explicit suit digit ("A2" is the ace of suit 2).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cardtext {

inline uint8_t RankValue(char rank) {
  const std::string order = "3456789TJQKA2";
  const size_t at = order.find(rank);
  return at == std::string::npos ? 0 : static_cast<uint8_t>(at + 1);
}

inline std::vector<uint8_t> Parse(const std::string& text) {
  std::vector<uint8_t> cards;
  std::map<char, int> nextSuit;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "w") {
      cards.push_back(0xE0);
    } else if (word == "W") {
      cards.push_back(0xE1);
    } else {
      const int suit = word.size() > 1 ? word[1] - '0' : nextSuit[word[0]]++;
      cards.push_back(static_cast<uint8_t>(RankValue(word[0]) << 4 | suit));
    }
  }
  return cards;
}

inline std::string Ranks(const std::vector<uint8_t>& cards) {
  const std::string order = "3456789TJQKA2";
  std::string text;
  for (uint8_t card : cards) {
    if (!text.empty()) {
      text += ' ';
    }
    const int value = card >> 4;
    if (card == 0xE0) {
      text += 'w';
    } else if (card == 0xE1) {
      text += 'W';
    } else if (value >= 1 && value <= 13) {
      text += order[value - 1];
    } else {
      text += '?';
    }
  }
  return text;
}

// Every hint of a rule object, as ranks.
template <class TipHelp>
std::vector<std::string> AllTips(const TipHelp& help) {
  std::vector<std::string> tips;
  for (const std::vector<uint8_t>& tip : help.GetTipCards()) {
    tips.push_back(Ranks(tip));
  }
  return tips;
}

// The tables both climbing games' rules are pinned with, run on a rule object
// (TipHelp) each: the type and key GetCardType finds, whether a selection beats
// the last play, and every hint CalcTip offers for a hand against it.
template <class Type>
struct TypeCase {
  const char* cards;
  Type type;
  int key;
};

struct BeatCase {
  const char* last;
  const char* selection;
  bool beats;
};

struct HintCase {
  const char* last;
  const char* hand;
  std::vector<std::string> tips;
};

template <class TipHelp, class Type, size_t N>
void ExpectTypes(const TypeCase<Type> (&cases)[N]) {
  for (const TypeCase<Type>& c : cases) {
    uint8_t key = 99;
    EXPECT_EQ(TipHelp::GetCardType(Parse(c.cards), key), c.type) << c.cards;
    EXPECT_EQ(key, c.key) << c.cards;
  }
}

template <class TipHelp, size_t N>
void ExpectBeats(const BeatCase (&cases)[N]) {
  for (const BeatCase& c : cases) {
    TipHelp help;
    help.SetPushCard(Parse(c.last));
    EXPECT_EQ(help.CheckWithCard(Parse(c.selection)), c.beats) << c.last << " / " << c.selection;
  }
}

template <class TipHelp, size_t N>
void ExpectHints(const HintCase (&cases)[N]) {
  for (const HintCase& c : cases) {
    TipHelp help;
    help.SetPushCard(Parse(c.last));
    help.CalcTip(Parse(c.hand));
    EXPECT_EQ(AllTips(help), c.tips) << c.last << " / " << c.hand;
  }
}

}  // namespace cardtext
