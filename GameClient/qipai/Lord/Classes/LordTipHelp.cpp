/*
 * Classifies a set of cards, compares it with the last play and lists the plays that beat it.
 * GetCardType groups the cards by value and tests the shapes; SetPushCard records the last play
 * through it, and CheckWithCard and CalcTip then work against that record. The Tip builders group
 * the hand, look for a main part above m_lastKey, and add wings from the values left over. Call
 * SetPushCard before CheckWithCard or CalcTip, because both read m_lastType and the key and cards
 * recorded with it.
 */
#include "LordTipHelp.h"

#include <algorithm>

namespace {

// Values start at 1 for a three, so 12 is the ace and 13 the two; the two and the jokers therefore
// never join a run.
const size_t kMaxRunValue = 12;  // no sequence runs above the ace

struct GroupsByCount {
  std::vector<CardDef> ones, twos, threes, fours;
};

// Keeps the incoming order inside each list, so with groups sorted highest first, threes[0] is the
// top of a plane and can serve as its key. A group of more than four is dropped; only repeated
// bytes can produce one.
GroupsByCount SortByCount(const std::vector<CardDef>& groups) {
  GroupsByCount sorted;
  for (const CardDef& group : groups) {
    switch (group.count) {
      case 1:
        sorted.ones.push_back(group);
        break;
      case 2:
        sorted.twos.push_back(group);
        break;
      case 3:
        sorted.threes.push_back(group);
        break;
      case 4:
        sorted.fours.push_back(group);
        break;
      default:
        break;
    }
  }
  return sorted;
}

// Consecutive from the first down, none above the ace.
bool IsDescendingRun(const std::vector<CardDef>& groups) {
  for (size_t i = 0; i < groups.size(); ++i) {
    // Adding the index back must give the first value each time: 9, 8, 7 becomes 9+0, 8+1, 7+2. A
    // gap such as 9, 7 gives 9 and 8 and fails.
    if (groups[i].value > kMaxRunValue || groups[i].value + i != groups[0].value) {
      return false;
    }
  }
  return true;
}

LORD_CARD_TYPE PlaneWithWings(size_t n, const GroupsByCount& sorted, uint8_t& key) {
  // Single wings: a quarter of the cards are triples and as many cards are wings. Wings may share
  // a value, hence the test on pairs: 8 cards may be two triples and one pair (8/8 = 1), and 12
  // cards three triples, one pair and one single (12/8 = 1).
  bool holds = n % 4 == 0 && n / 4 >= 2 && sorted.threes.size() == n / 4 &&
               (sorted.ones.size() == n / 4 || sorted.twos.size() == n / 8);
  if (!holds) {
    // Pair wings: each triple brings five cards, so 10 cards must be exactly two triples and two
    // pairs.
    holds = n % 5 == 0 && n / 5 >= 2 && sorted.threes.size() == n / 5 && sorted.twos.size() == n / 5;
  }
  if (!holds || !IsDescendingRun(sorted.threes)) {
    return LORD_CT_INVALID;
  }
  // Two jokers are grouped as a pair here, but a plane may not carry the rocket as wings.
  for (const CardDef& pair : sorted.twos) {
    if (pair.value == LORD_VALUE_JOKER) {
      return LORD_CT_INVALID;
    }
  }
  key = sorted.threes[0].value;
  return LORD_CT_PLANE_WING;
}

LORD_CARD_TYPE Sequence(size_t n, const std::vector<CardDef>& groups, uint8_t& key) {
  const size_t g = groups.size();
  if (g < 2 || n % g != 0) {
    return LORD_CT_INVALID;
  }
  // The quotient is only the average group size, so each group is checked against it: counts 3, 2,
  // 1 also average 2 but are no double straight.
  const size_t m = n / g;
  for (const CardDef& group : groups) {
    if (group.count != m) {
      return LORD_CT_INVALID;
    }
  }
  if (!IsDescendingRun(groups)) {
    return LORD_CT_INVALID;
  }
  LORD_CARD_TYPE type = LORD_CT_INVALID;
  // Minimum lengths are five singles, three pairs or two triples. Groups of four match no branch,
  // so two neighbouring bombs stay invalid.
  if (m == 1 && g >= 5) {
    type = LORD_CT_STRAIGHT;
  } else if (m == 2 && g >= 3) {
    type = LORD_CT_DOUBLE_STRAIGHT;
  } else if (m == 3) {
    type = LORD_CT_PLANE;
  }
  if (type != LORD_CT_INVALID) {
    key = groups[0].value;
  }
  return type;
}

}  // namespace

