/*
 * Runs the server's side of one hand and collects its messages, in sending order, in a list handed
 * from method to method. Deal starts the calling, where AskNextCaller and Called invoke each other
 * until the local player must answer or nobody is left to ask; StartPlay then opens the play.
 * RunServerTurns repeats Play until the local player's turn or the end of the hand, and OnRequest
 * picks up from there. m_stage and m_turn decide which requests are accepted, and m_leads whether
 * m_last has to be beaten.
 */
#include "LordDealer.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "ClimbDealerKit.h"
#include "Lord/lord_messages.h"
#include "LordTipHelp.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "LordDealer";
constexpr int kGrabbing = 16;
constexpr int kNobody = 255;

using ClimbDealerKit::Bytes;
using ClimbDealerKit::Decode;
using ClimbDealerKit::Encode;
using ClimbDealerKit::OpcodeOf;
using ClimbDealerKit::TakeFrom;

}  // namespace

LordDealer::LordDealer(const Options& options) : m_options(options) {}

std::string LordDealer::CardsText(const Cards& cards) { return ClimbDealerKit::CardsText(cards); }

std::vector<LordDealer::Payload> LordDealer::Deal() {
  Cards deck;
  // The given parts are joined and cut again below, so together they must hold at least 54 cards
  // in the order chair 0, 1, 2, bottom.
  if (m_options.hands.size() == 4) {
    for (const Cards& part : m_options.hands) deck.insert(deck.end(), part.begin(), part.end());
  } else {
    for (int value = 1; value <= 13; ++value) {
      // The value sits in the high four bits and the suit in the low two: value 13 with suit 3 is
      // 0xD3. The 52 cards and two jokers make 54.
      for (int suit = 0; suit < 4; ++suit) deck.push_back(static_cast<uint8_t>(value << 4 | suit));
    }
    deck.push_back(0xE0);
    deck.push_back(0xE1);
    // A seed repeats its deal with the same standard library, but std::shuffle may order the cards
    // differently in another one.
    std::mt19937 rng(m_options.seed);
    std::shuffle(deck.begin(), deck.end(), rng);
  }
  // Chairs take cards 0-16, 17-33 and 34-50, which leaves 51-53 for the bottom.
  for (int chair = 0; chair < 3; ++chair)
    m_hands[chair].assign(deck.begin() + chair * 17, deck.begin() + chair * 17 + 17);
  m_bottom.assign(deck.begin() + 51, deck.begin() + 54);
  int first = m_options.firstCaller;
  // Anything but a real chair falls back to the seed: seed 7 gives 7 % 3 = chair 1.
  if (first < 0 || first > 2) first = static_cast<int>(m_options.seed % 3);
  m_stage = kCalling;
  m_askOrder = {first, Next(first), Next(Next(first))};
  m_asked = 0;
  m_candidate = -1;
  m_multiple = 1;
  m_turn = first;
  Cards shown = m_hands[m_options.localChair];
  // Sorts a copy for the log; the message carries the hand in dealt order.
  std::sort(shown.begin(), shown.end(), [](uint8_t a, uint8_t b) { return a > b; });
  m_log.push_back("deal: chair " + std::to_string(m_options.localChair) + " holds " + CardsText(shown) +
                  "; chair " + std::to_string(first) + " calls first");

  std::vector<Payload> out;
  trelon::MSG_LORD_SENDCARD deal;
  deal.firstCaller = first;
  deal.cards = Bytes(m_hands[m_options.localChair]);
  out.push_back(Encode(deal));
  AskNextCaller(out);
  return out;
}

void LordDealer::AskNextCaller(std::vector<Payload>& out) {
  if (m_asked >= m_askOrder.size()) return;
  const int chair = m_askOrder[m_asked];
  m_turn = chair;
  if (!ServerPlays(chair)) return;  // the local player answers with its buttons
  const bool grabbing = m_candidate >= 0;
  // The local chair gets this far only in automatic play, and then it declines both to call and to
  // grab.
  const bool called = chair == m_options.localChair
                          ? false
                          : (grabbing ? m_options.opponentGrabs[chair] : m_options.opponentCalls[chair]);
  Called(chair, called, out);
}

