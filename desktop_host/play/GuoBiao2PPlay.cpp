// `gameclient --play 6001`: a two-player national-standard hand against the
// core's scripted dealer; the local seat never doubles.
#include "GB2PMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(GB2PMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(GB2PMJ::MakeDealerRules(), "二人麻将", 6001u));
});
