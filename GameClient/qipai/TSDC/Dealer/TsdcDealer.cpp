/*
 * Runs one Tangshan game as a state machine that turns requests of the local chair into lists of
 * encoded messages. Deal opens the declaring phase; OnRequest moves it through its stages,
 * AfterDeclaring goes on to the kick or straight to play, and StartPlay, Play and EndGame finish
 * it. The steps append to one `out` list, so their order is the order in which the client sees
 * events. Opponents act inside the same call until the local chair must move or the game ends.
 * m_dealt keeps the original hands, while m_hands shrinks as cards are played.
 */
#include "TsdcDealer.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "ClimbCard.h"
#include "ClimbDealerKit.h"
#include "TSDC/tsdc_messages.h"
#include "TsdcTipHelp.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "TsdcDealer";
// Sent as the next or last chair when there is none; the dealer's own fields use -1.
constexpr int kNobody = 255;
constexpr uint8_t kAce = LORD_VALUE_ACE;

using ClimbDealerKit::Bytes;
using ClimbDealerKit::CardsText;
using ClimbDealerKit::Decode;
using ClimbDealerKit::Encode;
using ClimbDealerKit::OpcodeOf;
using ClimbDealerKit::TakeFrom;
using TSDC::CTipHelp;

// A card byte holds the value in its high four bits and the suit in its low four.
uint8_t Ace(int suit) { return static_cast<uint8_t>(kAce << 4 | suit); }

// How many of a chair's dealt cards a stage has dealt.
size_t DealtBy(int stage) { return stage <= 1 ? 5 : (stage == 2 ? 8 : 13); }

bool Holds(const TsdcDealer::Cards& cards, uint8_t card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

std::string Chairs(const std::vector<int>& chairs) {
  std::string out;
  for (int chair : chairs) out.push_back(static_cast<char>(chair));
  return out;
}

}  // namespace

// -1 marks a chair that hasn't answered, since 0 is itself an answer; Answered waits on this mark.
TsdcDealer::TsdcDealer(const Options& options) : m_options(options) {
  for (auto& stage : m_answers) {
    for (signed char& answer : stage) answer = -1;
  }
}

// Looks in the dealt hand, not the current one, so a chair stays a chu holder after playing the
// ace. False for every chair while m_chu is empty.
bool TsdcDealer::isChu(int chair) const {
  for (uint8_t card : m_chu) {
    if (Holds(m_dealt[chair], card)) return true;
  }
  return false;
}

int TsdcDealer::playsOfType(int type) const { return type >= 0 && type < 13 ? m_playsOfType[type] : 0; }

// Call it once per object, before any request: it doesn't reset the multiple, the answers or the
// finishing order.
std::vector<TsdcDealer::Payload> TsdcDealer::Deal() {
  Cards deck;
  // Given hands must hold 13 cards each, because the deck is cut below at fixed offsets: chair 2
  // gets cards 26 to 38.
  if (m_options.hands.size() == 4) {
    for (const Cards& part : m_options.hands) deck.insert(deck.end(), part.begin(), part.end());
  } else {
    for (int value = 1; value <= 13; ++value) {
      for (int suit = 0; suit < 4; ++suit) deck.push_back(static_cast<uint8_t>(value << 4 | suit));
    }
    std::mt19937 rng(m_options.seed);
    std::shuffle(deck.begin(), deck.end(), rng);
  }
  for (int chair = 0; chair < 4; ++chair) {
    m_dealt[chair].assign(deck.begin() + chair * 13, deck.begin() + chair * 13 + 13);
    m_hands[chair] = m_dealt[chair];
  }
  // Sorts a copy for the log. The order in m_dealt must stay, as it decides which cards are the
  // first five or eight.
  Cards shown = m_dealt[m_options.localChair];
  std::sort(shown.begin(), shown.end(), [](uint8_t a, uint8_t b) { return a > b; });
  m_log.push_back("deal: chair " + std::to_string(m_options.localChair) + " holds " + CardsText(shown));
  m_phase = kDeclaring;
  std::vector<Payload> out;
  DealStage(1, out);
  return out;
}

