/*
 * Plays the server's side of a TRSX hand as a small state machine: Deal, then Matching, then
 * OnRequest, which on an accepted finish calls Show and ends the hand. m_stage enforces that
 * order, so a finish outside the matching phase is refused. Arrangements are six bytes in group
 * order (byte 0, bytes 1 and 2, bytes 3 to 5), and an empty m_arranged entry means the chair has
 * not finished. Messages are returned as encoded payloads while m_log collects a readable trace;
 * Reconnect only reads the state.
 */
#include "TieRenDealer.h"

#include <algorithm>
#include <cstdio>

#include "TRSX/trsx_messages.h"
#include "TieRenArrange.h"

namespace {

typedef TieRenDealer::Cards Cards;
typedef TieRenDealer::Payload Payload;

using BankerDealerKit::Bytes;
using BankerDealerKit::Decode;
using BankerDealerKit::Encode;
using BankerDealerKit::OpcodeOf;
using BankerDealerKit::Value;

// Ten-and-a-half points times two (whole numbers); a bust scores -1.
int TenHalf(uint8_t a, uint8_t b) {
  // Doubling keeps the half points whole: a value above 10 adds 1, any other twice itself. Values
  // 13 and 5 give 1 + 10 = 11; 13 and 10 give 21, the best possible; 10 and 9 give 38, a bust.
  const int doubled = (Value(a) > 10 ? 1 : 2 * Value(a)) + (Value(b) > 10 ? 1 : 2 * Value(b));
  return doubled > 21 ? -1 : doubled;
}

// Group 3 as a comparable key: the rank (豹子 best), then the values high to low.
int GroupThreeKey(const Cards& three, int type) {
  // Type 1 becomes rank 6 and type 6 rank 1. A type outside 1..6, such as the 0 of a failed hint,
  // shares the lowest rank.
  const int rank = type >= 1 && type <= 6 ? 7 - type : 1;
  Cards values;
  for (uint8_t card : three) values.push_back(static_cast<uint8_t>(Value(card)));
  std::sort(values.rbegin(), values.rend());
  int key = rank;
  // Each value takes one base-16 digit below the rank, so the rank decides first, then the highest
  // card. Type 1 with values 9, 5, 2 runs 6, 105, 1685, 26962.
  for (uint8_t v : values) key = key * 16 + v;
  return key;
}

// +1 when the player's group beats the banker's, -1 otherwise (a tie to the banker).
int Compare(const Cards& player, int playerType, const Cards& banker, int bankerType, int stage) {
  // Both hands must hold six bytes, as the groups are taken by fixed position. The strict
  // comparisons are what give the banker a tie, two busts included.
  switch (stage) {
    case 1:
      return Value(player[0]) > Value(banker[0]) ? 1 : -1;
    case 2:
      return TenHalf(player[1], player[2]) > TenHalf(banker[1], banker[2]) ? 1 : -1;
    default:
      return GroupThreeKey(Cards(player.begin() + 3, player.end()), playerType) >
                     GroupThreeKey(Cards(banker.begin() + 3, banker.end()), bankerType)
                 ? 1
                 : -1;
  }
}

}  // namespace

TieRenDealer::TieRenDealer(const Options& options) : m_options(options), m_random(options.seed) {}

bool TieRenDealer::Seated(int chair) const { return BankerDealerKit::Seated(chair, m_options); }

std::vector<int> TieRenDealer::SeatedChairs() const { return BankerDealerKit::SeatedChairs(m_options); }

Cards TieRenDealer::HintArrangement(const Cards& hand, int* jhType) {
  TRSX::CTieRenArrange arrange;
  TRSX::Arrangement done;
  // The three steps depend on each other: the board must take the hand before the hint can fill
  // it, and Finish reads what the hint placed. If one fails, the hand goes back in its dealt order
  // with type 0.
  if (!arrange.StartMakeNiu(hand) || !arrange.OnTipNiuClick() || !arrange.Finish(done)) {
    *jhType = 0;
    return hand;
  }
  *jhType = done.type;
  return done.cards;
}

