// `gameclient --play 6013`: an Anguo hand against the scripted dealer of its
// set-aside stages: the local seat sets tiles aside at every stage (one
// candidate more while the stage's rule wants it), then plays as the other
// mahjong rule sets' plays do.
#include <memory>

#include "AGMJGame.h"
#include "MJAutoPlayer.h"
#include "UI/Button.h"
#include "play/GamePlay.h"
#include "util/StringFormat.h"

namespace {

class AnGuoPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 3); }

  void ScriptServer(ScriptedTable& server) override {
    dealer_ = std::make_shared<AGMJ::AGMJHandDealer>(6013u);
    std::shared_ptr<AGMJ::AGMJHandDealer> dealer = dealer_;
    ScriptedTable* table = &server;
    const MJCore::RuleTraits& t = AGMJ::Traits();
    for (int n : {t.numbers.pushCardRequest, t.numbers.operateRequest, t.numbers.autoRequest, 63}) {
      server.OnClientSends(t.Opcode(n), [dealer, table](const loopback::ReceivedMessage& m,
                                                        std::vector<loopback::Outgoing>* out) {
        for (auto& payload : dealer->OnClient(m.opcode, m.payload))
          out->push_back({table->TableRoute(), payload});
      });
    }
  }

  void OnSeated(PlayContext& context) override {
    context.say("[安国麻将] seated: the dealer deals in set-aside stages");
    if (context.server == nullptr || dealer_ == nullptr) return;
    for (auto& payload : dealer_->Start()) context.server->PushBytes(payload, context.server->TableRoute());
  }

  void Frame(PlayContext& context) override {
    if (player_ == nullptr) player_ = std::make_unique<MJAutoPlayer>(context.say);
    auto* game = dynamic_cast<AGMJ::CAGMJGame*>(context.table);
    if (game != nullptr) Kou(*game, context);
    player_->Step(game);
    if (player_->SawResult()) hands_ = 1;
  }

  int HandsPlayed() const override { return hands_; }

 private:
  // Presses kou where the stage allows it.
  void Kou(AGMJ::CAGMJGame& game, PlayContext& context) {
    MJFamilyB::Player0* local = game.GetFamilySeat();
    CButton* kou = game.GetKouButton();
    if (local == nullptr || kou == nullptr || !kou->isVisible() || local->GetKouCards().empty()) return;
    const std::vector<BaseMJCard*>& candidates = local->GetKouCards();
    for (size_t j = 0; j < candidates.size() && !local->GetIsKouCard(local->GetKouCardSize()); ++j)
      if (!candidates[j]->IsSelected()) {
        candidates[j]->SetIsSelect(true);
        if (auto* card = dynamic_cast<MJFamilyB::Card*>(candidates[j])) card->SetIsClose(true);
      }
    if (!local->GetIsKouCard(local->GetKouCardSize())) return;
    context.say(Kestov::string_format2_t("扣牌: 第%d手 %d张", local->Getopcount() + 1,
                                         local->GetKouCardSize() == 0 ? 4 : local->GetKouCardSize()));
    game.CallBackOnKou(1);
  }

  std::shared_ptr<AGMJ::AGMJHandDealer> dealer_;
  std::unique_ptr<MJAutoPlayer> player_;
  int hands_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(AGMJ::kGameId, [] { return std::unique_ptr<IGamePlay>(new AnGuoPlay); });