// Each stage sends all 13 local cards with the stage number; OnRequest limits, through DealtBy,
// which of them may be declared.
void TsdcDealer::DealStage(int stage, std::vector<Payload>& out) {
  m_stage = stage;
  trelon::MSG_TSDC_SENDCARD deal;
  deal.stage = stage;
  deal.cards = Bytes(m_dealt[m_options.localChair]);
  out.push_back(Encode(deal));
}

// Flipping bit 1 of the suit gives the other suit of the same parity: 0 pairs with 2, and 1 with
// 3. The copy in CTipHelp is static, so it must be rewritten whenever m_chu changes, and all
// dealers in the process share it.
void TsdcDealer::SetChuColour(int suit) {
  m_chu = {Ace(suit), Ace(suit ^ 2)};
  CTipHelp::m_chuCards = m_chu;
}

// Records a declaration that fixes the chu cards and tells the client. A chengchu (kind 5)
// replaces the declarer, kind and chu cards of an earlier mengxuan, but the multiples pile up: 1
// becomes 4 after mengxuan and 16 after chengchu.
void TsdcDealer::Declared(int chair, uint8_t card, int kind, std::vector<Payload>& out) {
  m_declarer = chair;
  m_declaredKind = kind;
  Cards shown = {card};
  if (kind == 5) {
    // Chengchu: the declarer's two aces of the other colour become the chu cards.
    shown.clear();
    // Same suit parity means same colour: a declared ace of suit 1 also brings in suit 3 if this
    // chair was dealt it. The declared ace itself matches, so the list isn't empty.
    for (uint8_t c : m_dealt[chair]) {
      if ((c >> 4) == kAce && ((c & 0x0F) % 2) == (card & 0x0F) % 2) shown.push_back(c);
    }
    m_chu = shown;
    CTipHelp::m_chuCards = m_chu;
  } else {
    SetChuColour(card & 0x0F);
  }
  m_declaredCards = shown;
  const int times = kind == 1 || kind == 5 ? 4 : 2;
  m_multiple *= times;
  std::vector<int> holders;
  for (int c = 0; c < 4; ++c) {
    if (isChu(c)) holders.push_back(c);
  }
  static const char* const kKinds[] = {"",       "mengxuan", "mengchuai", "pingxuan",
                                       "jiuchu", "chengchu", "chuai"};
  m_log.push_back("chair " + std::to_string(chair) + " declares " + kKinds[kind] + " with " +
                  CardsText(shown) + "; the chu cards are " + CardsText(m_chu));
  trelon::MSG_TSDC_SELECT select;
  select.multiple = m_multiple;
  select.chair = chair;
  select.declared = true;
  select.cards = Bytes(shown);
  select.kind = kind;
  select.nextStage = kind == 1 ? 2 : 6;
  select.chuCards = Bytes(m_chu);
  select.chuChairs = Chairs(holders);
  select.stageMultiple = times;
  out.push_back(Encode(select));
}

void TsdcDealer::OpponentDeclares(int by, int kind, size_t dealt, std::vector<Payload>& out) {
  if (by < 0 || by >= 4) return;
  // Goes round the table from `by` until someone declares: with by = 2 and local chair 0 the order
  // is 2, 3, 1. The test on m_declarer ends the search, as the inner break leaves only the card
  // loop.
  for (int step = 0; step < 4 && m_declarer < 0; ++step) {
    const int chair = (by + step) % 4;
    if (chair == m_options.localChair) continue;
    // All 13 cards are already in m_dealt, so the limit keeps an opponent from using an ace its
    // stage hasn't dealt yet.
    for (size_t i = 0; i < dealt && i < m_dealt[chair].size(); ++i) {
      const uint8_t c = m_dealt[chair][i];
      if ((c >> 4) == kAce) {
        Declared(chair, c, kind, out);
        break;
      }
    }
  }
}

