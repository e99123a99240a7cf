/*
 * Keeps one player's six cards moving between a hand row and six slots, and picks or classifies
 * the groups they form. StartMakeNiu opens the board; moves and the hint then change m_handRow and
 * m_slots, and Finish or the time-out copies the slots out through Submit and closes the board.
 * The hint tries the group 3 finders from strongest to weakest, then takes the best ten-and-a-half
 * pair of what is left. The finders count on descending byte order, so callers sort first. Reset
 * belongs between two hands, as StartMakeNiu does not clear m_submitted.
 */
#include "TieRenArrange.h"

#include <algorithm>
#include <functional>

#include "util/MyLog.h"

namespace TRSX {

namespace {

const uint8_t kAce = 1;

typedef std::function<bool(const Cards&)> TripleFilter;

Cards Values(const Cards& cards) {
  Cards values;
  for (uint8_t card : cards) values.push_back(CardValue(card));
  return values;
}

bool SameSuit(const Cards& t) { return CardSuit(t[0]) == CardSuit(t[1]) && CardSuit(t[1]) == CardSuit(t[2]); }

bool HasPair(const Cards& t) {
  const Cards v = Values(t);
  return v[0] == v[1] || v[1] == v[2] || v[0] == v[2];
}

// Compares in the order given, so the triple must already be descending: 13, 12, 1 matches, but 1,
// 13, 12 does not.
bool IsKQA(const Cards& t) { return Values(t) == Cards{13, 12, kAce}; }
bool IsA23(const Cards& t) { return Values(t) == Cards{3, 2, kAce}; }

// Every triple i < j < k in the order of the cards, kept when the filter agrees.
std::vector<Cards> Triples(const Cards& cards, const TripleFilter& keep) {
  std::vector<Cards> found;
  const size_t n = cards.size();
  // The bound is written as i + 2 < n because n - 2 would wrap around for fewer than two cards.
  for (size_t i = 0; i + 2 < n; ++i) {
    for (size_t j = i + 1; j + 1 < n; ++j) {
      for (size_t k = j + 1; k < n; ++k) {
        Cards t{cards[i], cards[j], cards[k]};
        if (keep(t)) found.push_back(t);
      }
    }
  }
  return found;
}

// K-Q-A first (and final), then A-2-3, then the highest top card; of equal tops the
// first met, of several A-2-3 the last.
Cards BestStraight(const std::vector<Cards>& candidates) {
  Cards choice;
  int key = 0;
  for (const Cards& t : candidates) {
    if (!IsStraight(t)) continue;
    if (IsKQA(t)) return t;
    if (IsA23(t)) {
      // key is left alone here: after 5-4-3 has set it to 5, a 3-2-A still replaces the choice,
      // and no later top of 5 or less takes it back.
      choice = t;
    } else if (CardValue(t[0]) > key) {
      choice = t;
      key = CardValue(t[0]);
    }
  }
  return choice;
}

// A triple holding an ace beats every triple without; then the other values, highest
// first (an ace among them counts 1).
Cards HighCardOrder(const Cards& t) {
  Cards v = Values(t);
  const auto ace = std::find(v.begin(), v.end(), kAce);
  Cards order;
  // K, 9, A gives 1, 13, 9 and K, Q, J gives 0, 13, 12, 11, so the leading flag decides before any
  // value is compared.
  if (ace != v.end()) {
    v.erase(ace);
    order.push_back(1);
  } else {
    order.push_back(0);
  }
  std::sort(v.rbegin(), v.rend());
  order.insert(order.end(), v.begin(), v.end());
  return order;
}

// The pair's value with the ace highest, then the third card's value with the ace 1.
Cards PairOrder(const Cards& t) {
  const Cards v = Values(t);
  // Descending cards put equal values side by side, so a pair then includes the middle card; the
  // branch below covers a split pair in unsorted input. 9, A, A gives 14, 9.
  uint8_t pair = v[1];
  uint8_t third = v[0] == v[1] ? v[2] : v[0];
  if (v[0] == v[2] && v[0] != v[1]) {
    pair = v[0];
    third = v[1];
  }
  return Cards{static_cast<uint8_t>(pair == kAce ? 14 : pair), third};
}

// The first candidate, replaced by a later one only when strictly better.
Cards BestBy(const std::vector<Cards>& candidates, const std::function<Cards(const Cards&)>& order) {
  if (candidates.empty()) return Cards();
  Cards choice = candidates[0];
  for (size_t i = 1; i < candidates.size(); ++i) {
    if (order(candidates[i]) > order(choice)) choice = candidates[i];
  }
  return choice;
}

bool SixDistinctCards(const Cards& cards) {
  if (cards.size() != CTieRenArrange::kSlotCount) return false;
  Cards sorted = cards;
  std::sort(sorted.begin(), sorted.end());
  return std::all_of(cards.begin(), cards.end(), IsValidCard) &&
         std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

}  // namespace

bool IsStraight(const Cards& three) {
  if (three.size() != 3) return false;
  Cards v = Values(three);
  std::sort(v.rbegin(), v.rend());
  return (v[0] == v[1] + 1 && v[1] == v[2] + 1) || v == Cards{13, 12, kAce};
}

// Each start card gathers the cards of its value from there on, so four of a kind yields two
// trios. Aces have value 1 and sort last: K, K, K, A, A, A lists the kings first, and only the
// check on the second trio lets the aces win.
Cards CTieRenArrange::GetThreeCard(const Cards& cards) {
  std::vector<Cards> trios;
  for (size_t i = 0; i + 2 < cards.size() && i <= 3; ++i) {
    Cards run{cards[i]};
    for (size_t j = i + 1; j < cards.size(); ++j) {
      if (CardValue(cards[j]) == CardValue(cards[i])) run.push_back(cards[j]);
    }
    if (run.size() >= 3) trios.push_back(Cards(run.begin(), run.begin() + 3));
  }
  if (trios.empty()) return Cards();
  if (trios.size() >= 2 && CardValue(trios[1][0]) == kAce) return trios[1];
  return trios[0];
}

Cards CTieRenArrange::GetSameColorLine(const Cards& cards) { return BestStraight(Triples(cards, SameSuit)); }

// A straight of one suit passes this filter too; GetMaxJH avoids that case by asking
// GetSameColorLine first.
Cards CTieRenArrange::GetSameColor(const Cards& cards) {
  return BestBy(Triples(cards, SameSuit), HighCardOrder);
}

Cards CTieRenArrange::GetLine(const Cards& cards) {
  return BestStraight(Triples(cards, [](const Cards& t) { return IsStraight(t); }));
}

Cards CTieRenArrange::GetPair(const Cards& cards) { return BestBy(Triples(cards, HasPair), PairOrder); }

Cards CTieRenArrange::GetNoSame(const Cards& cards) {
  return BestBy(Triples(cards, [](const Cards&) { return true; }), HighCardOrder);
}

// The finder at index rank stands for the enum value rank + 1, so the array order and TRSX_JH_TYPE
// must change together. With fewer than three cards nothing is found and type keeps the caller's
// value.
Cards CTieRenArrange::GetMaxJH(const Cards& cards, TRSX_JH_TYPE& type) {
  typedef Cards (*Finder)(const Cards&);
  const Finder finders[] = {GetThreeCard, GetSameColorLine, GetSameColor, GetLine, GetPair, GetNoSame};
  for (int rank = 0; rank < 6; ++rank) {
    Cards found = finders[rank](cards);
    if (!found.empty()) {
      type = static_cast<TRSX_JH_TYPE>(rank + 1);
      return found;
    }
  }
  return Cards();
}

// K, 9 and 4 give pair totals of 9.5, 4.5 and 13, so K and 9 are chosen. Totals are multiples of
// 0.5, which float holds exactly, so the comparison with 10.5 needs no tolerance.
Cards CTieRenArrange::GetTenHalf(const Cards& cards) {
  if (cards.size() < 2) return cards;
  Cards choice{cards[0], cards[1]};
  float best = -1.0f;
  for (size_t i = 0; i + 1 < cards.size(); ++i) {
    for (size_t j = i + 1; j < cards.size(); ++j) {
      const float total = TenHalfPoints(cards[i]) + TenHalfPoints(cards[j]);
      if (total <= 10.5f && total > best) {
        best = total;
        choice = Cards{cards[i], cards[j]};
      }
    }
  }
  return choice;
}

// Straights are sorted here, but the other cases count on descending input. K, 7, A becomes A, K,
// 7; a pair moves ahead of its odd card, as K, 5, 5 becomes 5, 5, K; and the straight K, Q, A is
// shown as A, K, Q.
Cards CTieRenArrange::SortThree(const Cards& three, TRSX_JH_TYPE type) {
  Cards shown = three;
  if (shown.size() != 3) return shown;
  switch (type) {
    case TRSX_JH_TONGHUASHUN:
    case TRSX_JH_SHUNZI:
      std::sort(shown.begin(), shown.end());
      if (Values(shown) == Cards{kAce, 12, 13}) std::swap(shown[1], shown[2]);  // A, K, Q
      break;
    case TRSX_JH_JINHUA:
    case TRSX_JH_DANZHANG:
      if (CardValue(shown[2]) == kAce) std::rotate(shown.begin(), shown.begin() + 2, shown.end());
      break;
    case TRSX_JH_DUIZI:
      if (CardValue(shown[1]) == CardValue(shown[2])) {
        std::rotate(shown.begin(), shown.begin() + 1, shown.end());
      }
      break;
    default:
      break;
  }
  return shown;
}

Cards CTieRenArrange::GetRemainingCards(const Cards& chosen, const Cards& all) {
  Cards rest;
  for (uint8_t card : all) {
    if (std::find(chosen.begin(), chosen.end(), card) == chosen.end()) rest.push_back(card);
  }
  return rest;
}

TRSX_JH_TYPE CTieRenArrange::ClassifyThree(const Cards& three) {
  if (three.size() != 3) return TRSX_JH_NONE;
  // Allocation-free: the table classifies every drop, the benchmarks every subset.
  uint8_t v[3] = {CardValue(three[0]), CardValue(three[1]), CardValue(three[2])};
  // Three compare-and-swap steps sort descending: 2, 5, 3 becomes 5, 2, 3 and then 5, 3, 2.
  if (v[0] < v[1]) std::swap(v[0], v[1]);
  if (v[1] < v[2]) std::swap(v[1], v[2]);
  if (v[0] < v[1]) std::swap(v[0], v[1]);
  const bool straight = (v[0] == v[1] + 1 && v[1] == v[2] + 1) || (v[0] == 13 && v[1] == 12 && v[2] == kAce);
  if (v[0] == v[2]) return TRSX_JH_BAOZI;
  if (SameSuit(three)) return straight ? TRSX_JH_TONGHUASHUN : TRSX_JH_JINHUA;
  if (straight) return TRSX_JH_SHUNZI;
  if (v[0] == v[1] || v[1] == v[2]) return TRSX_JH_DUIZI;
  // Tested after the suit check, so 5, 3, 2 of one suit counts as TRSX_JH_JINHUA.
  if (v[0] == 5 && v[1] == 3 && v[2] == 2) return TRSX_JH_FIVE_THREE_TWO;
  return TRSX_JH_DANZHANG;
}

bool CTieRenArrange::StartMakeNiu(const Cards& handRow) {
  if (!SixDistinctCards(handRow)) {
    Kestov::MyLogError("TRSX", "refused arrangement: the hand row holds %zu cards, not six distinct",
                       handRow.size());
    return false;
  }
  m_handRow = handRow;
  m_slots.fill(0);
  m_cards = handRow;
  m_boardOpen = true;
  m_arranging = true;
  return true;
}

// Works from m_cards, which holds all six cards whatever lies in the slots, so the hint can be
// used again after manual moves.
bool CTieRenArrange::OnTipNiuClick() {
  if (!m_arranging) return false;
  Cards sorted = m_cards;
  std::sort(sorted.rbegin(), sorted.rend());
  TRSX_JH_TYPE type = m_jhType;
  const Cards three = GetMaxJH(sorted, type);
  m_jhType = type;
  const Cards ordered = SortThree(three, m_jhType);
  const Cards rest = GetRemainingCards(ordered, sorted);
  Cards two = GetTenHalf(rest);
  std::sort(two.begin(), two.end());
  if (CardValue(two[1]) == 10) std::swap(two[0], two[1]);
  const Cards one = GetRemainingCards(two, rest);
  m_slots = {one[0], two[0], two[1], ordered[0], ordered[1], ordered[2]};
  m_cards.assign(m_slots.begin(), m_slots.end());
  m_handRow.clear();
  return true;
}

bool CTieRenArrange::PutHandCard(size_t handIndex, size_t slot) {
  if (!m_arranging || handIndex >= m_handRow.size() || slot >= m_slots.size()) return false;
  const uint8_t card = m_handRow[handIndex];
  m_handRow.erase(m_handRow.begin() + handIndex);
  if (m_slots[slot] != 0) {
    // The search runs before the new card is written, so the target slot is still occupied and the
    // displaced card lands in a different one.
    const auto empty = std::find(m_slots.begin(), m_slots.end(), 0);
    if (empty != m_slots.end()) {
      *empty = m_slots[slot];
    } else {
      m_handRow.push_back(m_slots[slot]);  // never lose a card, even on a full board
    }
  }
  m_slots[slot] = card;
  SortHandRow();
  SortPutCard();
  return true;
}

bool CTieRenArrange::MoveSlotCard(size_t from, size_t to) {
  if (!m_arranging || from >= m_slots.size() || to >= m_slots.size() || from == to || m_slots[from] == 0) {
    return false;
  }
  std::swap(m_slots[from], m_slots[to]);
  SortPutCard();
  return true;
}

bool CTieRenArrange::ReturnSlotCard(size_t slot) {
  if (!m_arranging || slot >= m_slots.size() || m_slots[slot] == 0) return false;
  m_handRow.push_back(m_slots[slot]);
  m_slots[slot] = 0;
  SortHandRow();
  return true;
}

void CTieRenArrange::SortPutCard() {
  if (m_slots[1] != 0 && m_slots[2] != 0) {
    const uint8_t a = CardValue(m_slots[1]);
    const uint8_t b = CardValue(m_slots[2]);
    // K, 10 becomes 10, K and 9, 4 becomes 4, 9, while a leading 10 stays put and equal values are
    // not swapped.
    if (a != b && a != 10 && (b == 10 || a > b)) std::swap(m_slots[1], m_slots[2]);
  }
  if (m_slots[3] != 0 && m_slots[4] != 0 && m_slots[5] != 0) {
    Cards sorted(m_slots.begin() + 3, m_slots.end());
    // SortThree needs the descending order; ClassifyThree would take any. While group 3 is
    // incomplete, m_jhType keeps its last value.
    std::sort(sorted.rbegin(), sorted.rend());
    m_jhType = ClassifyThree(sorted);
    const Cards shown = SortThree(sorted, m_jhType);
    std::copy(shown.begin(), shown.end(), m_slots.begin() + 3);
  }
}

bool CTieRenArrange::Finish(Arrangement& out) {
  if (!m_arranging || std::find(m_slots.begin(), m_slots.end(), 0) != m_slots.end()) return false;
  Submit(out);
  return true;
}

bool CTieRenArrange::OnTimeOverSendFinish(Arrangement& out) {
  if (!m_boardOpen || m_submitted) return false;
  for (uint8_t& slot : m_slots) {
    if (slot == 0 && !m_handRow.empty()) {
      slot = m_handRow.front();
      m_handRow.erase(m_handRow.begin());
    }
  }
  if (std::find(m_slots.begin(), m_slots.end(), 0) != m_slots.end()) {
    Kestov::MyLogError("TRSX", "refused time-out finish: the hand does not fill the six slots");
    return false;
  }
  // The slots just filled are not in display order and group 3 may not have been classified yet,
  // so this must precede Submit, which reports m_jhType as it stands.
  SortPutCard();
  Submit(out);
  return true;
}

// The slots keep their cards until EndArranging, Reset or a new StartMakeNiu clears them.
void CTieRenArrange::Submit(Arrangement& out) {
  m_cards.assign(m_slots.begin(), m_slots.end());
  out.cards = m_cards;
  out.type = m_jhType;
  m_arranging = false;
  m_submitted = true;
  m_boardOpen = false;
}

// m_submitted, m_cards and m_jhType survive, so the submitted arrangement can still be read until
// Reset.
void CTieRenArrange::EndArranging() {
  m_arranging = false;
  m_boardOpen = false;
  m_slots.fill(0);
}

void CTieRenArrange::Reset() {
  EndArranging();
  m_handRow.clear();
  m_cards.clear();
  m_jhType = TRSX_JH_NONE;
  m_submitted = false;
}

void CTieRenArrange::SortHandRow() { std::sort(m_handRow.rbegin(), m_handRow.rend()); }

}  // namespace TRSX
