// ZJKMJDealer: the server's side of one scripted Zhangjiakou hand, for the
// desktop host's --play and for tests: the game start, the four deal stages
// (each waits for the local player's set-aside answer, then tells every
// chair what it received; the tiles set aside or winds shown are reported
// back as asked), then the core's scripted hand (MJHandDealer) in
// Zhangjiakou's own draw, offer, notice and game-end layouts.
//
// ZJKMJAutoPlayer plays the local seat by itself: no at every stage, a hu
// when offered, else a pass, and each drawn tile discarded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MJAutoPlayer.h"
#include "MJHandDealer.h"
#include "ZJKMJRules.h"

namespace ZJKMJ {

class ZJKMJDealer {
 public:
  // claimDiscard: the next chair pengs the local player's discard of that count (the core's dealer).
  explicit ZJKMJDealer(uint32_t seed, int claimDiscard = 0);

  std::vector<MJCore::Payload> Start();
  std::vector<MJCore::Payload> OnClient(uint32_t opcode, const MJCore::Payload& payload);
  bool Finished() const { return hand_.Finished(); }
  // The hand as it stands in Zhangjiakou's reconnect, the local player's
  // set-aside tiles and shown winds apart from its hand; empty before the deal
  // is over (the stages are not restored) and after the end.
  MJCore::Payload Reconnect() const;
  int Stage() const { return stage_; }
  // The opcodes the dealer answers.
  static std::vector<uint32_t> ClientOpcodes();

 private:
  std::vector<MJCore::Payload> NextStage(const std::string& kou, const std::string& ming);
  std::vector<MJCore::Payload> Translate(std::vector<MJCore::Payload> payloads) const;

  MJCore::MJHandDealer hand_;
  std::string local_;  // the local player's fourteen tiles, dealt in stages of 4, 4, 4, 2
  std::string kou_;    // what it set aside
  std::string ming_;   // and the winds it showed
  int stage_ = 0;
  std::vector<MJCore::Payload> firstTurn_;  // the banker's offer once the deal is over
};

class ZJKMJAutoPlayer : public MJAutoPlayer {
 public:
  using MJAutoPlayer::MJAutoPlayer;

 protected:
  bool AnswerBar(MJGame* game) override;

 private:
  int answeredBar_ = 0;
};

}  // namespace ZJKMJ