// Appends without clearing, so pass an empty list; older groups would stay in front and break the
// highest-first order that the run tests and keys rely on.
void CTipHelp::GetCardStruct(const Cards& cards, std::vector<CardDef>& groups) {
  const std::vector<CardDef> mine = CardKit::GroupByValue(cards);
  groups.insert(groups.end(), mine.begin(), mine.end());
}

LORD_CARD_TYPE CTipHelp::GetCardType(const Cards& cards, uint8_t& key) {
  key = 0;
  const size_t n = cards.size();
  // Rejects the whole set if one byte is not a card, so the grouping below sees only real values.
  if (n == 0 || !std::all_of(cards.begin(), cards.end(), IsValidLordCard)) {
    return LORD_CT_INVALID;
  }
  if (n == 1) {
    key = LordCardValue(cards[0]);
    return LORD_CT_SINGLE;
  }
  std::vector<CardDef> groups;
  GetCardStruct(cards, groups);
  // One single value: two jokers make the rocket, not a pair. Returning here also means that the
  // code below deals only with sets of mixed values.
  if (groups.size() == 1) {
    const uint8_t value = groups[0].value;
    LORD_CARD_TYPE type = LORD_CT_INVALID;
    if (n == 2) {
      type = value == LORD_VALUE_JOKER ? LORD_CT_ROCKET : LORD_CT_PAIR;
    } else if (n == 3) {
      type = LORD_CT_THREE;
    } else if (n == 4) {
      type = LORD_CT_BOMB;
    }
    if (type != LORD_CT_INVALID) {
      key = value;
    }
    return type;
  }
  const GroupsByCount sorted = SortByCount(groups);
  if (n < 4) {
    return LORD_CT_INVALID;
  }
  if (n == 4) {
    if (sorted.threes.size() == 1 && sorted.ones.size() == 1) {
      key = sorted.threes[0].value;
      return LORD_CT_THREE_ONE;
    }
    return LORD_CT_INVALID;
  }
  if (n == 5 && sorted.threes.size() == 1 && sorted.twos.size() == 1 &&
      sorted.twos[0].value != LORD_VALUE_JOKER) {
    key = sorted.threes[0].value;
    return LORD_CT_THREE_PAIR;
  }
  // The wings must be two singles with six cards or two pairs with eight, so a four with just one
  // pair is not accepted. The jokers may be one of the two pairs, unlike in the plane and the
  // three with pair.
  if (((n == 6 && sorted.ones.size() == 2) || (n == 8 && sorted.twos.size() == 2)) &&
      sorted.fours.size() == 1) {
    key = sorted.fours[0].value;
    return LORD_CT_FOUR_TWO;
  }
  const LORD_CARD_TYPE wings = PlaneWithWings(n, sorted, key);
  if (wings != LORD_CT_INVALID) {
    return wings;
  }
  return Sequence(n, groups, key);
}

LORD_CARD_TYPE CTipHelp::SetPushCard(const Cards& cards) {
  return RecordPush(cards, &CTipHelp::GetCardType, m_lastType);
}

