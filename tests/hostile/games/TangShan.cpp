// Tangshan's messages (6015) for the hostile-server harness: every server
// message of the family with chairs, tiles, declarations, operations and list
// lengths out of range.
#include "MJHostile.h"
#include "TSMJMessages.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_TSMJ_GAMEEND m;
  FillGameEnd(m, f);
  Ints(m.fans, f, 30);
  m.genZhuang = f.Bool();
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6015, 4, &GameStart<trelon::MSG_TSMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_TSMJ_RECONNECT>,
                    {Hostile("60150018 xiao", &Xiao<trelon::MSG_TSMJ_XIAO>)});
