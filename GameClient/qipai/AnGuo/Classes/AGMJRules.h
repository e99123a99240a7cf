// The Anguo rule set (game id 6013) as data for the mahjong core: its traits,
// the decoders of its own reconnect and game end into the core's records,
// and the server's side of a scripted hand with its set-aside stages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AGMJMessages.h"
#include "MJHandDealer.h"
#include "MJRecords.h"
#include "MJTraits.h"

namespace AGMJ {

const int kGameId = 6013;

const MJCore::RuleTraits& Traits();

MJCore::Reconnect Decode(const trelon::MSG_AGMJ_RECONNECT& m);
// The core's record: outcome 1 is self-drawn, 2 a win on a discard; the
// first column as score, the second as gold.
MJCore::GameEnd Decode(const trelon::MSG_AGMJ_GAMEEND& m);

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