bool CTipHelp::CheckWithCard(const Cards& cards) const {
  uint8_t key = 0;
  const LORD_CARD_TYPE type = GetCardType(cards, key);
  if (type == LORD_CT_INVALID) {
    return false;
  }
  // Across types only strength of kind counts: the rocket beats everything and a bomb everything
  // but the rocket. While no valid play is recorded, only those two pass, so this is no test for a
  // lead.
  if (type != m_lastType) {
    return type == LORD_CT_ROCKET || (type == LORD_CT_BOMB && m_lastType != LORD_CT_ROCKET);
  }
  // Both jokers carry key 14: the big one beats the small one (and nothing beats
  // itself).
  if (type == LORD_CT_SINGLE && cards[0] == LORD_BIG_JOKER && m_pushCards[0] != LORD_BIG_JOKER) {
    return true;
  }
  // The size must match as well as the type: a straight of six does not beat one of five, however
  // high it is.
  return cards.size() == m_pushCards.size() && key > m_lastKey;
}

void CTipHelp::CalcTip(const Cards& hand) {
  StartTips(hand);
  if (m_lastType == LORD_CT_ROCKET) {
    return;
  }
  // The list is reversed at the end, so what is added first is offered last: plays of the same
  // type come first, then bombs, then the rocket. After a bomb, TipBomb takes the place of
  // TipAllBoom, since only higher bombs will do.
  TipRocket();
  if (m_lastType != LORD_CT_BOMB) {
    TipAllBoom();
  }
  switch (m_lastType) {
    case LORD_CT_SINGLE:
      TipSingle();
      break;
    case LORD_CT_PAIR:
      TipPair();
      break;
    case LORD_CT_THREE:
      TipThree();
      break;
    case LORD_CT_THREE_ONE:
      TipThreeOne();
      break;
    case LORD_CT_THREE_PAIR:
      TipThreePair();
      break;
    case LORD_CT_STRAIGHT:
      TipOneLine();
      break;
    case LORD_CT_DOUBLE_STRAIGHT:
      TipDoubleLine();
      break;
    case LORD_CT_PLANE:
      TipPlane();
      break;
    case LORD_CT_PLANE_WING:
      TipPlanWing();
      break;
    case LORD_CT_FOUR_TWO:
      TipFourTwo();
      break;
    case LORD_CT_BOMB:
      TipBomb();
      break;
    default:
      break;
  }
  ReverseTipCard();
}

void CTipHelp::TipSingle() {
  std::vector<Cards> found;
  // Both jokers share one key, so a search for values above m_lastKey cannot find the big joker as
  // an answer to the small one; it is added by hand.
  if (m_lastKey == LORD_VALUE_JOKER && HandHolds(LORD_BIG_JOKER)) {
    found.push_back(Cards{LORD_BIG_JOKER});
  }
  // With the rocket in hand the jokers are kept for it.
  const uint8_t skip = IsHaveRocket() ? LORD_VALUE_JOKER : 0;
  CardKit::OfKindCandidates(m_handCards, CardKit::GroupByValue(m_handCards), 1, m_lastKey, skip, found);
  AppendStrongestFirst(found);
}

// The joker value is left out because two jokers are the rocket, which TipRocket has already
// added.
void CTipHelp::TipPair() { AddOfKind(2, LORD_VALUE_JOKER); }

void CTipHelp::TipThreeOne() {
  const std::vector<CardDef> groups = CardKit::GroupByValue(m_handCards);
  std::vector<Cards> found;
  // Real triples come before triples split from a four, and each pass walks the groups from the
  // lowest value up. The candidates thus run from weakest to strongest, and breaking a bomb is
  // suggested after all real triples.
  for (size_t count = 3; count <= 4; ++count) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      if (it->count != count || it->value <= m_lastKey) {
        continue;
      }
      Cards wing;
      // The triple's own value is removed first; otherwise the fourth card of a split four could
      // be picked as the wing, which would make a bomb.
      if (!GetSmallOne(1, CardKit::WithoutValues(groups, Cards{it->value}), wing)) {
        continue;
      }
      Cards candidate;
      GetCardsByValue(it->value, 3, candidate);
      GetCardsByValue(wing[0], 1, candidate);
      found.push_back(candidate);
    }
  }
  AppendStrongestFirst(found);
}

