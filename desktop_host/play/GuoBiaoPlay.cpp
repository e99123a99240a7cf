// `gameclient --play 6030`: a four-player national-standard hand against the core's scripted dealer.
#include "GBMJDealer.h"
#include "GBMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(GBMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(GBMJ::MakeDealerRules(), "大众麻将", 6030u));
});