// The local player's decline of chengchu, with the chu cards known so far and the
// kick to come.
void TsdcDealer::ReportDecline(std::vector<Payload>& out) {
  std::vector<int> holders;
  for (int c = 0; c < 4; ++c) {
    if (isChu(c)) holders.push_back(c);
  }
  trelon::MSG_TSDC_SELECT select;
  select.multiple = m_multiple;
  select.chair = m_options.localChair;
  select.declared = false;
  select.kind = 5;
  select.nextStage = 6;
  select.chuCards = Bytes(m_chu);
  select.chuChairs = Chairs(holders);
  out.push_back(Encode(select));
}

void TsdcDealer::AfterDeclaring(std::vector<Payload>& out) {
  // A mengchuai doesn't set m_declarer, so it still ends in dark play if nobody declares an ace.
  if (m_declarer < 0) {
    StartPlay(out);
  } else {
    OpenKick(out);
  }
}

// The kick (stage 6): every player who holds no chu card answers; the local player
// with its panel, the opponents at once.
void TsdcDealer::OpenKick(std::vector<Payload>& out) {
  m_phase = kKicking;
  m_stage = 6;
  for (int chair = 0; chair < 4; ++chair) {
    if (chair == m_options.localChair || isChu(chair)) continue;
    const bool kicks = m_options.opponentsKick && chair == (m_options.localChair + 1) % 4;
    Answered(chair, kicks ? 1 : 0, 6, out);
    // The last missing answer makes Answered move on to a later stage or to play by itself, so no
    // further stage 6 answer may follow.
    if (m_phase != kKicking || m_stage != 6) return;
  }
}

// Records one answer and, when it was the last one awaited, moves the game on. It calls itself for
// the answers opponents give at once, so on return several stages may have passed and play may
// have begun. Stages 6 to 8 use rows 0 to 2 of m_answers.
void TsdcDealer::Answered(int chair, int answer, int stage, std::vector<Payload>& out) {
  m_answers[stage - 6][chair] = static_cast<signed char>(answer);
  static const char* const kAnswers[] = {"plays on", "kicks", "surrenders"};
  m_log.push_back("chair " + std::to_string(chair) + " " + kAnswers[answer] + " (stage " +
                  std::to_string(stage) + ")");
  if (answer == 2) m_surrendered[chair] = true;
  trelon::MSG_TSDC_CHUAI chuai;
  chuai.chair = chair;
  chuai.answer = answer;
  chuai.stage = stage;
  out.push_back(Encode(chuai));

  // Who still has to answer this stage.
  for (int c = 0; c < 4; ++c) {
    const bool asked = stage == 6 ? !isChu(c) : (stage == 8 ? isChu(c) : false);
    if (asked && m_answers[stage - 6][c] == -1) return;
  }
  int kicker = -1;
  for (int c = 0; c < 4 && stage == 6; ++c) {
    if (m_answers[0][c] == 1 && kicker == -1) kicker = c;
  }
  // The kicker's partner is asked to follow only if it holds no chu card and hasn't surrendered;
  // otherwise the kick leaves the multiple as it is and play starts.
  if (stage == 6 && kicker >= 0 && !isChu(Partner(kicker)) && !m_surrendered[Partner(kicker)]) {
    const int partner = Partner(kicker);
    m_stage = 7;
    trelon::MSG_TSDC_CNEXT next;
    next.multiple = m_multiple;
    next.nextStage = 7;
    std::string answers;
    std::vector<int> notAsked;
    for (int c = 0; c < 4; ++c) {
      answers.push_back(static_cast<char>(m_answers[0][c]));
      // For stage 7 the message lists the chairs that needn't answer, while for stage 8 below it
      // lists the holders who must.
      if (c != partner) notAsked.push_back(c);
    }
    next.answersByChair = answers;
    next.chairs = Chairs(notAsked);
    out.push_back(Encode(next));
    if (partner != m_options.localChair) {
      const bool follows = kicker == m_options.localChair ? m_options.partnerFollows : true;
      Answered(partner, follows ? 1 : 0, 7, out);
    }
    return;
  }
  if (stage == 7 && answer == 1) {
    m_multiple *= 2;
    m_stage = 8;
    std::vector<int> holders;
    for (int c = 0; c < 4; ++c) {
      if (isChu(c)) holders.push_back(c);
    }
    trelon::MSG_TSDC_CNEXT next;
    next.multiple = m_multiple;
    next.nextStage = 8;
    next.chairs = Chairs(holders);
    next.stageMultiple = 2;
    out.push_back(Encode(next));
    // Opponents decline at once. If the local chair holds a chu card, stage 8 stays open for its
    // request; otherwise the last holder's answer starts play and sets m_stage to 9.
    for (int holder : holders) {
      if (holder != m_options.localChair) Answered(holder, 0, 8, out);
      if (m_stage != 8) return;
    }
    return;
  }
  StartPlay(out);
}

