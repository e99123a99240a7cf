// NiuNiuDealer: a scripted NiuNiu server for one table, for the end-to-end tests
// and the desktop host's --play 5002. It deals five cards a player from a seed,
// collects the bids (the local player's from its request, the opponents' from the
// options), names the banker (a tie among the highest bidders is drawn and sent as
// a random pick with the tied chairs), collects the bets, reveals the fifth card,
// checks the local player's declaration, shows every hand and ends with the scores.
//
// It speaks the game's messages as payloads (opcode first, as on the wire): the
// caller puts them on the table's route. Opponents act at once, so one request of
// the local player may be answered by several messages, up to its next choice.
//
// Scores: each player against the banker, the better hand type winning (a tie on
// type goes to the higher top card, value first, then suit); the winner's type sets
// the multiple (niu 7 to niu 9 two, niuniu three, the special hands five) and the
// amount is bet x multiple x base score; the banker takes or pays the sum.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BankerDealerKit.h"

class NiuNiuDealer {
 public:
  typedef BankerDealerKit::Cards Cards;
  typedef BankerDealerKit::Payload Payload;

  struct Options : BankerDealerKit::TableOptions {
    // What each chair's opponent bids (0..4) and bets (5..25).
    int opponentBids[5] = {1, 1, 1, 1, 1};
    int opponentBets[5] = {10, 10, 10, 10, 10};
  };

  explicit NiuNiuDealer(const Options& options);

  // A new hand: the deal of the local player's first four cards.
  std::vector<Payload> Deal();
  // A request of the local player (bid, bet, declaration); what does not fit the
  // stage is refused (logged) and answered with nothing.
  std::vector<Payload> OnRequest(const Payload& payload);
  // The state of the hand as a reconnecting local player receives it.
  Payload Reconnect() const;

  enum Stage { kIdle = 0, kBidding = 1, kBetting = 2, kShowing = 3, kOver = 4 };
  Stage stage() const { return m_stage; }
  int banker() const { return m_banker; }
  const Cards& hand(int chair) const { return m_hands[chair]; }
  int score(int chair) const { return m_scores[chair]; }
  int shownType(int chair) const { return m_types[chair]; }
  const std::vector<std::string>& log() const { return m_log; }

  // The server's hand type of five cards in any order (NN_CARD_TYPE).
  static int BestType(const Cards& cards);
  // The type of five cards as declared: 0 stays 0; 1 is read from the order (the
  // first three must make a niu); 11..13 must hold.
  static int DeclaredType(int declared, const Cards& cards);
  // The cards in showing order: a niu's three first.
  static Cards ShowingOrder(const Cards& cards);
  static std::string CardsText(const Cards& cards) { return BankerDealerKit::CardsText(cards); }

 private:
  bool Seated(int chair) const;
  void Bid(int chair, int bid, std::vector<Payload>& out);
  void NameBanker(std::vector<Payload>& out);
  void Bet(int chair, int bet, std::vector<Payload>& out);
  void Finish(std::vector<Payload>& out);
  void Show(int chair, int type, const Cards& cards, std::vector<Payload>& out);
  void EndHand(std::vector<Payload>& out);

  Options m_options;
  BankerDealerKit::Random m_random;
  Stage m_stage = kIdle;
  Cards m_hands[5];
  int m_bids[5] = {-1, -1, -1, -1, -1};
  int m_bets[5] = {0, 0, 0, 0, 0};
  int m_types[5] = {-1, -1, -1, -1, -1};
  Cards m_shown[5];
  int m_scores[5] = {0, 0, 0, 0, 0};
  int m_banker = -1;
  std::vector<std::string> m_log;
};
