/*
 * Finds card combinations in a hand and offers them as tips. A card's value is its high four bits;
 * GroupByValue counts the values in descending order, and the search functions walk those groups
 * backwards to get ascending values. TipHelpBase turns the results into candidate plays, stores
 * them strongest first and hands them out in rotation through Tip. StartTips must come before the
 * Tip... builders, which read the stored hand and append to the list.
 */
#include "CardGroupKit.h"

#include <algorithm>

namespace CardKit {

namespace {
const uint8_t kJokerValue = 14;
// Highest value a run may contain; FindRuns drops anything above it.
const uint8_t kAceValue = 12;

bool Contains(const Cards& values, uint8_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Lowest values first among the groups of count `from` upwards to 4, n at most.
bool PickByCount(size_t n, const std::vector<ValueGroup>& groups, size_t from, bool takeJokers, Cards& out) {
  // Collected apart from out, so a failed pick leaves the caller's cards untouched.
  Cards picks;
  // Smaller groups go first, so larger sets are broken only when needed. With 9 once, 5 twice and
  // 3 once, n = 3 and from = 1, the picks are 3, 9, 5.
  for (size_t count = from; count <= 4 && picks.size() < n; ++count) {
    for (auto it = groups.rbegin(); it != groups.rend() && picks.size() < n; ++it) {
      if (it->count == count && (takeJokers || it->value != kJokerValue)) {
        picks.push_back(it->value);
      }
    }
  }
  if (picks.size() < n) {
    return false;
  }
  out.insert(out.end(), picks.begin(), picks.end());
  return true;
}
}  // namespace

// Cards 0x31, 0x32 and 0x50 give {5, 1}, {3, 2}. The descending order is a contract: callers
// iterate in reverse to get the lowest value first.
std::vector<ValueGroup> GroupByValue(const Cards& cards) {
  size_t counts[16] = {};
  for (uint8_t card : cards) {
    ++counts[card >> 4];
  }
  std::vector<ValueGroup> groups;
  // The index is signed because the loop ends by going below 0, which an unsigned type would never
  // do.
  for (int value = 15; value >= 0; --value) {
    if (counts[value] != 0) {
      // A hand never holds more than a few cards of a value; saturate hostile input.
      const size_t count = std::min<size_t>(counts[value], 255);
      groups.push_back(ValueGroup{static_cast<uint8_t>(value), static_cast<uint8_t>(count)});
    }
  }
  return groups;
}

// Appends up to n cards of the value in hand order. If the hand has fewer, it adds what there is
// without reporting it, so callers check the counts beforehand.
void TakeByValue(const Cards& hand, uint8_t value, size_t n, Cards& out) {
  for (auto it = hand.begin(); it != hand.end() && n > 0; ++it) {
    if ((*it >> 4) == value) {
      out.push_back(*it);
      --n;
    }
  }
}

std::vector<ValueGroup> WithoutValues(const std::vector<ValueGroup>& groups, const Cards& values) {
  std::vector<ValueGroup> rest;
  for (const ValueGroup& group : groups) {
    if (!Contains(values, group.value)) {
      rest.push_back(group);
    }
  }
  return rest;
}

// Collects sets of `take` cards whose value is strictly greater than `above`; skipValue 0 skips
// nothing. Exact groups come before larger ones that would have to be split: for take 2 and above
// 5, with 9 twice, 7 three times and 4 twice, the result is 9 9, then 7 7.
void OfKindCandidates(const Cards& hand, const std::vector<ValueGroup>& groups, size_t take, int above,
                      uint8_t skipValue, CardsList& out) {
  for (size_t count = take; count <= 4; ++count) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      if (it->count != count || it->value <= above || (skipValue != 0 && it->value == skipValue)) {
        continue;
      }
      Cards candidate;
      TakeByValue(hand, it->value, take, candidate);
      out.push_back(candidate);
    }
  }
}

// Returns every run of `length` consecutive values held at least `width` times that beats a run
// ending at lastKey. For lastKey 7 and length 5, low is 3, so runs start at 4 or higher and the
// first possible one is 4 to 8.
CardsList FindRuns(const std::vector<ValueGroup>& groups, size_t width, size_t length, int lastKey) {
  CardsList runs;
  // Without this, length 0 would produce an empty run for each start position.
  if (length == 0) {
    return runs;
  }
  // Computed signed, since low may be negative: lastKey 0 with length 5 gives -4, which admits
  // every value up to the ace.
  const int low = lastKey - static_cast<int>(length) + 1;
  Cards kept;  // ascending values
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (it->count >= width && it->value > low && it->value <= kAceValue) {
      kept.push_back(it->value);
    }
  }
  // Written as a sum, because kept.size() - length would wrap around when too few values are kept.
  for (size_t start = 0; start + length <= kept.size(); ++start) {
    bool consecutive = true;
    for (size_t i = 1; i < length && consecutive; ++i) {
      consecutive = kept[start + i] == kept[start] + i;
    }
    if (consecutive) {
      runs.emplace_back(kept.begin() + start, kept.begin() + start + length);
    }
  }
  return runs;
}