std::vector<Payload> TieRenDealer::Deal() {
  m_stage = kDealt;
  // All five chairs are cleared, seated or not, because Reconnect reports on all five and Show
  // adds to the scores already there.
  for (int c = 0; c < 5; ++c) {
    m_hands[c].clear();
    m_arranged[c].clear();
    m_types[c] = 0;
    m_scores[c] = 0;
    for (int& s : m_stageScores[c]) s = 0;
  }
  const std::vector<int> chairs = SeatedChairs();
  BankerDealerKit::DealHands(m_random, chairs, m_options.hands, 6, m_hands);
  // A configured banker counts only if that chair is seated; otherwise the draw's remainder picks
  // an index into the seated chairs, of which there must be at least one.
  m_banker = Seated(m_options.banker) ? m_options.banker : chairs[m_random.Next() % chairs.size()];
  std::vector<Payload> out;
  trelon::MSG_TRSX_BANKER banker;
  banker.banker = m_banker;
  out.push_back(Encode(banker));
  m_log.push_back("banker: chair " + std::to_string(m_banker));
  trelon::MSG_TRSX_SENDCARD deal;
  // Only the local hand is sent. The other hands stay in m_hands until Matching arranges them.
  deal.cards = Bytes(m_hands[m_options.localChair]);
  out.push_back(Encode(deal));
  m_log.push_back("deal: " + CardsText(m_hands[m_options.localChair]));
  return out;
}

std::vector<Payload> TieRenDealer::Matching() {
  std::vector<Payload> out;
  // Leaving kDealt here makes a second call return nothing, so the opponents finish once per deal.
  if (m_stage != kDealt) return out;
  m_stage = kMatching;
  trelon::MSG_TRSX_MATCHINGCARD matching;
  out.push_back(Encode(matching));
  // The opponents finish within this call, which leaves the local player as the last one. That is
  // why OnRequest can go straight from his finish to Show.
  for (int c : m_options.opponentChairs) {
    int type = 0;
    const Cards arranged = HintArrangement(m_hands[c], &type);
    Finish(c, arranged, type, out);
  }
  return out;
}

void TieRenDealer::Finish(int chair, const Cards& arranged, int type, std::vector<Payload>& out) {
  // Storing the cards is what marks the chair as finished for OnRequest and Reconnect. The message
  // names only the chair; the cards follow in Show.
  m_arranged[chair] = arranged;
  m_types[chair] = type;
  trelon::MSG_TRSX_SHOWFINISH m;
  m.chair = chair;
  m.finished = true;
  out.push_back(Encode(m));
  char line[48];
  std::snprintf(line, sizeof line, "chair %d arranged (type %d): ", chair, type);
  m_log.push_back(line + CardsText(arranged));
}

// Needs an arrangement from every seated chair, since Compare indexes into each of them. All three
// stages, the great hands and the game end go out in one batch.
void TieRenDealer::Show(std::vector<Payload>& out) {
  const std::vector<int> chairs = SeatedChairs();
  const int b = m_banker;
  for (int stage = 1; stage <= 3; ++stage) {
    for (int c : chairs) {
      trelon::MSG_TRSX_SHOWCARD m;
      m.jhType = m_types[c];
      m.chair = c;
      m.stage = stage;
      m.cards = Bytes(m_arranged[c]);
      out.push_back(Encode(m));
    }
    for (int c : chairs) {
      if (c == b) continue;
      const int won = Compare(m_arranged[c], m_types[c], m_arranged[b], m_types[b], stage);
      m_stageScores[c][stage - 1] = won * m_options.baseScore;
      // The banker collects the opposite of each player's result, so a stage sums to zero. With
      // base score 10, two players winning and one losing leave him at -10 - 10 + 10 = -10.
      m_stageScores[b][stage - 1] -= won * m_options.baseScore;
    }
    std::string line = "stage " + std::to_string(stage) + ":";
    // A second loop, because the banker's stage score is complete only after every player has been
    // compared.
    for (int c : chairs) {
      trelon::MSG_TRSX_SHOWSTAGESCORE m;
      m.chair = c;
      m.stage = stage;
      m.score = m_stageScores[c][stage - 1];
      out.push_back(Encode(m));
      m_scores[c] += m_stageScores[c][stage - 1];
      line += " chair " + std::to_string(c) + " " + std::to_string(m_stageScores[c][stage - 1]);
    }
    m_log.push_back(line);
  }
  int great[5] = {0, 0, 0, 0, 0};
  bool anyGreat = false;
  // Each great hand collects from every other seated chair, another great hand included. With base
  // score 10 and four seated, one great hand gets 60 and the rest lose 20 each; two great hands
  // end at 60 - 20 = 40 each and the others at -40.
  for (int c : chairs) {
    if (m_types[c] != TRSX::TRSX_JH_BAOZI && m_types[c] != TRSX::TRSX_JH_TONGHUASHUN) continue;
    anyGreat = true;
    for (int other : chairs) {
      if (other == c) continue;
      great[c] += 2 * m_options.baseScore;
      great[other] -= 2 * m_options.baseScore;
    }
  }
  if (anyGreat) {
    trelon::MSG_TRSX_GREAT m;
    std::string line = "great:";
    // Empty chairs get a 0 entry too, since the list is read by chair number.
    for (int c = 0; c < 5; ++c) {
      m.amountsByChair.Get().emplace_back(great[c]);
      m_scores[c] += great[c];
      if (Seated(c)) line += " chair " + std::to_string(c) + " " + std::to_string(great[c]);
    }
    out.push_back(Encode(m));
    m_log.push_back(line);
  }
  trelon::MSG_TRSX_GAMEEND end;
  end.banker = b;
  std::string line = "scores:";
  for (int c = 0; c < 5; ++c) {
    end.scoresByChair.Get().emplace_back(m_scores[c]);
    if (Seated(c)) line += " chair " + std::to_string(c) + " " + std::to_string(m_scores[c]);
  }
  out.push_back(Encode(end));
  m_log.push_back(line);
  m_stage = kOver;
}

