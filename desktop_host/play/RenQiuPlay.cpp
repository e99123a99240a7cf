// `gameclient --play 6014`: a Renqiu hand against the core's scripted dealer.
#include "RQMJDealer.h"
#include "RQMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(RQMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(RQMJ::MakeDealerRules(), "任丘麻将", 6014u));
});
