/*
 * Classifies a set of cards as a play with a strength key, compares it with the last recorded play
 * and collects the hints that beat it. GetCardType is the common ground: SetPushCard records with
 * it and CheckWithCard judges with it, so types and keys stay comparable. Singles and aces also
 * depend on the static m_chuCards, which must be set before plays are classified. CalcTip fills
 * the hint list from strongest to weakest and reverses it at the end.
 */
#include "TsdcTipHelp.h"

#include <algorithm>

#include "ClimbCard.h"

namespace TSDC {

namespace {

const uint8_t kChuKey = 14;  // a single 储 outranks the "2"
const uint8_t kTwo = 13;
const uint8_t kThree = 1;
const uint8_t kAce = 12;

// Drops the suit and keeps the group order, since the kit's pickers take only value and count.
std::vector<CardKit::ValueGroup> ValueCounts(const std::vector<CardDef>& groups) {
  std::vector<CardKit::ValueGroup> counts;
  for (const CardDef& group : groups) {
    counts.push_back(CardKit::ValueGroup{group.value, group.count});
  }
  return counts;
}

// Runs of one width: consecutive from the highest down, or, with the "2" on top,
// the "2" standing below the "3": 2-3-4..., which must end at the "3" and hold no ace.
TSDC_CARD_TYPE Run(size_t n, const std::vector<CardDef>& groups, uint8_t& key) {
  // Expects the groups highest value first. The key is written only on success, so a refused run
  // leaves the caller's key as it was.
  const size_t g = groups.size();
  if (g < 3 || n % g != 0) {
    return TSDC_CT_INVALID;
  }
  // Every group must have this width: 3-3-4-4-5-5 gives 6 / 3 = 2, while 3-3-4-5-5-5 also divides
  // evenly but fails on the counts.
  const size_t m = n / g;
  for (const CardDef& group : groups) {
    if (group.count != m || group.value > kTwo) {
      return TSDC_CT_INVALID;
    }
  }
  size_t first = 0;  // the group the consecutive values count down from
  if (groups[0].value == kTwo) {
    if (groups[g - 1].value != kThree) {
      return TSDC_CT_INVALID;
    }
    // Without this test all thirteen values from "2" down to "3" would pass as one run, because
    // the ace continues downwards to the "3" without a gap.
    for (const CardDef& group : groups) {
      if (group.value == kAce) {
        return TSDC_CT_INVALID;
      }
    }
    first = 1;
  }
  // For 2-3-4 the groups are 13, 2, 1 and first is 1: 2 + 0 and 1 + 1 both equal 2. The key is
  // then 2, so 3-4-5 with key 3 beats it.
  for (size_t i = first; i < g; ++i) {
    if (groups[i].value + (i - first) != groups[first].value) {
      return TSDC_CT_INVALID;
    }
  }
  // Width three or more stays invalid even when the values are consecutive.
  TSDC_CARD_TYPE type = TSDC_CT_INVALID;
  if (m == 1) {
    type = TSDC_CT_STRAIGHT;
  } else if (m == 2) {
    type = TSDC_CT_DOUBLE_STRAIGHT;
  }
  if (type != TSDC_CT_INVALID) {
    // The highest card that is not a "2", whatever order the cards came in.
    key = groups[first].value;
  }
  return type;
}

}  // namespace

CTipHelp::Cards CTipHelp::m_chuCards;

std::string CardImageName(uint8_t card) { return PokerCardImageName(card, "game/tsdc/background.png"); }

// Compares the whole byte, suit included, so an ace of another suit is an ordinary ace. With an
// empty list no card is a 储.
bool CTipHelp::IsChuCard(uint8_t card) {
  return std::find(m_chuCards.begin(), m_chuCards.end(), card) != m_chuCards.end();
}

// Appends without clearing, so the caller passes an empty vector; leftover groups would spoil the
// group count that GetCardType relies on.
void CTipHelp::GetCardStruct(const Cards& cards, std::vector<CardDef>& groups) {
  for (const CardKit::ValueGroup& group : CardKit::GroupByValue(cards)) {
    const auto first = std::find_if(cards.begin(), cards.end(),
                                    [&](uint8_t card) { return LordCardValue(card) == group.value; });
    groups.push_back(CardDef{group.value, LordCardSuit(*first), group.count});
  }
}

TSDC_CARD_TYPE CTipHelp::GetCardType(const Cards& cards, uint8_t& key) {
  key = 0;
  const size_t n = cards.size();
  if (n == 0 || !std::all_of(cards.begin(), cards.end(), IsValidLordCard)) {
    return TSDC_CT_INVALID;
  }
  if (n == 1) {
    key = IsChuCard(cards[0]) ? kChuKey : LordCardValue(cards[0]);
    return TSDC_CT_SINGLE;
  }
  std::vector<CardDef> groups;
  GetCardStruct(cards, groups);
  if (groups.size() == 1) {
    TSDC_CARD_TYPE type = TSDC_CT_INVALID;
    if (n == 2) {
      // The bytes must differ: the same 储 given twice counts as a plain pair. One 储 with another
      // ace is a plain pair too, with key 12.
      const bool bothChu = IsChuCard(cards[0]) && IsChuCard(cards[1]) && cards[0] != cards[1];
      type = bothChu ? TSDC_CT_DOUBLE_CHU : TSDC_CT_PAIR;
    } else if (n == 3) {
      type = TSDC_CT_THREE;
    } else if (n == 4) {
      type = TSDC_CT_FOUR;
    }
    if (type != TSDC_CT_INVALID) {
      key = groups[0].value;
    }
    return type;
  }
  if (n < 3) {
    return TSDC_CT_INVALID;
  }
  return Run(n, groups, key);
}

TSDC_CARD_TYPE CTipHelp::SetPushCard(const Cards& cards) {
  return RecordPush(cards, &CTipHelp::GetCardType, m_lastType);
}

// Within one type the length must match, so a straight of six never beats one of five. Across
// types only a three, a four or a "双储" can win, in that rising order. A second "双储" fails because
// its key is equal, not higher.
bool CTipHelp::CheckWithCard(const Cards& cards) const {
  uint8_t key = 0;
  const TSDC_CARD_TYPE type = GetCardType(cards, key);
  if (type == TSDC_CT_INVALID) {
    return false;
  }
  if (type == m_lastType) {
    return cards.size() == m_pushCards.size() && key > m_lastKey;
  }
  switch (type) {
    case TSDC_CT_DOUBLE_CHU:
      return true;
    case TSDC_CT_FOUR:
      return m_lastType != TSDC_CT_DOUBLE_CHU;
    case TSDC_CT_THREE:
      return m_lastType != TSDC_CT_FOUR && m_lastType != TSDC_CT_DOUBLE_CHU;
    default:
      return false;
  }
}

void CTipHelp::CalcTip(const Cards& hand) {
  StartTips(hand);
  if (m_lastType == TSDC_CT_DOUBLE_CHU) {
    return;
  }
  // Added first, the "双储" ends up last after the reversal, so the player is offered the cheaper
  // plays before it.
  TipRocket();
  if (m_lastType != TSDC_CT_FOUR) {
    TipAllBoom();
  }
  // TipAllThree ignores the last key, so it must not run against a three; there TipThree takes its
  // place.
  if (m_lastType != TSDC_CT_THREE && m_lastType != TSDC_CT_FOUR) {
    TipAllThree();
  }
  switch (m_lastType) {
    case TSDC_CT_SINGLE:
      TipSingle();
      break;
    case TSDC_CT_PAIR:
      TipPair();
      break;
    case TSDC_CT_THREE:
      TipThree();
      break;
    case TSDC_CT_STRAIGHT:
      TipOneLine();
      break;
    case TSDC_CT_DOUBLE_STRAIGHT:
      TipDoubleLine();
      break;
    case TSDC_CT_FOUR:
      TipBomb();
      break;
    default:
      break;
  }
  ReverseTipCard();
}

bool CTipHelp::HoldsDoubleChu() const {
  uint8_t key = 0;
  // The type test rejects a list with equal bytes or different values before the hand is searched.
  if (m_chuCards.size() != 2 || GetCardType(m_chuCards, key) != TSDC_CT_DOUBLE_CHU) {
    return false;
  }
  return HandHolds(m_chuCards[0]) && HandHolds(m_chuCards[1]);
}

// Matches exact bytes, unlike a search by value, and appends fewer than n cards when the hand
// holds fewer.
void CTipHelp::GetCardsByCards(uint8_t card, size_t n, Cards& out) const {
  for (auto it = m_handCards.begin(); it != m_handCards.end() && n > 0; ++it) {
    if (*it == card) {
      out.push_back(*it);
      --n;
    }
  }
}

void CTipHelp::TipSingle() {
  // Key 14 is the highest a single can have, so no single beats it.
  if (m_lastKey == kChuKey) {
    return;
  }
  std::vector<Cards> found;
  Cards offered;
  // The 储 cards are collected apart from the search by value: against a "2" (key 13) an ace counts
  // as 12 and would be missed, though as a 储 it has key 14. The offered list keeps a repeated byte
  // from giving two hints.
  for (auto it = m_handCards.rbegin(); it != m_handCards.rend(); ++it) {
    if (IsChuCard(*it) && std::find(offered.begin(), offered.end(), *it) == offered.end()) {
      offered.push_back(*it);
      found.emplace_back();
      GetCardsByCards(*it, 1, found.back());
    }
  }
  CardKit::OfKindCandidates(m_handCards, CardKit::GroupByValue(m_handCards), 1, m_lastKey, 0, found);
  AppendStrongestFirst(found);
}

void CTipHelp::TipPair() { AddOfKind(2, 0); }

void CTipHelp::TipAllThree() {
  const std::vector<CardKit::ValueGroup> groups = CardKit::GroupByValue(m_handCards);
  for (const CardKit::ValueGroup& group : groups) {  // highest first: the list is reversed later
    // A four also yields a three here, made of three of its cards.
    if (group.count >= 3 && group.count <= 4) {
      m_tipCards.emplace_back();
      GetCardsByValue(group.value, 3, m_tipCards.back());
    }
  }
}

void CTipHelp::TipRocket() {
  if (HoldsDoubleChu()) {
    m_tipCards.push_back(m_chuCards);
  }
}

bool CTipHelp::GetSmallOne(size_t n, const std::vector<CardDef>& groups, Cards& out) {
  return CardKit::PickSmallOnes(n, ValueCounts(groups), out);
}

bool CTipHelp::GetSmallPair(size_t n, const std::vector<CardDef>& groups, Cards& out) {
  return CardKit::PickSmallPairs(n, ValueCounts(groups), out, false);
}

}  // namespace TSDC
