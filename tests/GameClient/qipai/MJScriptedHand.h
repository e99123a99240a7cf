// A whole hand of a mahjong rule set of the core against its scripted dealer
// at the loopback server, the local seat played by MJAutoPlayer: the lines it
// printed, the last one the result. With claimDiscard k the next chair pengs
// the player's k-th discard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MJAutoPlayer.h"
#include "MJGame.h"
#include "MJHandDealer.h"
#include "testkit/GameTableEnv.h"

inline std::vector<std::string> PlayScriptedHand(testkit::GameTableEnv& env, MJGame* game,
                                                 const MJCore::DealerRules& rules, uint32_t seed, int winOn,
                                                 int claimDiscard = 0) {
  auto dealer = std::make_shared<MJCore::MJHandDealer>(rules, seed, winOn, claimDiscard);
  const MJCore::RuleTraits& t = *rules.traits;
  const loopback::Route route = testkit::TableTestEnv::TableRoute();
  auto answer = [dealer, route](const loopback::ReceivedMessage& m, testkit::Replies* out) {
    for (auto& payload : dealer->OnClient(m.opcode, m.payload)) out->push_back({route, payload});
  };
  for (int n : {t.numbers.pushCardRequest, t.numbers.operateRequest, t.numbers.autoRequest})
    env.Answer(t.Opcode(n), answer);
  for (auto& payload : dealer->Start()) env.ServerSendsBytes(payload, route);
  std::vector<std::string> lines;
  MJAutoPlayer player([&](const std::string& line) { lines.push_back(line); });
  for (int frame = 0; frame < 30 * 60 && !player.SawResult(); ++frame) {
    env.Frame();
    env.Drain();
    player.Step(game);
  }
  if (!player.SawResult() || !dealer->Finished()) lines.push_back("(no result)");
  return lines;
}
