// Langfang's messages (6007) for the hostile-server harness: its own game
// start, game end and reconnect, its XiaGa notices, and the family's shared
// messages.
#include "LFMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_LFMJ_GAMEEND m;
  FillGameEnd(m, f);
  Bools(m.xiaGa, f, 6);
  Ints(m.fans, f, 12);
  Ints(m.extra13, f, 4);
  return loopback::Encode(m);
}

loopback::Bytes LFReconnect(HostileFiller& f) {
  trelon::MSG_LFMJ_RECONNECT m;
  FillReconnect(m, f);
  Bools(m.xiaGa, f, 6);
  return loopback::Encode(m);
}

loopback::Bytes XiaGaNotify(HostileFiller& f) {
  trelon::MSG_LFMJ_XIAGA_NOTIFY m;
  m.chair = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes XiaGaTimeout(HostileFiller&) {
  trelon::MSG_LFMJ_XIAGA_TIMEOUT m;
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6007, 4, &GameStart<trelon::MSG_LFMJ_GAMESTART>, &GameEnd, &LFReconnect,
                    {Hostile("60070019 XiaGa notice", &XiaGaNotify),
                     Hostile("60070020 XiaGa time-out", &XiaGaTimeout)});
