// `gameclient --play 6007`: a Langfang hand against the core's scripted dealer.
#include "LFMJDealer.h"
#include "LFMJGame.h"
#include "play/MJPlay.h"

KESTOV_REGISTER_GAME_PLAY(LFMJ::kGameId, [] {
  return std::unique_ptr<IGamePlay>(new MJPlay(LFMJ::MakeDealerRules(), "廊坊麻将", 6007u));
});
