// `gameclient --play 6017`: a Handan hand against the core's scripted dealer.
#include "HDMJDealer.h"
#include "HDMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(HDMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(HDMJ::MakeDealerRules(), "邯郸麻将", 6017u));
});
