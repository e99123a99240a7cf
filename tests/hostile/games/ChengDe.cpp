// Chengde's messages (6018) for the hostile-server harness: every server message
// of the family with chairs, tiles, declarations, operations and list lengths
// out of range.
#include "CDMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_CDMJ_GAMEEND m;
  FillGameEnd(m, f);
  Ints(m.fans, f, 12);
  Bools(m.kaiKou, f, 6);
  m.genZhuang = f.Bool();
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6018, 4, &GameStart<trelon::MSG_CDMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_CDMJ_RECONNECT>,
                    {Hostile("60180018 xiao", &Xiao<trelon::MSG_CDMJ_XIAO>)});
