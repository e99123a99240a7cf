// LordDealer: a scripted Dou Di Zhu server for one table, for the end-to-end tests
// and the desktop host's --play 5001. It deals (from a seed), runs the calling and
// grabbing, hands the lord the bottom cards and referees the play of the local
// player against two scripted opponents, and ends the hand with the hands shown
// and the scores, spring included.
//
// It speaks the game's messages as payloads (opcode first, as on the wire): the
// caller puts them on the table's route. Opponents act at once, so that one client
// request may be answered by several messages, up to the local player's next turn.
//
// Opponents follow with the first hint of the client's rule book and lead their
// lowest group; that is enough to play whole hands, not to play well. A play of the
// local player that is not in its hand, not a play, or does not beat the last one
// is refused (logged) and answered with nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LordDealer {
 public:
  typedef std::vector<uint8_t> Cards;
  typedef std::string Payload;

  struct Options {
    int localChair = 0;
    uint32_t seed = 1;
    // The chair asked first; -1: from the seed.
    int firstCaller = -1;
    // Whether each chair's opponent calls (phase 1) and grabs (phase 16) when asked.
    bool opponentCalls[3] = {false, false, false};
    bool opponentGrabs[3] = {false, false, false};
    int baseScore = 10;
    int missionType = 9;
    int missionMultiple = 2;
    // Hands instead of a shuffle (each 17 cards, then 3 bottom cards), when set.
    std::vector<Cards> hands;
  };

  explicit LordDealer(const Options& options);

  // The deal and everything the opponents do before the local player must act.
  std::vector<Payload> Deal();
  // A request of the local player (call, play, automatic play off).
  std::vector<Payload> OnRequest(const Payload& payload);
  // Puts the local player into automatic play: the server plays its turns, from
  // now on (playNow) or from the next request on.
  std::vector<Payload> SetLocalAuto(bool on, bool playNow = true);
  // The state of the hand as a reconnecting client receives it.
  Payload Reconnect() const;

  enum Stage { kIdle = 0, kCalling = 1, kPlaying = 3, kOver = 4 };
  Stage stage() const { return m_stage; }
  int lord() const { return m_lord; }
  int turn() const { return m_turn; }
  bool localLeads() const { return m_turn == m_options.localChair && m_leads; }
  const Cards& hand(int chair) const { return m_hands[chair]; }
  const Cards& lastPlay() const { return m_last; }
  int lastChair() const { return m_lastChair; }
  int multiple() const { return m_multiple; }
  int spring() const { return m_spring; }
  int score(int chair) const { return m_scores[chair]; }
  // What happened, one line per event ("chair 1 plays 3 3 3 4"), for printing.
  const std::vector<std::string>& log() const { return m_log; }

  static std::string CardsText(const Cards& cards);

 private:
  void AskNextCaller(std::vector<Payload>& out);
  void Called(int chair, bool called, std::vector<Payload>& out);
  void StartPlay(std::vector<Payload>& out);
  void Play(int chair, const Cards& cards, std::vector<Payload>& out);
  void RunServerTurns(std::vector<Payload>& out);
  Cards ChooseForServer(int chair) const;
  bool CanBeat(int chair) const;
  void EndHand(int winner, std::vector<Payload>& out);
  int Next(int chair) const { return (chair + 1) % 3; }
  bool ServerPlays(int chair) const { return chair != m_options.localChair || m_localAuto; }

  Options m_options;
  Stage m_stage = kIdle;
  Cards m_hands[3];
  Cards m_bottom;
  // Calling: the chairs still to be asked, in order, and the phase of each ask.
  std::vector<int> m_askOrder;
  size_t m_asked = 0;
  int m_candidate = -1;
  int m_lord = -1;
  int m_multiple = 1;
  int m_turn = -1;
  bool m_leads = false;
  Cards m_last;
  int m_lastChair = -1;
  int m_plays[3] = {0, 0, 0};
  bool m_localAuto = false;
  int m_spring = 0;
  int m_scores[3] = {0, 0, 0};
  std::vector<std::string> m_log;
};
