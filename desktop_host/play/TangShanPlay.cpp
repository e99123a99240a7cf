// `gameclient --play 6015`: a Tangshan hand against the core's scripted dealer;
// the local seat never throws a wild tile.
#include "TSMJDealer.h"
#include "TSMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(TSMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(TSMJ::MakeDealerRules(), "唐山麻将", 6015u));
});
