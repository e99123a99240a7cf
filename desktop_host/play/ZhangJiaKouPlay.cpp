// `gameclient --play 6016`: a Zhangjiakou hand against its scripted dealer:
// the deal in stages (the local seat answers no at every stage), then the
// hand as the other mahjong rule sets' plays go: each draw discarded, any hu
// taken, every move and the result printed.
#include <memory>

#include "ZJKMJDealer.h"
#include "ZJKMJGame.h"
#include "play/GamePlay.h"

namespace {

class ZhangJiaKouPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 3); }

  void ScriptServer(ScriptedTable& server) override {
    dealer_ = std::make_shared<ZJKMJ::ZJKMJDealer>(6016u);
    std::shared_ptr<ZJKMJ::ZJKMJDealer> dealer = dealer_;
    ScriptedTable* table = &server;
    for (uint32_t opcode : ZJKMJ::ZJKMJDealer::ClientOpcodes()) {
      server.OnClientSends(
          opcode, [dealer, table](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
            for (auto& payload : dealer->OnClient(m.opcode, m.payload))
              out->push_back({table->TableRoute(), payload});
          });
    }
  }

  void OnSeated(PlayContext& context) override {
    context.say("[张家口麻将] seated: the dealer deals in stages");
    if (context.server == nullptr || dealer_ == nullptr) return;
    for (auto& payload : dealer_->Start()) context.server->PushBytes(payload, context.server->TableRoute());
  }

  void Frame(PlayContext& context) override {
    if (player_ == nullptr) player_ = std::make_unique<ZJKMJ::ZJKMJAutoPlayer>(context.say);
    player_->Step(dynamic_cast<ZJKMJ::ZJKMJGame*>(context.table));
    if (player_->SawResult()) hands_ = 1;
  }

  int HandsPlayed() const override { return hands_; }

 private:
  std::shared_ptr<ZJKMJ::ZJKMJDealer> dealer_;
  std::unique_ptr<ZJKMJ::ZJKMJAutoPlayer> player_;
  int hands_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(ZJKMJ::kGameId, [] { return std::unique_ptr<IGamePlay>(new ZhangJiaKouPlay); });
