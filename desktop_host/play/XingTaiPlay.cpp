// `gameclient --play 6020`: a Xingtai hand against the core's scripted dealer.
#include "XTMJDealer.h"
#include "XTMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(XTMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(XTMJ::MakeDealerRules(), "邢台麻将", 6020u));
});