void TsdcDealer::StartPlay(std::vector<Payload>& out) {
  if (m_phase == kPlaying || m_phase == kOver) return;
  if (m_chu.empty()) {
    // Nobody declared: the black aces are the chu cards, and nobody is told who holds them.
    m_dark = true;
    m_chu = {Ace(1), Ace(3)};
    CTipHelp::m_chuCards = m_chu;
  }
  m_phase = kPlaying;
  m_stage = 9;
  std::vector<int> holders, surrendered;
  for (int c = 0; c < 4; ++c) {
    if (isChu(c) && !m_dark) holders.push_back(c);
    if (m_surrendered[c]) surrendered.push_back(c);
  }
  // A local chair that surrendered can't lead; the next active chair does, and RunServerTurns then
  // plays the whole game out in this call.
  const int first = Active(m_options.localChair) ? m_options.localChair : NextActive(m_options.localChair);
  m_turn = first;
  m_leads = true;
  m_last.clear();
  m_lastChair = -1;
  m_passes = 0;
  m_log.push_back(std::string(m_dark ? "dark play" : "play") + ", x" + std::to_string(m_multiple) +
                  "; chair " + std::to_string(first) + " leads");
  trelon::MSG_TSDC_GAMESTART start;
  start.firstChair = first;
  start.surrendered = Chairs(surrendered);
  start.dark = m_dark;
  start.chuCards = Bytes(m_chu);
  start.chuChairs = Chairs(holders);
  out.push_back(Encode(start));
  RunServerTurns(out);
}

bool TsdcDealer::Active(int chair) const {
  return chair >= 0 && chair < 4 && !m_surrendered[chair] && !m_hands[chair].empty();
}

int TsdcDealer::NextActive(int chair) const {
  for (int step = 1; step <= 4; ++step) {
    const int next = (chair + step) % 4;
    if (Active(next)) return next;
  }
  return -1;
}

int TsdcDealer::ActiveCount() const {
  int n = 0;
  for (int c = 0; c < 4; ++c) n += Active(c) ? 1 : 0;
  return n;
}

// A surrendered chair gets no turn and never enters m_order, so its team can't be done and play
// runs until the other team is.
bool TsdcDealer::TeamDone(int chair) const {
  auto finished = [this](int c) { return std::find(m_order.begin(), m_order.end(), c) != m_order.end(); };
  return finished(chair) && finished(Partner(chair));
}

bool TsdcDealer::CanBeat(int chair) const {
  return ClimbDealerKit::CanBeat<CTipHelp>(m_last, m_hands[chair]);
}

TsdcDealer::Cards TsdcDealer::ChooseForServer(int chair) const {
  return ClimbDealerKit::ChooseForServer<CTipHelp>(m_hands[chair], m_last, m_leads);
}

void TsdcDealer::RunServerTurns(std::vector<Payload>& out) {
  while (m_phase == kPlaying && m_turn >= 0 && m_turn != m_options.localChair) {
    Play(m_turn, ChooseForServer(m_turn), out);
  }
}

