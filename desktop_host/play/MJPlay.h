// `gameclient --play ID` for a mahjong rule set of the core: in process, the
// core's scripted dealer plays the server's side in the rule set's own
// messages (the opponents draw and throw their draw away; from the sixth draw
// on the player is offered a self-drawn hu); the local seat discards each
// drawn tile and takes any hu, and every move and the result are printed.
#pragma once

#include <memory>
#include <string>

#include "MJAutoPlayer.h"
#include "MJGame.h"
#include "MJHandDealer.h"
#include "play/GamePlay.h"

class MJPlay : public IGamePlay {
 public:
  MJPlay(MJCore::DealerRules rules, const char* name, uint32_t seed)
      : rules_(rules), name_(name), seed_(seed) {}

  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 3); }

  void ScriptServer(ScriptedTable& server) override {
    dealer_ = std::make_shared<MJCore::MJHandDealer>(rules_, seed_);
    std::shared_ptr<MJCore::MJHandDealer> dealer = dealer_;
    ScriptedTable* table = &server;
    const MJCore::RuleTraits& t = *rules_.traits;
    for (int n : {t.numbers.pushCardRequest, t.numbers.operateRequest, t.numbers.autoRequest}) {
      server.OnClientSends(t.Opcode(n), [dealer, table](const loopback::ReceivedMessage& m,
                                                        std::vector<loopback::Outgoing>* out) {
        for (auto& payload : dealer->OnClient(m.opcode, m.payload))
          out->push_back({table->TableRoute(), payload});
      });
    }
  }

  void OnSeated(PlayContext& context) override {
    context.say(std::string("[") + name_ + "] seated: the dealer deals");
    if (context.server == nullptr || dealer_ == nullptr) return;
    for (auto& payload : dealer_->Start()) context.server->PushBytes(payload, context.server->TableRoute());
  }

  void Frame(PlayContext& context) override {
    if (player_ == nullptr) player_ = std::make_unique<MJAutoPlayer>(context.say);
    auto* game = dynamic_cast<MJGame*>(context.table);
    player_->Step(game);
    if (player_->SawResult()) hands_ = 1;
  }

  int HandsPlayed() const override { return hands_; }

 private:
  MJCore::DealerRules rules_;
  const char* name_;
  uint32_t seed_;
  std::shared_ptr<MJCore::MJHandDealer> dealer_;
  std::unique_ptr<MJAutoPlayer> player_;
  int hands_ = 0;
};
