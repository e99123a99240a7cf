// `gameclient --play 6018`: a Chengde hand against the core's scripted dealer.
#include "CDMJDealer.h"
#include "CDMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(CDMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(CDMJ::MakeDealerRules(), "承德麻将", 6018u));
});
