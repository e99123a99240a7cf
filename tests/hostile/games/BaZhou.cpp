// Bazhou's messages (6011) for the hostile-server harness: every server message
// of the family with chairs, tiles, operations and list lengths out of range.
#include "BZMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_BZMJ_GAMEEND m;
  FillGameEnd(m, f);
  Ints(m.fans, f, 12);
  m.jiaFeng = static_cast<int>(f.Between(-2, 5));
  m.zhenFeng = static_cast<int>(f.Between(-2, 5));
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6011, 4, &GameStart<trelon::MSG_BZMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_BZMJ_RECONNECT>);
