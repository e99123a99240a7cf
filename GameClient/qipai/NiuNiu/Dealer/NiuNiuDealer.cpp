/*
 * Plays one hand at a time as a stage machine over five chairs, with per-chair arrays holding what
 * has happened so far. Deal resets them and opens bidding; after that OnRequest alone moves the
 * hand on, through NameBanker, Finish and EndHand. Each step stores its result and appends the
 * encoded message to one output list, so the order of calls is the order in which the client gets
 * the messages. When the local player becomes banker the betting choice drops out and a single bid
 * request leads straight to showing.
 */
#include "NiuNiuDealer.h"

#include <algorithm>
#include <cstdio>

#include "NiuNiu/niuniu_messages.h"
#include "NiuNiuHand.h"

namespace {

typedef NiuNiuDealer::Cards Cards;
typedef NiuNiuDealer::Payload Payload;

using BankerDealerKit::Bytes;
using BankerDealerKit::Decode;
using BankerDealerKit::Encode;
using BankerDealerKit::OpcodeOf;
using BankerDealerKit::Value;

int Mark(uint8_t card) { return niuniu::GetCardMark(card); }

// The top card of a hand: value first, then suit.
uint8_t Top(const Cards& cards) { return cards.empty() ? 0 : *std::max_element(cards.begin(), cards.end()); }

// Takes the winner's type. Types below 7 pay single, no niu included, so a hand won on its top
// card alone still moves the plain bet.
int Multiple(int type) {
  if (type >= 11) return 5;
  if (type == 10) return 3;
  if (type >= 7) return 2;
  return 1;
}

}  // namespace

// The generator is seeded here and not again by Deal, so later hands depend on what was drawn
// before. A drawn tie for banker takes a number too.
NiuNiuDealer::NiuNiuDealer(const Options& options) : m_options(options), m_random(options.seed) {}

bool NiuNiuDealer::Seated(int chair) const { return BankerDealerKit::Seated(chair, m_options); }

// The special hands are tested from the highest type down and the first match wins: four kings and
// a queen are five faces, not a bomb.
int NiuNiuDealer::BestType(const Cards& cards) {
  // An empty hand gives 0 here, which lets Reconnect run before the first deal.
  if (cards.size() != 5) return 0;
  int sum = 0, faces = 0;
  bool small = true;
  int counts[14] = {0};
  for (uint8_t card : cards) {
    sum += Mark(card);
    faces += Value(card) > 10;
    small = small && Value(card) < 5;
    // The array ends at index 13; a larger value would write past it.
    if (Value(card) <= 13) ++counts[Value(card)];
  }
  // Both conditions are needed: 5 A A A A contains a five, so it fails here and counts as a bomb
  // instead.
  if (small && sum < 10) return NN_CARD_TYPE_WUXIAO;
  if (faces == 5) return NN_CARD_TYPE_WUHUA;
  if (std::count_if(std::begin(counts), std::end(counts), [](int c) { return c >= 4; }))
    return NN_CARD_TYPE_ZHADAN;
  std::vector<int> marks;
  for (uint8_t card : cards) marks.push_back(Mark(card));
  size_t triple[3];
  if (!niuniu::FirstNiuTriple(marks, triple)) return NN_CARD_TYPE_NONIU;
  // The niu's three add to a multiple of ten, so the last digit of the other two is the type.
  // Marks 10 10 10 8 9 leave 17, type 7; marks 10 10 10 4 6 leave 10, whose digit 0 means niuniu.
  const int rest = (sum - marks[triple[0]] - marks[triple[1]] - marks[triple[2]]) % 10;
  return rest == 0 ? NN_CARD_TYPE_NIUNIU : rest;
}

// A niu is judged by position and not searched for: marks 10 3 7 4 5 give 20 and then 9, type 9,
// while the same cards as 10 3 4 7 5 start with 17 and count as 0.
int NiuNiuDealer::DeclaredType(int declared, const Cards& cards) {
  if (cards.size() != 5) return 0;
  if (declared == 1) {
    if ((Mark(cards[0]) + Mark(cards[1]) + Mark(cards[2])) % 10 != 0) return 0;
    const int rest = (Mark(cards[3]) + Mark(cards[4])) % 10;
    return rest == 0 ? NN_CARD_TYPE_NIUNIU : rest;
  }
  // The claim must equal the best type exactly; a lower special type that the cards also satisfy
  // is turned into 0.
  if (declared >= 11 && declared <= 13) return BestType(cards) == declared ? declared : 0;
  return 0;
}