// Carries out one turn and picks the next chair; empty `cards` is a pass. The caller must have
// judged the move already, since its legality isn't checked here.
void TsdcDealer::Play(int chair, const Cards& cards, std::vector<Payload>& out) {
  const bool newTrick = m_leads;
  if (!cards.empty()) {
    TakeFrom(m_hands[chair], cards);
    uint8_t key = 0;
    const TSDC::TSDC_CARD_TYPE type = CTipHelp::GetCardType(cards, key);
    ++m_playsOfType[type];
    m_last = cards;
    m_lastChair = chair;
    m_passes = 0;
  } else {
    ++m_passes;
  }
  m_log.push_back("chair " + std::to_string(chair) + " plays " + CardsText(cards));
  const bool finished = !cards.empty() && m_hands[chair].empty();
  if (finished) m_order.push_back(chair);
  const bool over = finished && TeamDone(chair);

  trelon::MSG_TSDC_PUSHCARD push;
  push.newTrick = newTrick;
  push.chair = chair;
  push.cards = Bytes(cards);
  bool freeLead = false;
  int next = kNobody;
  if (!over) {
    // A player doesn't pass on its own cards: with four active, three passes end the trick. If it
    // has played out it is no longer active, so all three chairs left must pass.
    const int needed = Active(m_lastChair) ? ActiveCount() - 1 : ActiveCount();
    if (m_passes >= needed) {
      // Everybody passed the last play: its player leads, or, when it has played
      // out, the next player leads freely.
      next = Active(m_lastChair) ? m_lastChair : NextActive(m_lastChair);
      freeLead = !Active(m_lastChair);
      // m_last keeps the old cards; m_leads marks that they no longer have to be beaten.
      m_leads = true;
      m_passes = 0;
    } else {
      next = NextActive(chair);
      m_leads = false;
    }
  }
  push.nextLeads = m_leads && !freeLead;
  push.freeLead = freeLead;
  push.nextChair = next;
  // The order of the tests matters: when the game is over `next` is 255, which would be out of
  // range for m_hands in CanBeat.
  push.nextCannotBeat = !over && !m_leads && !CanBeat(next);
  out.push_back(Encode(push));
  if (finished) {
    trelon::MSG_TSDC_RANKING rank;
    rank.chair = chair;
    rank.order = Chairs(m_order);
    out.push_back(Encode(rank));
  }
  m_turn = over ? -1 : next;
  if (over) EndGame(out);
}

void TsdcDealer::EndGame(std::vector<Payload>& out) {
  m_phase = kOver;
  std::vector<int> rows = m_order;
  std::vector<int> rest;
  for (int c = 0; c < 4; ++c) {
    if (std::find(rows.begin(), rows.end(), c) == rows.end()) rest.push_back(c);
  }
  // The others by cards left, the surrendered last.
  std::stable_sort(rest.begin(), rest.end(), [this](int a, int b) {
    if (m_surrendered[a] != m_surrendered[b]) return !m_surrendered[a];
    return m_hands[a].size() < m_hands[b].size();
  });
  rows.insert(rows.end(), rest.begin(), rest.end());
  const int winnerTeam = rows[0] % 2;
  // The first player's team wins only if its partner gets out before the other team is through.
  // Order 0, 1, 3 is a draw, as chair 0 was first but team 1 is done; 0, 1, 2 is a win, and 0, 2 a
  // win that also sets `all`.
  const int doneTeam = TeamDone(rows[0]) ? winnerTeam : 1 - winnerTeam;
  int partnerPlace = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i] % 2 == winnerTeam) partnerPlace = static_cast<int>(i);
  }
  const bool draw = doneTeam != winnerTeam;
  const bool all = !draw && partnerPlace == 1;
  int chuTeam = -1;
  for (int c = 0; c < 4 && chuTeam == -1; ++c) {
    if (isChu(c)) chuTeam = c % 2;
  }
  const bool chuWins = winnerTeam == chuTeam;
  // 0 and 1 are wins of the chu side, 2 is a draw, 3 and 4 are its losses; 0 and 4 mean the
  // winners took the first two places. The chu side is the team of the lowest chair dealt a chu
  // card.
  m_outcome = draw ? 2 : (chuWins ? (all ? 0 : 1) : (all ? 4 : 3));
  // Base 10, x4 and the first two places give 10 * 4 * 2 = 80: each winner gets 80, a loser pays
  // 80, and a loser that surrendered pays 40.
  const int unit = m_options.baseScore * m_multiple * (all ? 2 : 1);
  for (int c = 0; c < 4; ++c) {
    if (draw) {
      m_gold[c] = 0;
    } else {
      m_gold[c] = c % 2 == winnerTeam ? unit : -unit;
      if (m_surrendered[c]) m_gold[c] = c % 2 == winnerTeam ? 0 : -unit / 2;
    }
  }
  trelon::MSG_TSDC_SHOWCARD show;
  for (int c = 0; c < 4; ++c) {
    if (!m_hands[c].empty()) show.cardsByChair[c] = Bytes(m_hands[c]);
  }
  out.push_back(Encode(show));
  trelon::MSG_TSDC_GAMEEND end;
  end.multiple = m_multiple;
  std::vector<int> surrendered;
  for (int c = 0; c < 4; ++c) {
    end.goldByChair.push_back(m_gold[c]);
    if (m_surrendered[c]) surrendered.push_back(c);
  }
  end.rows = Chairs(rows);
  end.surrendered = Chairs(surrendered);
  end.outcome = m_outcome;
  out.push_back(Encode(end));
  char line[128];
  std::snprintf(line, sizeof line, "game over: outcome %d, x%d, gold %d %d %d %d", m_outcome, m_multiple,
                m_gold[0], m_gold[1], m_gold[2], m_gold[3]);
  m_log.push_back(line);
}

