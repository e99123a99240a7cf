// `gameclient --play 6001`: a two-player national-standard hand against the
// core's scripted dealer, whose hu comes as a win-or-double offer; the local
// seat takes the win, it never doubles.
#include "GB2PMJDealer.h"
#include "GB2PMJGame.h"
#include "play/MJPlay.h"

namespace {

class GuoBiao2PPlay : public MJPlay {
 public:
  GuoBiao2PPlay() : MJPlay(GB2PMJ::MakeDealerRules(), "二人麻将", 6001u) {}

 protected:
  void BeforeStep(MJGame& table, PlayContext& context) override {
    auto* game = dynamic_cast<GB2PMJ::GB2PMJGame*>(&table);
    GB2PMJ::GB2PMJGuoHuPanel* panel = game != nullptr ? game->GetGuoHuPanel() : nullptr;
    if (panel == nullptr || !panel->IsOwn()) return;
    context.say("胡 (不加倍)");
    panel->OnHuClicked();
  }
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(GB2PMJ::kGameId, [] { return std::unique_ptr<IGamePlay>(new GuoBiao2PPlay); });