Cards NiuNiuDealer::ShowingOrder(const Cards& cards) {
  std::vector<int> marks;
  for (uint8_t card : cards) marks.push_back(Mark(card));
  size_t triple[3];
  // The indices in triple are used only after a successful search. Without a niu the hand keeps
  // its dealt order.
  if (cards.size() != 5 || !niuniu::FirstNiuTriple(marks, triple)) return cards;
  Cards out;
  for (size_t i : triple) out.push_back(cards[i]);
  for (size_t i = 0; i < 5; ++i) {
    if (i != triple[0] && i != triple[1] && i != triple[2]) out.push_back(cards[i]);
  }
  return out;
}

// Can be called at any stage: whatever hand was under way is dropped, while the log keeps growing
// across hands.
std::vector<Payload> NiuNiuDealer::Deal() {
  m_stage = kBidding;
  m_banker = -1;
  for (int c = 0; c < 5; ++c) {
    // -1 marks a bid or a type as still missing, because 0 is a real value for both. A bet can use
    // 0 for that, since the lowest accepted bet is 5.
    m_bids[c] = -1;
    m_bets[c] = 0;
    m_types[c] = -1;
    m_scores[c] = 0;
    m_hands[c].clear();
    m_shown[c].clear();
  }
  BankerDealerKit::DealHands(m_random, BankerDealerKit::SeatedChairs(m_options), m_options.hands, 5, m_hands);
  const Cards& mine = m_hands[m_options.localChair];
  trelon::MSG_NN_SENDCARD deal;
  // The fifth card is already in m_hands but is held back until Finish. The local hand must have
  // at least four cards for this range.
  deal.cards = Bytes(Cards(mine.begin(), mine.begin() + 4));
  m_log.push_back("deal: " + CardsText(Cards(mine.begin(), mine.begin() + 4)) + " ?");
  return {Encode(deal)};
}

namespace {

// A bid or a bet: the chair and its amount.
template <class Message>
Payload ChairAmount(int chair, tproto::VariantIntT<int> Message::*amount, int value) {
  Message m;
  m.chair = chair;
  m.*amount = value;
  return Encode(m);
}

std::string Line(const char* verb, int chair, int value) {
  return "chair " + std::to_string(chair) + " " + verb + " " + std::to_string(value);
}

}  // namespace

void NiuNiuDealer::Bid(int chair, int bid, std::vector<Payload>& out) {
  m_bids[chair] = bid;
  out.push_back(ChairAmount(chair, &trelon::MSG_NN_QIANG::bid, bid));
  m_log.push_back(Line("bids", chair, bid));
}

// Needs the bids of the seated chairs to be stored already; empty chairs count as -1. At least one
// chair must be seated, or the list of tied chairs would be empty.
void NiuNiuDealer::NameBanker(std::vector<Payload>& out) {
  int best = -1;
  for (int c = 0; c < 5; ++c) best = std::max(best, Seated(c) ? m_bids[c] : -1);
  std::vector<int> tied;
  for (int c = 0; c < 5; ++c) {
    if (Seated(c) && m_bids[c] == best) tied.push_back(c);
  }
  // The generator is touched only for a real tie. With chairs 1 and 2 tied, a draw of 5 gives 5 %
  // 2 = 1 and picks chair 2.
  m_banker = tied[tied.size() > 1 ? m_random.Next() % tied.size() : 0];
  trelon::MSG_NN_BANKER m;
  m.banker = m_banker;
  m.betLimit = 25;
  m.random = tied.size() > 1;
  if (tied.size() > 1) {
    // One byte a chair: a tie of chairs 1 and 3 is sent as 0 1 0 1 0.
    std::string marks(5, '\0');
    for (int c : tied) marks[static_cast<size_t>(c)] = 1;
    m.tiedByChair = marks;
  }
  out.push_back(Encode(m));
  char line[80];
  std::snprintf(line, sizeof line, "banker: chair %d%s", m_banker,
                tied.size() > 1 ? " (drawn among the tied)" : "");
  m_log.push_back(line);
  // Must come before the Finish call below, which sets the showing stage; set afterwards, it would
  // pull the hand back to betting.
  m_stage = kBetting;
  for (int c : m_options.opponentChairs) {
    if (c != m_banker) Bet(c, m_options.opponentBets[c], out);
  }
  // The banker places no bet and the opponents' bets are in, so there is nothing to wait for.
  if (m_banker == m_options.localChair) Finish(out);
}