void CTipHelp::TipThreePair() {
  const std::vector<CardDef> groups = CardKit::GroupByValue(m_handCards);
  std::vector<Cards> found;
  for (size_t count = 3; count <= 4; ++count) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      if (it->count != count || it->value <= m_lastKey) {
        continue;
      }
      const std::vector<CardDef> others = CardKit::WithoutValues(groups, Cards{it->value});
      // Asking the picker for exactly as many pairs as exist yields all of them, and each becomes
      // its own candidate. Against 4 4 4 6 6, a hand with 5 5 5 7 7 9 9 offers 5 5 5 with the
      // sevens and again with the nines.
      const size_t pairs = std::count_if(others.begin(), others.end(), [](const CardDef& g) {
        return g.count >= 2 && g.value != LORD_VALUE_JOKER;
      });
      Cards wings;
      if (!GetSmallPair(pairs, others, wings)) {
        continue;
      }
      for (uint8_t wing : wings) {
        Cards candidate;
        GetCardsByValue(it->value, 3, candidate);
        GetCardsByValue(wing, 2, candidate);
        found.push_back(candidate);
      }
    }
  }
  AppendStrongestFirst(found);
}

void CTipHelp::TipPlane() { AddRuns(3, m_pushCards.size() / 3); }

void CTipHelp::TipPlanWing() {
  const size_t length = m_pushCards.size();
  // The size of the last play gives the shape: 8 cards mean 8/4 = 2 triples with single wings, 10
  // cards mean 10/5 = 2 triples with pairs.
  const bool singleWings = length % 4 == 0;
  const size_t threes = singleWings ? length / 4 : length / 5;
  const std::vector<CardDef> groups = CardKit::GroupByValue(m_handCards);
  std::vector<Cards> found;
  for (const Cards& run : CardKit::FindRuns(groups, 3, threes, m_lastKey)) {
    // Wings come only from values outside the run, so they cannot use up the cards of its triples.
    const std::vector<CardDef> rest = CardKit::WithoutValues(groups, run);
    Cards wings;
    const bool picked = singleWings ? GetSmallOne(threes, rest, wings) : GetSmallPair(threes, rest, wings);
    if (!picked) {
      continue;
    }
    Cards candidate;
    for (uint8_t value : run) {
      GetCardsByValue(value, 3, candidate);
    }
    for (uint8_t wing : wings) {
      GetCardsByValue(wing, singleWings ? 1 : 2, candidate);
    }
    found.push_back(candidate);
  }
  AppendStrongestFirst(found);
}

void CTipHelp::TipFourTwo() {
  const bool singleWings = m_pushCards.size() == 6;
  const std::vector<CardDef> groups = CardKit::GroupByValue(m_handCards);
  std::vector<Cards> found;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (it->count != 4 || it->value <= m_lastKey) {
      continue;
    }
    const std::vector<CardDef> others = CardKit::WithoutValues(groups, Cards{it->value});
    Cards wings;
    // Jokers may pair here because GetCardType accepts them beside a four; the other callers of
    // GetSmallPair leave the flag off.
    const bool picked =
        singleWings ? GetSmallOne(2, others, wings) : GetSmallPair(2, others, wings, /*jokersMayPair=*/true);
    if (!picked) {
      continue;
    }
    Cards candidate;
    GetCardsByValue(it->value, 4, candidate);
    for (uint8_t wing : wings) {
      GetCardsByValue(wing, singleWings ? 1 : 2, candidate);
    }
    found.push_back(candidate);
  }
  AppendStrongestFirst(found);
}

void CTipHelp::TipRocket() {
  if (HandHolds(LORD_SMALL_JOKER) && HandHolds(LORD_BIG_JOKER)) {
    m_tipCards.push_back(Cards{LORD_SMALL_JOKER, LORD_BIG_JOKER});
  }
}

bool CTipHelp::GetSmallOne(size_t n, const std::vector<CardDef>& groups, Cards& out) {
  return CardKit::PickSmallOnes(n, groups, out);
}

bool CTipHelp::GetSmallPair(size_t n, const std::vector<CardDef>& groups, Cards& out, bool jokersMayPair) {
  return CardKit::PickSmallPairs(n, groups, out, jokersMayPair);
}
