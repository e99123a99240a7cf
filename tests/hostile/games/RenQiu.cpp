// Renqiu's messages (6014) for the hostile-server harness: its own game
// start, game end (with the XianMeng tiles) and reconnect, and the family's
// shared messages.
#include "RQMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_RQMJ_GAMEEND m;
  FillGameEnd(m, f);
  Ints(m.fans, f, 12);
  Ints(m.extra12, f, 4);
  m.xianMeng = Tiles(f, f.Chance(0.8) ? 12 : 40);
  Ints(m.meng, f, 14);
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6014, 4, &GameStart<trelon::MSG_RQMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_RQMJ_RECONNECT>);