// The stored amount doubles as the sign that the chair has bet, which OnRequest and Reconnect both
// test.
void NiuNiuDealer::Bet(int chair, int bet, std::vector<Payload>& out) {
  m_bets[chair] = bet;
  out.push_back(ChairAmount(chair, &trelon::MSG_NN_DOWNCHIP::bet, bet));
  m_log.push_back(Line("bets", chair, bet));
}

void NiuNiuDealer::Finish(std::vector<Payload>& out) {
  m_stage = kShowing;
  const Cards& mine = m_hands[m_options.localChair];
  trelon::MSG_NN_DOWNCHIP_FINISHED m;
  m.cardType = BestType(mine);
  m.cards = Bytes(mine);
  out.push_back(Encode(m));
  m_log.push_back("fifth card: " + CardsText(Cards(mine.begin() + 4, mine.end())));
}

// The type stored here is the one EndHand compares, so a hand declared too low also scores too
// low. The cards are kept in their shown order for Reconnect.
void NiuNiuDealer::Show(int chair, int type, const Cards& cards, std::vector<Payload>& out) {
  m_types[chair] = type;
  m_shown[chair] = cards;
  trelon::MSG_NN_SHOWCARD m;
  m.cardType = type;
  m.chair = chair;
  m.cards = Bytes(cards);
  out.push_back(Encode(m));
  char line[48];
  std::snprintf(line, sizeof line, "chair %d shows type %d: ", chair, type);
  m_log.push_back(line + CardsText(cards));
}

// Needs a type from Show for each seated chair, and banker scores that start at 0 as Deal leaves
// them.
void NiuNiuDealer::EndHand(std::vector<Payload>& out) {
  const int b = m_banker;
  for (int c = 0; c < 5; ++c) {
    if (!Seated(c) || c == b) continue;
    // The comparison is strict, so a full tie would go to the banker.
    const bool wins = m_types[c] != m_types[b] ? m_types[c] > m_types[b] : Top(m_hands[c]) > Top(m_hands[b]);
    // With bet 10 and base score 1, a player's type 8 against the banker's 3 wins 10 x 2 = 20; a
    // banker's niuniu takes 10 x 3 = 30 from that player.
    const int amount = m_bets[c] * Multiple(wins ? m_types[c] : m_types[b]) * m_options.baseScore;
    m_scores[c] = wins ? amount : -amount;
    // Taking each player's result off the banker keeps the table's sum at zero.
    m_scores[b] -= m_scores[c];
  }
  trelon::MSG_NN_GAMEEND m;
  m.banker = b;
  for (int c = 0; c < 5; ++c) m.scoresByChair.Get().emplace_back(m_scores[c]);
  out.push_back(Encode(m));
  std::string line = "scores:";
  for (int c = 0; c < 5; ++c) {
    if (Seated(c)) line += " chair " + std::to_string(c) + " " + std::to_string(m_scores[c]);
  }
  m_log.push_back(line);
  m_stage = kOver;
}

