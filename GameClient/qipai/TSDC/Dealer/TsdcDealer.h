// TsdcDealer: a scripted Tangshan server for one table, for the end-to-end tests
// and the desktop host's --play 5007. It deals (from a seed or given hands) in the
// three stages, runs the declaring the local player's answers call for (mengxuan,
// mengchuai, pingxuan or chengchu, the kick, the follow and the answer to it,
// surrender; dark play when nobody declares), referees the play of the local
// player against three scripted opponents, reports each player's finishing place
// and ends the game with the hands shown, the outcome and the gold.
//
// It speaks the game's messages as payloads (opcode first, as on the wire): the
// caller puts them on the table's route. Opponents act at once, so that one client
// request may be answered by several messages, up to the local player's next move.
//
// Opponents decline every declaration (but the one Options gives them), answer a
// kick by playing on, follow with the first hint of the client's rule book and
// lead their lowest group. A request of the local player out of turn, with cards
// not in its hand, not a play, or not beating the last play is refused (logged)
// and answered with nothing. Chairs (0, 2) and (1, 3) are the teams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TsdcDealer {
 public:
  typedef std::vector<uint8_t> Cards;
  typedef std::string Payload;

  struct Options {
    int localChair = 0;
    uint32_t seed = 1;
    int baseScore = 10;
    // Four hands of 13 cards in dealing order instead of a shuffle, when set.
    std::vector<Cards> hands;
    // An opponent that declares mengxuan with the first ace of its first five
    // cards when the local player has not (or, without one, the next opponent that
    // has one); -1: nobody.
    int mengxuanBy = -1;
    // An opponent that declares pingxuan with its first ace when the local player
    // has not declared (or, without an ace, the next one that has one); -1: nobody.
    int pingxuanBy = -1;
    // The opponent after the local player kicks (stage 6) a declaration of the
    // local team, and its partner follows (stage 7).
    bool opponentsKick = false;
    // The local player's partner follows the local player's kick.
    bool partnerFollows = false;
  };

  explicit TsdcDealer(const Options& options);

  // The first deal.
  std::vector<Payload> Deal();
  // A request of the local player (declare, kick answer, play, automatic play off).
  std::vector<Payload> OnRequest(const Payload& payload);
  // The state of the game as a reconnecting client receives it.
  Payload Reconnect() const;

  enum Phase { kIdle = 0, kDeclaring = 1, kKicking = 2, kPlaying = 3, kOver = 4 };
  Phase phase() const { return m_phase; }
  // The declaring stage the local player answers (1..8), 9 while playing.
  int stage() const { return m_stage; }
  int turn() const { return m_turn; }
  const Cards& hand(int chair) const { return m_hands[chair]; }
  const Cards& chuCards() const { return m_chu; }
  // The chair whose declaration chose the chu cards; -1 while nobody has declared.
  int declarer() const { return m_declarer; }
  bool isChu(int chair) const;
  bool dark() const { return m_dark; }
  bool surrendered(int chair) const { return m_surrendered[chair]; }
  const std::vector<int>& order() const { return m_order; }
  int multiple() const { return m_multiple; }
  int outcome() const { return m_outcome; }
  int gold(int chair) const { return m_gold[chair]; }
  // Plays of each type made so far (TSDC_CARD_TYPE).
  int playsOfType(int type) const;
  // What happened, one line per event ("chair 1 plays 3 3 3"), for printing.
  const std::vector<std::string>& log() const { return m_log; }

 private:
  void DealStage(int stage, std::vector<Payload>& out);
  void Declared(int chair, uint8_t card, int kind, std::vector<Payload>& out);
  // The opponent `by` (or the next one) declares `kind` with its first ace among its
  // first `dealt` cards; none declares without one.
  void OpponentDeclares(int by, int kind, size_t dealt, std::vector<Payload>& out);
  void ReportDecline(std::vector<Payload>& out);
  void AfterDeclaring(std::vector<Payload>& out);
  void OpenKick(std::vector<Payload>& out);
  void Answered(int chair, int answer, int stage, std::vector<Payload>& out);
  void StartPlay(std::vector<Payload>& out);
  void Play(int chair, const Cards& cards, std::vector<Payload>& out);
  void RunServerTurns(std::vector<Payload>& out);
  Cards ChooseForServer(int chair) const;
  bool CanBeat(int chair) const;
  void EndGame(std::vector<Payload>& out);
  void SetChuColour(int suit);
  bool Active(int chair) const;
  int NextActive(int chair) const;
  int ActiveCount() const;
  bool TeamDone(int chair) const;
  int Partner(int chair) const { return (chair + 2) % 4; }

  Options m_options;
  Phase m_phase = kIdle;
  int m_stage = 0;
  Cards m_dealt[4];
  Cards m_hands[4];
  Cards m_chu;
  int m_declarer = -1;
  int m_declaredKind = 0;
  Cards m_declaredCards;
  bool m_dark = false;
  int m_multiple = 1;
  signed char m_answers[3][4];
  bool m_surrendered[4] = {false, false, false, false};
  std::vector<int> m_order;
  int m_turn = -1;
  bool m_leads = false;
  Cards m_last;
  int m_lastChair = -1;
  int m_passes = 0;
  int m_outcome = -1;
  int m_gold[4] = {0, 0, 0, 0};
  int m_playsOfType[13] = {0};
  std::vector<std::string> m_log;
};
