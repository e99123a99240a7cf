// `gameclient --play 6013`: an Anguo hand against the scripted dealer of its
// set-aside stages: the local seat sets tiles aside at every stage (one
// candidate more while the stage's rule wants it), then plays as the other
// mahjong rule sets' plays do.
#include <memory>

#include "AGMJDealer.h"
#include "AGMJGame.h"
#include "UI/Button.h"
#include "play/MJPlay.h"
#include "util/StringFormat.h"

namespace {

// The set-aside request besides the core's three.
const int kKouRequest = 63;

class AnGuoPlay : public MJDealerPlay<AGMJ::AGMJHandDealer> {
 public:
  AnGuoPlay()
      : MJDealerPlay(AGMJ::Traits(),
                     [] { return std::make_shared<AGMJ::AGMJHandDealer>(6013u, 6, kClaimDiscard); },
                     "[安国麻将] seated: the dealer deals in set-aside stages", {kKouRequest}) {}

 protected:
  // Presses kou where the stage allows it.
  void BeforeStep(MJGame& table, PlayContext& context) override {
    auto* game = dynamic_cast<AGMJ::CAGMJGame*>(&table);
    if (game == nullptr) return;
    MJFamilyB::Player0* local = game->GetFamilySeat();
    CButton* kou = game->GetKouButton();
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
    game->CallBackOnKou(1);
  }
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(AGMJ::kGameId, [] { return std::unique_ptr<IGamePlay>(new AnGuoPlay); });
