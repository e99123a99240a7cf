// Shijiazhuang's messages (6012) for the hostile-server harness: every server
// message of the family with chairs, tiles, win flags, operations and list
// lengths out of range.
#include "MJHostile.h"
#include "SJZMJMessages.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_SJZMJ_GAMEEND m;
  m.outcome = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.provider = f.Chair();
  m.winner = f.Chair();
  Operates(m.melds, f);
  m.hand0 = Tiles(f, 20);
  m.hand1 = Tiles(f, 20);
  m.hand2 = Tiles(f, 20);
  m.hand3 = Tiles(f, 20);
  m.winTile = Tile(f);
  Ints(m.firstRow, f, 6);
  Ints(m.secondRow, f, 6);
  for (auto* kinds : {&m.fanKinds0, &m.fanKinds1, &m.fanKinds2, &m.fanKinds3}) Ints(*kinds, f, 8);
  for (auto* values : {&m.fanValues0, &m.fanValues1, &m.fanValues2, &m.fanValues3}) Ints(*values, f, 8);
  m.won0 = f.Bool();
  m.won1 = f.Bool();
  m.won2 = f.Bool();
  m.won3 = f.Bool();
  Tings(m.tings, f);
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6012, 4, &GameStart<trelon::MSG_SJZMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_SJZMJ_RECONNECT>);
