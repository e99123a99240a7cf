// Xingtai's messages (6020) for the hostile-server harness: its own game
// start, game end and reconnect (no wild tile), and the family's shared
// messages.
#include "XTMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_XTMJ_GAMEEND m;
  FillGameEnd(m, f);
  Ints(m.fans, f, 12);
  Ints(m.extra11, f, 4);
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6020, 4, &GameStart<trelon::MSG_XTMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_XTMJ_RECONNECT>);
