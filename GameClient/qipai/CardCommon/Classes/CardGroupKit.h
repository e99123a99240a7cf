// Grouping and hint building shared by the climbing games of the Dou Di Zhu family
// (Dou Di Zhu and the Tangshan game), over the family's card byte (ClimbCard.h).
//
// A hand is a list of card bytes in display order; its groups are one record per
// distinct value, highest value first. Hint candidates are card lists taken from
// the hand in hand order, so that selecting a hint selects exactly those cards.
// Every builder here writes its candidates weakest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace CardKit {

// One group of equal values: the value and how many cards of it. Dou Di Zhu names
// this record CardDef; the Tangshan game's CardDef also carries a suit.
struct ValueGroup {
  uint8_t value;
  uint8_t count;
};

typedef std::vector<uint8_t> Cards;
typedef std::vector<Cards> CardsList;

// One group per distinct value (high nibble), highest value first.
std::vector<ValueGroup> GroupByValue(const Cards& cards);

// Appends the first n cards of the hand, in hand order, whose value is `value`.
void TakeByValue(const Cards& hand, uint8_t value, size_t n, Cards& out);

// The groups without the listed values.
std::vector<ValueGroup> WithoutValues(const std::vector<ValueGroup>& groups, const Cards& values);

// `take` cards of every group above `above` holding at least `take` cards: the groups
// of exactly `take` cards by ascending value, then those of take + 1, ..., up to 4.
// skipValue (0 for none) is never offered.
void OfKindCandidates(const Cards& hand, const std::vector<ValueGroup>& groups, size_t take, int above,
                      uint8_t skipValue, CardsList& out);

// Runs of `length` consecutive values among the groups with at least `width` cards,
// a value above lastKey - length + 1 (so that the run's top beats lastKey) and at
// most the ace: one run per starting group, lowest top first; each run lists its
// values ascending.
CardsList FindRuns(const std::vector<ValueGroup>& groups, size_t width, size_t length, int lastKey);

// Every run of FindRuns as a candidate of `width` cards per value.
void RunCandidates(const Cards& hand, const std::vector<ValueGroup>& groups, size_t width, size_t length,
                   int lastKey, CardsList& out);

// Wing pickers. PickSmallOnes: n distinct values, each the lowest left among the
// groups of one card, then of two, three, four; fails with fewer than n groups.
// PickSmallPairs: the same over the groups of two, three, four; fails with fewer than
// n groups or fewer than n groups of two or more. The jokers' group (value 14) is a
// pair only where the caller's play allows it (four with two pairs).
bool PickSmallOnes(size_t n, const std::vector<ValueGroup>& groups, Cards& out);
bool PickSmallPairs(size_t n, const std::vector<ValueGroup>& groups, Cards& out, bool jokersMayPair);

// What the rule objects of both games share: the hand, the last play and its key,
// the hint list and its cycle position, and the builders that work alike in both.
// Builders append strongest first; a game's CalcTip reverses the list once at the end.
class TipHelpBase {
 public:
  // The next hint, cycling; false when there is none (the seat then passes).
  bool Tip(Cards& out);
  void GetCardsByValue(uint8_t value, size_t n, Cards& out) const;
  // True when exactly two cards of the hand have the jokers' value (14).
  bool IsHaveRocket() const;
  void ReverseTipCard();
  const CardsList& GetTipCards() const { return m_tipCards; }
  uint8_t GetLastKey() const { return m_lastKey; }

  // Candidate builders both games offer alike: threes, fours, runs of singles and of
  // pairs above the last play, and every four of the hand.
  void TipThree();
  void TipBomb();
  void TipOneLine();
  void TipDoubleLine();
  void TipAllBoom();

 protected:
  // Records the last play with the type and key the game's typeOf gives it.
  template <typename Type>
  Type RecordPush(const Cards& cards, Type (*typeOf)(const Cards&, uint8_t&), Type& lastType) {
    uint8_t key = 0;
    lastType = typeOf(cards, key);
    m_pushCards = cards;
    m_lastKey = key;
    return lastType;
  }
  void StartTips(const Cards& hand);
  bool HandHolds(uint8_t card) const;
  void AppendStrongestFirst(CardsList& weakestFirst);
  // `take` cards of every group above the last key (see OfKindCandidates).
  void AddOfKind(size_t take, uint8_t skipValue);
  // Runs of `length` values of `width` cards each above the last key.
  void AddRuns(size_t width, size_t length);
  // Every four of the hand, lowest first.
  void AddAllFours();

  Cards m_handCards;
  Cards m_pushCards;
  uint8_t m_lastKey = 0;
  CardsList m_tipCards;
  size_t m_tipIndex = 0;
};

}  // namespace CardKit
