// TieRenDealer: a scripted TRSX server for one table, for the end-to-end tests and
// the desktop host's --play 5004. It names a banker, deals six cards a player from
// a seed, opens the matching phase (the opponents arrange by the hint at once and
// report finished), checks the local player's arrangement, reveals every hand
// stage by stage with its scores, names the great hands and ends with the scores.
//
// It speaks the game's messages as payloads (opcode first, as on the wire): the
// caller puts them on the table's route. One request of the local player may be
// answered by many messages, up to the game end.
//
// Scores: each group of a player against the banker's, base score a group; group 1
// by value (K high, A low), group 2 by ten-and-a-half points (a bust has none),
// group 3 by rank (豹子 first, 单张 last; of one rank the higher values); a tie goes
// to the banker. A 豹子 or 同花顺 in group 3 is a great hand: it takes twice the base
// score from every other player (the GREAT message), added to the game's scores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BankerDealerKit.h"

class TieRenDealer {
 public:
  typedef BankerDealerKit::Cards Cards;
  typedef BankerDealerKit::Payload Payload;

  struct Options : BankerDealerKit::TableOptions {
    // The banker's chair; -1 draws one among the seated.
    int banker = -1;
  };

  explicit TieRenDealer(const Options& options);

  // A new game: the banker and the deal of the local player's six cards.
  std::vector<Payload> Deal();
  // The matching phase: the 20 s to arrange, and the opponents' finished reports.
  std::vector<Payload> Matching();
  // A request of the local player (the finished arrangement); what does not fit the
  // stage or the dealt hand is refused (logged) and answered with nothing.
  std::vector<Payload> OnRequest(const Payload& payload);
  // The game as a reconnecting local player receives it (phase 3 while arranging,
  // 4 once shown).
  Payload Reconnect() const;

  enum Stage { kIdle = 0, kDealt = 1, kMatching = 3, kOver = 4 };
  Stage stage() const { return m_stage; }
  int banker() const { return m_banker; }
  const Cards& hand(int chair) const { return m_hands[chair]; }
  // The arrangement a chair finished with (six bytes in group order), empty before.
  const Cards& arranged(int chair) const { return m_arranged[chair]; }
  int jhType(int chair) const { return m_types[chair]; }
  int score(int chair) const { return m_scores[chair]; }
  int stageScore(int chair, int stage) const { return m_stageScores[chair][stage - 1]; }
  const std::vector<std::string>& log() const { return m_log; }

  static std::string CardsText(const Cards& cards) { return BankerDealerKit::CardsText(cards); }
  // The arrangement the hint makes of six cards: six bytes in group order and the
  // group-3 type.
  static Cards HintArrangement(const Cards& hand, int* jhType);

 private:
  bool Seated(int chair) const;
  std::vector<int> SeatedChairs() const;
  void Finish(int chair, const Cards& arranged, int type, std::vector<Payload>& out);
  void Show(std::vector<Payload>& out);

  Options m_options;
  BankerDealerKit::Random m_random;
  Stage m_stage = kIdle;
  int m_banker = -1;
  Cards m_hands[5];
  Cards m_arranged[5];
  int m_types[5] = {0, 0, 0, 0, 0};
  int m_scores[5] = {0, 0, 0, 0, 0};
  int m_stageScores[5][3] = {};
  std::vector<std::string> m_log;
};
