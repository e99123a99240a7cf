/*
 * Wraps the core's scripted dealer so that a hand opens with set-aside stages. Start runs the
 * inner dealer at once but keeps back everything after its first message, sending stage 0 instead.
 * Each kou request then advances stage_, and the step to stage 4 releases the held messages. Other
 * requests go straight to the inner dealer, so Start has to come first.
 */
#include "AGMJDealer.h"

#include <string>

#include "AGMJRules.h"
#include "FBEncode.h"
#include "MJEncode.h"

namespace AGMJ {

namespace {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  // Stage 0 with rule 0: the dealer's stages follow as it answers.
  rules.encodeStart = MJCore::EncodeGameStart<trelon::MSG_AGMJ_GAMESTART, false>;
  // Builds the end message in Anguo's layout; the hand string is copied as given, and only a
  // self-drawn win gets a fan entry.
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_AGMJ_GAMEEND m;
    MJFamilyB::FillOutcome(m, end, winTile);
    m.hand = hand;
    if (end.kind == MJCore::kSelfDrawn) {
      // The two lists are parallel: each kind pushed needs its value pushed too.
      m.fanKinds.Get().push_back(0);
      m.fanValues.Get().push_back(1);
    }
    MJFamilyB::FillColumns(m.firstColumn, m.secondColumn, end);
    return MJCore::EncodePayload(m);
  };
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_AGMJ_RECONNECT, false>;
  return rules;
}

}  // namespace

AGMJHandDealer::AGMJHandDealer(uint32_t seed, int winOnDraw, int claimDiscard)
    : inner_(MakeDealerRules(), seed, winOnDraw, claimDiscard) {}

// Builds the message of stage k from the hand saved by Start. Each stage carries the tiles not yet
// dealt: a hand of 13 bytes gives 13, 9, 5 and 1 bytes for k = 0 to 3. Stage 4 has an empty hand
// and leaves rule and bound at the message's defaults.
MJCore::Payload AGMJHandDealer::Stage(int k) const {
  static const int kRules[4][2] = {{0, 0}, {1, 0}, {2, 3}, {3, 2}};
  trelon::MSG_AGMJ_GAMESTART m;
  m.banker = 0;
  m.remain = remain_;
  m.stage = k;
  const size_t dealt = static_cast<size_t>(k) * 4;
  // The size test comes before substr, which throws when its start lies beyond the end of the
  // string.
  m.hand = k < 4 && dealt < hand_.size() ? hand_.substr(dealt) : std::string();
  if (k < 4) {
    m.rule = kRules[k][0];
    m.bound = kRules[k][1];
  }
  return MJCore::EncodePayload(m);
}

std::vector<MJCore::Payload> AGMJHandDealer::Start() {
  std::vector<MJCore::Payload> out = inner_.Start();
  // Needed before begin() + 1 below, which is invalid on an empty vector.
  if (out.empty()) return out;
  hand_ = inner_.LocalHand();
  remain_ = inner_.Remain();
  opening_.assign(out.begin() + 1, out.end());
  stage_ = 0;
  return {Stage(0)};
}

std::vector<MJCore::Payload> AGMJHandDealer::OnClient(uint32_t opcode, const MJCore::Payload& payload) {
  if (opcode != trelon::MSG_AGMJ_SENDKOUCARDDATE::kOpcode) return inner_.OnClient(opcode, payload);
  std::vector<MJCore::Payload> out;
  // stage_ is -1 before Start and 4 after the phase; a kou request then gets an empty reply and
  // changes nothing.
  if (stage_ < 0 || stage_ > 3) return out;
  trelon::MSG_AGMJ_SENDUSERKOUCARD accepted;
  accepted.chair = 0;
  out.push_back(MJCore::EncodePayload(accepted));
  ++stage_;
  out.push_back(Stage(stage_));
  // The held opening must follow the closing stage, so the client leaves the phase before normal
  // play begins.
  if (stage_ == 4) out.insert(out.end(), opening_.begin(), opening_.end());
  return out;
}

}  // namespace AGMJ
