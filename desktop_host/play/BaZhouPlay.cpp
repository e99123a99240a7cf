// `gameclient --play 6011`: a Bazhou hand against the core's scripted dealer.
#include "BZMJDealer.h"
#include "BZMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(BZMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(BZMJ::MakeDealerRules(), "霸州麻将", 6011u));
});
