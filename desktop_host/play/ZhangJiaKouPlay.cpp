// `gameclient --play 6016`: Zhangjiakou hands against its scripted dealer:
// the deal in stages (the local seat answers no at every stage), then the
// hand as the other mahjong rule sets' plays go: each draw discarded, any hu
// taken, every move and the result printed; after a result the player
// continues and the dealer deals the next hand.
#include <memory>

#include "ZJKMJDealer.h"
#include "ZJKMJGame.h"
#include "play/MJPlay.h"

namespace {

// The set-aside and shown-wind answer besides the core's three requests.
const int kKouRequest = trelon::MSG_ZJKMJ_KOU_REQUEST::kOpcode - ZJKMJ::kGameId * 10000;

class ZhangJiaKouPlay : public MJDealerPlay<ZJKMJ::ZJKMJDealer, ZJKMJ::ZJKMJAutoPlayer> {
 public:
  ZhangJiaKouPlay()
      : MJDealerPlay(ZJKMJ::Traits(),
                     [] { return std::make_shared<ZJKMJ::ZJKMJDealer>(6016u, kClaimDiscard); },
                     "[张家口麻将] seated: the dealer deals in stages", {kKouRequest}) {}
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(ZJKMJ::kGameId, [] { return std::unique_ptr<IGamePlay>(new ZhangJiaKouPlay); });
