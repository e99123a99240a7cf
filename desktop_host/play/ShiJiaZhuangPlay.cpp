// `gameclient --play 6012`: a Shijiazhuang hand against the core's scripted dealer.
#include "SJZMJDealer.h"
#include "SJZMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(SJZMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(SJZMJ::MakeDealerRules(), "石家庄麻将", 6012u));
});
