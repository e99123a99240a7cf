// The server's side of Hold'em hands for the desktop host's --play and the tests:
// the local player (seat 0) and two opponents (seats 1 and 2) who call every bet.
// Each client record gets the records a game server would answer with; the
// local player wins every showdown, a fold gives the pot to the first opponent.
#pragma once

#include <cstdint>
#include <vector>

#include "HoldemRecords.h"

namespace Holdem {

class HoldemDealer {
 public:
  using Bytes = std::vector<uint8_t>;

  HoldemDealer(uint32_t localUserId, uint32_t opponent1, uint32_t opponent2);

  // The table as the joining player sees it.
  std::vector<Bytes> Start();
  // The answers to a record the client sent (opcode first).
  std::vector<Bytes> OnClient(const Bytes& payload);
  int HandsDealt() const { return hands_; }
  // What waits for the client's board animation (the turn after new board
  // cards): a server sends it once the cards have been turned, about 3 s later.
  std::vector<Bytes> TakeAfterBoard();
  bool HasAfterBoard() const { return !afterBoard_.empty(); }
  // The table of the running hand as the local player sees it on logging in again
  // (seats, chips, bets, own cards, board, pots, whose turn); empty between hands.
  std::vector<Bytes> Reconnect() const;

 private:
  HelloToMe Hello() const;
  NeedAction Need() const;  // the local player's turn
  void NewHand(std::vector<Bytes>* out);
  void Turn(std::vector<Bytes>* out);
  void Acted(int seat, int action, int amount, std::vector<Bytes>* out);
  void EndRound(std::vector<Bytes>* out);
  void Result(std::vector<Bytes>* out);

  uint32_t users_[3];
  int chips_[3] = {0, 4000, 4000};
  int roundBet_[3] = {};
  int lastAction_[3] = {};
  bool inHand_[3] = {};
  uint8_t hole_[3][2] = {};
  uint8_t board_[5] = {};
  int stage_ = 0;
  int pot_ = 0;
  int dealer_ = 2;
  int hands_ = 0;
  bool seated_ = false;
  bool awaitingResultEnd_ = false;
  std::vector<Bytes> afterBoard_;
};

}  // namespace Holdem