std::vector<Payload> TieRenDealer::OnRequest(const Payload& payload) {
  std::vector<Payload> out;
  // Other opcodes are ignored without a log line; only a finish that does not fit is logged as
  // refused.
  if (OpcodeOf(payload) != static_cast<uint32_t>(trelon::MSG_TRSX_SHOWFINISH_REQUEST::kOpcode)) return out;
  trelon::MSG_TRSX_SHOWFINISH_REQUEST request;
  const int local = m_options.localChair;
  // The last condition stops a second finish, which would otherwise replace the stored arrangement
  // and run Show again.
  if (!Decode(payload, &request) || m_stage != kMatching || request.chair.Get() != local ||
      !m_arranged[local].empty()) {
    m_log.push_back("refused a finish");
    return out;
  }
  const Cards arranged(request.cards.Get().begin(), request.cards.Get().end());
  // Comparing sorted copies accepts any order of the dealt cards but no foreign, missing or
  // doubled one. It also settles the length at six before group 3 is cut out below.
  Cards sortedArranged = arranged, sortedHand = m_hands[local];
  std::sort(sortedArranged.begin(), sortedArranged.end());
  std::sort(sortedHand.begin(), sortedHand.end());
  if (sortedArranged != sortedHand) {
    m_log.push_back("refused a finish of cards not dealt");
    return out;
  }
  // The server ranks group 3 itself; the reported type is only compared.
  const int type = TRSX::CTieRenArrange::ClassifyThree(Cards(arranged.begin() + 3, arranged.end()));
  if (type != request.jhType.Get()) {
    m_log.push_back("the reported type " + std::to_string(request.jhType.Get()) + " is " +
                    std::to_string(type));
  }
  Finish(local, arranged, type, out);
  Show(out);
  return out;
}

Payload TieRenDealer::Reconnect() const {
  trelon::MSG_TRSX_RECONNECT m;
  const int local = m_options.localChair;
  // Before the matching phase the phase is reported as 0.
  m.phase = m_stage == kOver ? 4 : m_stage == kMatching ? 3 : 0;
  m.banker = m_banker;
  m.cards = Bytes(m_hands[local]);
  // A fixed 20 s, however long the matching phase has lasted: the dealer keeps no clock.
  m.remainingMs = 20000;
  for (int c = 0; c < 5; ++c) {
    // One flag serves all three groups, because Show reveals them in a single call and no state
    // lies in between.
    const bool over = m_stage == kOver && Seated(c);
    m.playingByChair.Get().emplace_back(Seated(c));
    m.shown1ByChair.Get().emplace_back(over);
    m.shown2ByChair.Get().emplace_back(over);
    m.shown3ByChair.Get().emplace_back(over);
    m.finishedByChair.Get().emplace_back(!m_arranged[c].empty());
    m.jhTypeByChair.Get().emplace_back(m_types[c]);
    m.score1ByChair.Get().emplace_back(m_stageScores[c][0]);
    m.score2ByChair.Get().emplace_back(m_stageScores[c][1]);
    if (!m_arranged[c].empty()) m.cardsByChair[c] = Bytes(m_arranged[c]);
  }
  return Encode(m);
}
