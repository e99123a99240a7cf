// `gameclient --play 6030`: a four-player national-standard hand. In process,
// the scripted dealer of the mahjong core plays the server's side (the opponents draw and throw their
// draw away; from the sixth draw on the player is offered a self-drawn hu); the
// local seat discards each drawn tile and takes any hu, and every move and the
// result are printed.
#include <memory>

#include "GBMJGame.h"
#include "MJAutoPlayer.h"
#include "MJHandDealer.h"
#include "play/GamePlay.h"
#include "util/StringFormat.h"

namespace {

class GuoBiaoPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 3); }

  void ScriptServer(ScriptedTable& server) override {
    dealer_ = std::make_shared<MJCore::MJHandDealer>(GBMJ::MakeDealerRules(), 6030u);
    std::shared_ptr<MJCore::MJHandDealer> dealer = dealer_;
    ScriptedTable* table = &server;
    const MJCore::RuleTraits& t = GBMJ::Traits();
    for (int n : {t.numbers.pushCardRequest, t.numbers.operateRequest, t.numbers.autoRequest}) {
      server.OnClientSends(t.Opcode(n), [dealer, table](const loopback::ReceivedMessage& m,
                                                        std::vector<loopback::Outgoing>* out) {
        for (auto& payload : dealer->OnClient(m.opcode, m.payload))
          out->push_back({table->TableRoute(), payload});
      });
    }
  }

  void OnSeated(PlayContext& context) override {
    context.say("[大众麻将] seated: the dealer deals");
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
  std::shared_ptr<MJCore::MJHandDealer> dealer_;
  std::unique_ptr<MJAutoPlayer> player_;
  int hands_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(GBMJ::kGameId, [] { return std::unique_ptr<IGamePlay>(new GuoBiaoPlay); });
