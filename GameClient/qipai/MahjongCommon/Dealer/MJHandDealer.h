// MJHandDealer: the server's side of one scripted hand of a rule set of the
// core, for the desktop host's --play and for tests: it shuffles a wall from
// a seed, deals the local player (chair 0, the banker) 14 tiles and the
// others 13, lets the opponents draw and throw their draw away, offers the
// local player every draw with a discard, and from the `winOnDraw`-th draw on
// a self-drawn hu. With `claimDiscard` k the next chair pengs the local
// player's k-th discard (the tile leaves the player's discard row) and throws a
// tile of its own before the others draw. A hu request ends the hand with the
// rule set's game end; an empty wall ends it drawn.
//
// It speaks payloads only (opcode first): the caller routes them. The rule
// set encodes its own game start and game end.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "MJMessages.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace MJCore {

using Payload = std::vector<uint8_t>;

struct DealerRules {
  const RuleTraits* traits = nullptr;
  std::function<Payload(const GameStart& start)> encodeStart;
  std::function<Payload(const GameEnd& end, uint8_t winTile, const std::string& hand)> encodeEnd;
  // A family whose draw has its own layout encodes it; the core's draw when empty.
  std::function<Payload(const trelon::MJMSG_PICKCARD& pick)> encodePick;
  // Likewise the offer.
  std::function<Payload(const trelon::MJMSG_OPERATE& offer)> encodeOperate;
  // The rule set's reconnect message; without it the dealer restores no hand.
  std::function<Payload(const Reconnect& state)> encodeReconnect;
};

class MJHandDealer {
 public:
  MJHandDealer(const DealerRules& rules, uint32_t seed, int winOnDraw = 6, int claimDiscard = 0);

  std::vector<Payload> Start();
  std::vector<Payload> OnClient(uint32_t opcode, const Payload& payload);
  bool Finished() const { return finished_; }
  // The hand as it stands, for the local player logging in again (it is always
  // the local player's turn between two requests); empty before the deal,
  // after the end, or without the rule set's encoder.
  Payload Reconnect() const;
  const std::string& LocalHand() const { return hand_; }
  int Remain() const { return static_cast<int>(wall_.size()); }

 private:
  void DrawForLocal(std::vector<Payload>* out);
  void EndHand(int kind, uint8_t winTile, std::vector<Payload>* out);
  int32_t Op(int n) const { return rules_.traits->Opcode(n); }
  Payload EncodePick(trelon::MJMSG_PICKCARD& pick) const;
  // The chairs at the table (the traits' seats, at most four).
  int Seats() const { return rules_.traits->seatCount < 4 ? rules_.traits->seatCount : 4; }

  DealerRules rules_;
  std::mt19937 random_;
  int winOnDraw_;
  int claimDiscard_;
  int discards_ = 0;  // the local player's
  uint8_t wild_ = 0;
  // What a reconnect shows of each chair: its discard row, its melds and how
  // many tiles another chair holds.
  std::string rows_[4];
  std::vector<MJ_OPERATE> melds_[4];
  int held_[4] = {0, 13, 13, 13};
  std::string wall_;
  std::string hand_;
  int draws_ = 0;
  bool finished_ = false;
  bool started_ = false;
};

}  // namespace MJCore