std::vector<Payload> NiuNiuDealer::OnRequest(const Payload& payload) {
  std::vector<Payload> out;
  const int local = m_options.localChair;
  switch (OpcodeOf(payload)) {
    case trelon::MSG_NN_QIANG_REQUEST::kOpcode: {
      trelon::MSG_NN_QIANG_REQUEST request;
      // Decode comes first so that the fields are read only from a decoded request. A stored bid
      // of 0 or more means the player has already bid.
      if (!Decode(payload, &request) || m_stage != kBidding || m_bids[local] >= 0 || request.bid.Get() < 0 ||
          request.bid.Get() > 4) {
        m_log.push_back("refused a bid");
        break;
      }
      Bid(local, request.bid.Get(), out);
      for (int c : m_options.opponentChairs) Bid(c, m_options.opponentBids[c], out);
      NameBanker(out);
      break;
    }
    case trelon::MSG_NN_DOWNCHIP_REQUEST::kOpcode: {
      trelon::MSG_NN_DOWNCHIP_REQUEST request;
      // A payload that fails to decode becomes bet 0, which the range check below refuses.
      const int bet = Decode(payload, &request) ? request.bet.Get() : 0;
      if (m_stage != kBetting || local == m_banker || m_bets[local] || bet % 5 || bet < 5 || bet > 25) {
        m_log.push_back("refused a bet");
        break;
      }
      Bet(local, bet, out);
      Finish(out);
      break;
    }
    case trelon::MSG_NN_SHOWCARD_REQUEST::kOpcode: {
      trelon::MSG_NN_SHOWCARD_REQUEST request;
      if (!Decode(payload, &request) || m_stage != kShowing) {
        m_log.push_back("refused a declaration");
        break;
      }
      Cards declared(request.cards.Get().begin(), request.cards.Get().end());
      // Sorted copies compare the cards regardless of order; the declared order itself must
      // survive, because DeclaredType reads the niu from it.
      Cards sortedDeclared = declared, sortedHand = m_hands[local];
      std::sort(sortedDeclared.begin(), sortedDeclared.end());
      std::sort(sortedHand.begin(), sortedHand.end());
      // Five zero bytes declare no niu over the dealt hand; anything else must be it.
      const bool noNiu = declared == Cards(5, 0);
      if (!noNiu && sortedDeclared != sortedHand) {
        m_log.push_back("refused a declaration of cards not dealt");
        break;
      }
      const Cards shown = noNiu ? m_hands[local] : declared;
      Show(local, DeclaredType(request.cardType.Get(), shown), shown, out);
      // The opponents must show before EndHand, which reads their types.
      for (int c : m_options.opponentChairs) Show(c, BestType(m_hands[c]), ShowingOrder(m_hands[c]), out);
      EndHand(out);
      break;
    }
    default:
      break;
  }
  return out;
}

NiuNiuDealer::Payload NiuNiuDealer::Reconnect() const {
  trelon::MSG_NN_RECONNECT m;
  // A finished hand is reported as phase 0, the same as a table where nothing was dealt.
  m.phase = m_stage == kOver ? 0 : m_stage;
  m.banker = m_banker;
  const Cards& mine = m_hands[m_options.localChair];
  m.cardType = BestType(mine);
  // Until the showing stage the fifth card stays hidden. The minimum covers an empty hand before
  // the first deal.
  m.cards = m_stage >= kShowing ? Bytes(mine)
                                : Bytes(Cards(mine.begin(), mine.begin() + std::min<size_t>(4, mine.size())));
  std::string bids(5, '\0'), bets(5, '\0');
  for (int c = 0; c < 5; ++c) {
    m.playingByChair.Get().emplace_back(Seated(c));
    m.hasBidByChair.Get().emplace_back(m_bids[c] >= 0);
    m.hasBetByChair.Get().emplace_back(m_bets[c] > 0);
    m.hasShownByChair.Get().emplace_back(m_types[c] >= 0);
    // A missing type is sent as 0; hasShownByChair tells it from a shown hand without niu.
    m.shownTypeByChair.Get().emplace_back(std::max(m_types[c], 0));
    bids[static_cast<size_t>(c)] = static_cast<char>(std::max(m_bids[c], 0));
    bets[static_cast<size_t>(c)] = static_cast<char>(m_bets[c]);
    if (m_types[c] >= 0) m.shownCardsByChair[c] = Bytes(m_shown[c]);
  }
  m.bidByChair = bids;
  m.betByChair = bets;
  Payload out = Encode(m);
  return out;
}