void LordDealer::Called(int chair, bool called, std::vector<Payload>& out) {
  // Taken before m_candidate changes, because the message must report the phase this answer
  // belonged to, while nextPhase reports the one that follows.
  const int phase = m_candidate >= 0 ? kGrabbing : kCalling;
  ++m_asked;
  if (called) {
    if (phase == kCalling) {
      // The first call ends the calling, and the new order replaces what was left of the old one.
      // If chair 0 declines and chair 1 calls, chairs 2 and 0 are asked to grab, so a chair that
      // declined to call may still grab.
      m_candidate = chair;
      // The two others may grab, in turn after the caller.
      m_askOrder = {Next(chair), Next(Next(chair))};
      m_asked = 0;
    } else {
      // Each grab takes the lord from the previous candidate and doubles the stake, so the last to
      // grab becomes lord; two grabs make the multiple 4.
      m_candidate = chair;
      m_multiple *= 2;
    }
  }
  m_log.push_back(
      "chair " + std::to_string(chair) +
      (phase == kCalling ? (called ? " calls" : " does not call") : (called ? " grabs" : " does not grab")));
  const bool more = m_asked < m_askOrder.size();
  trelon::MSG_LORD_CALL call;
  call.phase = phase;
  call.multiple = m_multiple;
  call.chair = chair;
  call.called = called;
  call.nextPhase = m_candidate >= 0 ? kGrabbing : kCalling;
  call.nextChair = more ? m_askOrder[m_asked] : kNobody;
  out.push_back(Encode(call));
  if (more) {
    // The recursion is short: at most three chairs are asked to call and two to grab.
    AskNextCaller(out);
    return;
  }
  // Nobody called: the first asked takes the lord (the server would deal again).
  if (m_candidate < 0) m_candidate = m_askOrder.front();
  StartPlay(out);
}

void LordDealer::StartPlay(std::vector<Payload>& out) {
  m_lord = m_candidate;
  m_hands[m_lord].insert(m_hands[m_lord].end(), m_bottom.begin(), m_bottom.end());
  m_stage = kPlaying;
  m_turn = m_lord;
  // The lord leads with nothing to beat, and m_lastChair at -1 matches no chair, so Play cannot
  // take this for a trick won by passes.
  m_leads = true;
  m_last.clear();
  m_lastChair = -1;
  m_log.push_back("chair " + std::to_string(m_lord) + " is the lord and takes " + CardsText(m_bottom));
  trelon::MSG_LORD_GAMESTART start;
  start.lordChair = m_lord;
  start.bottomCards = Bytes(m_bottom);
  start.bottomKind = 0;
  start.missionType = m_options.missionType;
  start.missionMultiple = m_options.missionMultiple;
  start.missionCardValue = 0;
  start.multiple = m_multiple;
  out.push_back(Encode(start));
  RunServerTurns(out);
}

bool LordDealer::CanBeat(int chair) const {
  return ClimbDealerKit::CanBeat<CTipHelp>(m_last, m_hands[chair]);
}

LordDealer::Cards LordDealer::ChooseForServer(int chair) const {
  return ClimbDealerKit::ChooseForServer<CTipHelp>(m_hands[chair], m_last, m_leads);
}

// Each Play moves m_turn on, and EndHand leaves kPlaying, so the loop ends. With automatic play
// on, no turn waits for the local player and the hand runs to its end.
void LordDealer::RunServerTurns(std::vector<Payload>& out) {
  while (m_stage == kPlaying && ServerPlays(m_turn)) Play(m_turn, ChooseForServer(m_turn), out);
}

void LordDealer::Play(int chair, const Cards& cards, std::vector<Payload>& out) {
  // Saved first because m_leads is overwritten below for the next player, while the message needs
  // both.
  const bool newTrick = m_leads;
  // No cards means a pass: m_last and m_lastChair stay, so the next player faces the same play.
  if (!cards.empty()) {
    TakeFrom(m_hands[chair], cards);
    uint8_t key = 0;
    const LORD_CARD_TYPE type = CTipHelp::GetCardType(cards, key);
    if (type == LORD_CT_BOMB || type == LORD_CT_ROCKET) m_multiple *= 2;
    m_last = cards;
    m_lastChair = chair;
    ++m_plays[chair];
  }
  m_log.push_back("chair " + std::to_string(chair) + " plays " + CardsText(cards));
  const bool over = m_hands[chair].empty();
  int next = Next(chair);
  // Both others passed after the last play: its player leads the next trick.
  m_leads = next == m_lastChair;
  trelon::MSG_LORD_PUSHCARD push;
  push.newTrick = newTrick;
  push.nextLeads = m_leads;
  push.chair = chair;
  push.nextChair = over ? kNobody : next;
  push.multiple = m_multiple;
  push.cards = Bytes(cards);
  // Needs m_last already updated. It stays false when the hand is over or the next player leads,
  // as there is nothing to beat.
  push.nextCannotBeat = !over && !m_leads && !CanBeat(next);
  out.push_back(Encode(push));
  m_turn = next;
  // Runs after the play's message is queued, so clients get the last cards before the shown hands
  // and the scores.
  if (over) EndHand(chair, out);
}