void RunCandidates(const Cards& hand, const std::vector<ValueGroup>& groups, size_t width, size_t length,
                   int lastKey, CardsList& out) {
  for (const Cards& run : FindRuns(groups, width, length, lastKey)) {
    Cards candidate;
    for (uint8_t value : run) {
      TakeByValue(hand, value, width, candidate);
    }
    out.push_back(candidate);
  }
}

bool PickSmallOnes(size_t n, const std::vector<ValueGroup>& groups, Cards& out) {
  if (groups.size() < n) {
    return false;
  }
  return PickByCount(n, groups, 1, true, out);
}

// Counts the usable pairs first, then picks values, not cards. The joker rule must be the same in
// both steps, or the count could promise a pair that the pick refuses.
bool PickSmallPairs(size_t n, const std::vector<ValueGroup>& groups, Cards& out, bool jokersMayPair) {
  size_t pairable = 0;
  for (const ValueGroup& group : groups) {
    if (group.count >= 2 && (jokersMayPair || group.value != kJokerValue)) {
      ++pairable;
    }
  }
  if (groups.size() < n || pairable < n) {
    return false;
  }
  return PickByCount(n, groups, 2, jokersMayPair, out);
}

// Returns the current tip and moves on, wrapping at the end: three tips come out as 0, 1, 2, 0.
// With no tips, out stays unchanged.
bool TipHelpBase::Tip(Cards& out) {
  if (m_tipCards.empty()) {
    return false;
  }
  if (m_tipIndex >= m_tipCards.size()) {
    m_tipIndex = 0;
  }
  out = m_tipCards[m_tipIndex];
  m_tipIndex = (m_tipIndex + 1) % m_tipCards.size();
  return true;
}

void TipHelpBase::GetCardsByValue(uint8_t value, size_t n, Cards& out) const {
  TakeByValue(m_handCards, value, n, out);
}

// True for exactly two joker-value cards; one alone is not enough.
bool TipHelpBase::IsHaveRocket() const {
  return std::count_if(m_handCards.begin(), m_handCards.end(),
                       [](uint8_t card) { return (card >> 4) == kJokerValue; }) == 2;
}

// Flips the entire list, whichever builders filled it, but leaves m_tipIndex where it is.
void TipHelpBase::ReverseTipCard() { std::reverse(m_tipCards.begin(), m_tipCards.end()); }

void TipHelpBase::TipThree() { AddOfKind(3, 0); }

void TipHelpBase::TipBomb() { AddOfKind(4, 0); }

void TipHelpBase::TipOneLine() { AddRuns(1, m_pushCards.size()); }

// Each step of a double line takes two cards, so eight pushed cards ask for runs of length 4.
void TipHelpBase::TipDoubleLine() { AddRuns(2, m_pushCards.size() / 2); }

void TipHelpBase::TipAllBoom() { AddAllFours(); }

// Clears the tips of the previous hand but not m_lastKey or m_pushCards, which the builders also
// read.
void TipHelpBase::StartTips(const Cards& hand) {
  m_handCards = hand;
  m_tipCards.clear();
  m_tipIndex = 0;
}

bool TipHelpBase::HandHolds(uint8_t card) const {
  return std::find(m_handCards.begin(), m_handCards.end(), card) != m_handCards.end();
}

// Reverses only the new batch: a, b, c is added as c, b, a behind the earlier tips, so the order
// in which builders are called decides which kind of play is offered first.
void TipHelpBase::AppendStrongestFirst(CardsList& weakestFirst) {
  m_tipCards.insert(m_tipCards.end(), weakestFirst.rbegin(), weakestFirst.rend());
}

void TipHelpBase::AddOfKind(size_t take, uint8_t skipValue) {
  CardsList found;
  OfKindCandidates(m_handCards, GroupByValue(m_handCards), take, m_lastKey, skipValue, found);
  AppendStrongestFirst(found);
}

void TipHelpBase::AddRuns(size_t width, size_t length) {
  CardsList found;
  RunCandidates(m_handCards, GroupByValue(m_handCards), width, length, m_lastKey, found);
  AppendStrongestFirst(found);
}

// Passes 0 instead of m_lastKey, so fours are offered whatever was played before.
void TipHelpBase::AddAllFours() {
  CardsList found;
  OfKindCandidates(m_handCards, GroupByValue(m_handCards), 4, 0, 0, found);
  AppendStrongestFirst(found);
}

}  // namespace CardKit