std::vector<TsdcDealer::Payload> TsdcDealer::OnRequest(const Payload& payload) {
  std::vector<Payload> out;
  const int local = m_options.localChair;
  switch (OpcodeOf(payload)) {
    case trelon::MSG_TSDC_SURE_REQUEST::kOpcode: {
      trelon::MSG_TSDC_SURE_REQUEST request;
      if (!Decode(payload, request) || m_phase != kDeclaring) {
        MyLogError(kTag, "declaration out of turn refused");
        break;
      }
      const uint8_t card = static_cast<uint8_t>(request.card);
      // Only cards dealt by this stage may be declared. A card outside them isn't refused but
      // taken as a decline.
      const Cards dealt(m_dealt[local].begin(), m_dealt[local].begin() + DealtBy(m_stage));
      const bool declares = request.declare && Holds(dealt, card);
      switch (m_stage) {
        case 1:
          if (declares && (card >> 4) == kAce) {
            Declared(local, card, 1, out);
          } else if (m_options.mengxuanBy >= 0) {
            OpponentDeclares(m_options.mengxuanBy, 1, DealtBy(1), out);
          }
          DealStage(2, out);
          break;
        case 2:
          if (declares && (card >> 4) != kAce) {
            trelon::MSG_TSDC_MC mc;
            Cards shown;
            for (uint8_t c : dealt) {
              if ((c >> 4) == (card >> 4)) shown.push_back(c);
            }
            m_multiple *= 2;
            mc.multiple = m_multiple;
            mc.chair = local;
            mc.declared = true;
            mc.cards = Bytes(shown);
            mc.kind = 2;
            mc.stageMultiple = 2;
            out.push_back(Encode(mc));
            m_log.push_back("chair " + std::to_string(local) + " declares mengchuai with " +
                            CardsText(shown));
          }
          DealStage(m_declarer >= 0 ? 5 : 3, out);
          break;
        case 3:
          if (declares && (card >> 4) == kAce) {
            Declared(local, card, 3, out);
          } else if (m_options.pingxuanBy >= 0) {
            OpponentDeclares(m_options.pingxuanBy, 3, DealtBy(3), out);
          }
          AfterDeclaring(out);
          break;
        case 5:
          if (declares && (card >> 4) == kAce) {
            Declared(local, card, 5, out);
          } else {
            ReportDecline(out);
          }
          AfterDeclaring(out);
          break;
        default:
          MyLogError(kTag, "declaration in stage %d refused", m_stage);
          break;
      }
      break;
    }
    case trelon::MSG_TSDC_CHUAI_REQUEST::kOpcode: {
      trelon::MSG_TSDC_CHUAI_REQUEST request;
      // m_answers is indexed only after the phase test, as kKicking guarantees a stage from 6 to
      // 8. The last test refuses a second answer.
      if (!Decode(payload, request) || m_phase != kKicking || request.answer < 0 || request.answer > 2 ||
          m_answers[m_stage - 6][local] != -1) {
        MyLogError(kTag, "kick answer out of turn refused");
        break;
      }
      Answered(local, request.flag ? static_cast<int>(request.answer) : 0, m_stage, out);
      break;
    }
    case trelon::MSG_TSDC_PUSHCARD_REQUEST::kOpcode: {
      Cards cards;
      if (ClimbDealerKit::TakeLocalPlay<CTipHelp, trelon::MSG_TSDC_PUSHCARD_REQUEST>(
              payload, m_phase == kPlaying && m_turn == local, m_hands[local], m_last, m_leads, kTag,
              cards)) {
        Play(local, cards, out);
        RunServerTurns(out);
      }
      break;
    }
    case trelon::MSG_TSDC_AUTO_REQUEST::kOpcode: {
      trelon::MSG_TSDC_AUTO message;
      message.chair = local;
      message.on = false;
      out.push_back(Encode(message));
      break;
    }
    default:
      break;
  }
  return out;
}

