// The scripted hand's server side in Anguo's own messages, for the tests and
// the desktop host's --play 6013.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MJHandDealer.h"

namespace AGMJ {

// The server's side of a scripted hand: the core's dealer behind four
// set-aside stages (rules 0, 1, 2 with bound 3, 3 with bound 2), each next
// stage sent when the kou request of the last one comes (with the accepted
// notice), the stage ending the phase after the fourth; claimDiscard as the
// core's dealer has it.
class AGMJHandDealer {
 public:
  explicit AGMJHandDealer(uint32_t seed, int winOnDraw = 6, int claimDiscard = 0);
  std::vector<MJCore::Payload> Start();
  std::vector<MJCore::Payload> OnClient(uint32_t opcode, const MJCore::Payload& payload);
  bool Finished() const { return inner_.Finished(); }
  // The core's, once the set-aside stages are over; empty before.
  MJCore::Payload Reconnect() const { return stage_ >= 4 ? inner_.Reconnect() : MJCore::Payload(); }
  int Stage() const { return stage_; }

 private:
  MJCore::Payload Stage(int k) const;

  MJCore::MJHandDealer inner_;
  std::vector<MJCore::Payload> opening_;
  std::string hand_;
  int remain_ = 0;
  int stage_ = -1;
};

}  // namespace AGMJ