void LordDealer::EndHand(int winner, std::vector<Payload>& out) {
  m_stage = kOver;
  const bool lordWins = winner == m_lord;
  const int farmers[2] = {Next(m_lord), Next(Next(m_lord))};
  // Spring means that the lord wins before either farmer has played a card; the reverse is a
  // farmers' win when the lord made only its opening play. Passes do not count in m_plays. The
  // doubling comes after the last play's message, so only GAMEEND carries it.
  if (lordWins && m_plays[farmers[0]] == 0 && m_plays[farmers[1]] == 0) m_spring = 1;
  if (!lordWins && m_plays[m_lord] == 1) m_spring = 2;
  if (m_spring != 0) m_multiple *= 2;
  const int unit = m_options.baseScore * m_multiple;
  for (int chair = 0; chair < 3; ++chair) {
    const bool lord = chair == m_lord;
    // The lord stakes double against two farmers, so the scores add up to zero: base 10 and
    // multiple 4 give a unit of 40, and a winning lord gets 80 while each farmer loses 40.
    m_scores[chair] = (lord ? 2 * unit : unit) * (lordWins == lord ? 1 : -1);
  }
  trelon::MSG_LORD_SHOWCARD show;
  for (int chair = 0; chair < 3; ++chair) {
    // The winner's hand is empty and gets no entry.
    if (!m_hands[chair].empty()) show.cardsByChair[chair] = Bytes(m_hands[chair]);
  }
  out.push_back(Encode(show));
  trelon::MSG_LORD_GAMEEND end;
  end.multiple = m_multiple;
  for (int chair = 0; chair < 3; ++chair) end.scoreByChair.push_back(m_scores[chair]);
  end.spring = m_spring;
  out.push_back(Encode(end));
  char line[128];
  std::snprintf(line, sizeof line, "chair %d has played out: %s, x%d%s, scores %d %d %d", winner,
                lordWins ? "the lord wins" : "the farmers win", m_multiple,
                m_spring == 1 ? " (spring)" : (m_spring == 2 ? " (anti-spring)" : ""), m_scores[0],
                m_scores[1], m_scores[2]);
  m_log.push_back(line);
}

std::vector<LordDealer::Payload> LordDealer::OnRequest(const Payload& payload) {
  std::vector<Payload> out;
  const int local = m_options.localChair;
  switch (OpcodeOf(payload)) {
    case trelon::MSG_LORD_CALL_REQUEST::kOpcode: {
      trelon::MSG_LORD_CALL_REQUEST request;
      if (!Decode(payload, request) || m_stage != kCalling || m_turn != local ||
          m_asked >= m_askOrder.size() || m_askOrder[m_asked] != local) {
        MyLogError(kTag, "call out of turn refused");
        break;
      }
      Called(local, request.call, out);
      break;
    }
    case trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode: {
      Cards cards;
      // A play is also turned down while automatic play is on, since the server then plays this
      // chair.
      if (ClimbDealerKit::TakeLocalPlay<CTipHelp, trelon::MSG_LORD_PUSHCARD_REQUEST>(
              payload, m_stage == kPlaying && m_turn == local && !m_localAuto, m_hands[local], m_last,
              m_leads, kTag, cards)) {
        Play(local, cards, out);
        RunServerTurns(out);
      }
      break;
    }
    // The payload is not decoded: the request can only switch automatic play off.
    case trelon::MSG_LORD_AUTO_REQUEST::kOpcode:
      out = SetLocalAuto(false);
      break;
    default:
      break;
  }
  return out;
}

std::vector<LordDealer::Payload> LordDealer::SetLocalAuto(bool on, bool playNow) {
  std::vector<Payload> out;
  m_localAuto = on;
  trelon::MSG_LORD_AUTO message;
  message.chair = m_options.localChair;
  message.on = on;
  out.push_back(Encode(message));
  m_log.push_back(std::string("automatic play ") + (on ? "on" : "off"));
  // The flag must be set before this, as ServerPlays reads it. During calling nothing is played
  // here.
  if (on && playNow && m_stage == kPlaying) RunServerTurns(out);
  return out;
}

LordDealer::Payload LordDealer::Reconnect() const {
  trelon::MSG_LORD_RECONNECT state;
  state.baseScore = m_options.baseScore;
  // Before the deal and after the end the stage is sent as 0, which restores nothing at the
  // client.
  state.stage = m_stage == kCalling ? 1 : (m_stage == kPlaying ? 3 : 0);
  state.lordChair = m_lord < 0 ? kNobody : m_lord;
  std::string counts;
  for (int chair = 0; chair < 3; ++chair) {
    state.autoByChair.push_back(chair == m_options.localChair && m_localAuto);
    // One byte per chair is enough, as a hand has at most 20 cards.
    counts.push_back(static_cast<char>(m_hands[chair].size()));
  }
  state.cardCountByChair = counts;
  state.cards = Bytes(m_hands[m_options.localChair]);
  state.nextPhase = m_candidate >= 0 ? kGrabbing : kCalling;
  state.nextLeads = m_leads;
  state.lastCards = Bytes(m_last);
  // Outside play the bottom is sent as three zero bytes, which keeps the cards secret during
  // calling; CLordTop draws a zero as a card back.
  state.bottomCards = m_stage == kPlaying ? Bytes(m_bottom) : std::string(3, '\0');
  state.bottomKind = 0;
  state.multiple = m_multiple;
  state.lastChair = m_lastChair < 0 ? kNobody : m_lastChair;
  state.nextChair = m_turn < 0 ? kNobody : m_turn;
  state.missionType = m_options.missionType;
  state.missionMultiple = m_options.missionMultiple;
  state.missionCardValue = 0;
  state.missionState = 0;
  return Encode(state);
}