TsdcDealer::Payload TsdcDealer::Reconnect() const {
  const int local = m_options.localChair;
  trelon::MSG_TSDC_RECONNECT state;
  state.baseScore = m_options.baseScore;
  state.stage = m_phase == kOver || m_phase == kIdle ? 0 : m_stage;
  state.multiple = m_multiple;
  std::string counts;
  // While declaring, m_hands is already full, so counts and cards are cut to what the stage has
  // dealt: 8 of 13 in stage 2.
  const size_t dealt = m_phase == kDeclaring ? DealtBy(m_stage) : 13;
  for (int chair = 0; chair < 4; ++chair) {
    state.autoByChair.push_back(0);
    const size_t count = m_phase == kDeclaring ? dealt : m_hands[chair].size();
    counts.push_back(static_cast<char>(count));
  }
  state.cardCountByChair = counts;
  state.cards = m_phase == kDeclaring ? Bytes(Cards(m_dealt[local].begin(), m_dealt[local].begin() + dealt))
                                      : Bytes(m_hands[local]);
  std::vector<int> holders;
  for (int c = 0; c < 4; ++c) {
    if (isChu(c)) holders.push_back(c);
  }
  state.mengxuanChair = m_declaredKind == 1 ? m_declarer : -1;
  state.mengxuanCards = m_declaredKind == 1 ? Bytes(m_declaredCards) : std::string();
  state.chuShown = -1;
  state.pingxuanChair = -1;
  if (m_stage == 5) {
    state.chuChairs5 = Chairs(holders);
    state.chuCards5 = Bytes(m_chu);
  }
  // The answers by chair, as the client reads them.
  std::string answers[3];
  for (int s = 0; s < 3; ++s) {
    for (int c = 0; c < 4; ++c) answers[s].push_back(static_cast<char>(m_answers[s][c]));
  }
  state.chuaiAnswers = answers[0];
  state.genchuaiAnswers = answers[1];
  state.answerAnswers = answers[2];
  state.nextLeads = m_leads;
  state.lastCards = m_leads ? std::string() : Bytes(m_last);
  state.lastChair = m_lastChair < 0 ? kNobody : m_lastChair;
  state.nextChair = m_turn < 0 ? kNobody : m_turn;
  // In dark play the chu cards are sent without their holders, as in StartPlay.
  if (m_stage >= 6 && !m_dark) {
    state.chuChairs = Chairs(holders);
    state.chuCards = Bytes(m_chu);
  } else if (m_stage >= 6) {
    state.chuCards = Bytes(m_chu);
  }
  return Encode(state);
}
