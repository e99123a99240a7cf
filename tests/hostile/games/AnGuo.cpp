// Anguo's messages (6013) for the hostile-server harness: every server message
// of the family with chairs, tiles, stages, operations and list lengths out of
// range, the set-aside stages and their accepted notice among them.
#include "AGMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes StartOfAStage(HostileFiller& f) {
  trelon::MSG_AGMJ_GAMESTART m;
  FillGameStart(m, f);
  m.stage = f.Chance(0.9) ? static_cast<int>(f.Between(-1, 5)) : f.Int();
  m.bound = static_cast<int>(f.Between(-1, 5));
  m.rule = f.Chance(0.9) ? static_cast<int>(f.Between(0, 4)) : f.Int();
  m.answered = f.Bool();
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_AGMJ_GAMEEND m;
  m.outcome = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.provider = f.Chair();
  m.winner = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  m.winTile = Tile(f);
  Ints(m.fanKinds, f, 8);
  Ints(m.fanValues, f, 8);
  Ints(m.firstColumn, f, 6);
  Ints(m.secondColumn, f, 6);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes ReconnectWithKou(HostileFiller& f) {
  trelon::MSG_AGMJ_RECONNECT m;
  FillReconnect(m, f);
  for (auto& u : m.chairs.Get()) {
    u.kouCards = Tiles(f, 16);
    u.kouCount = f.Int();
  }
  m.stages = static_cast<int>(f.Between(-1, 6));
  return loopback::Encode(m);
}

loopback::Bytes Accepted(HostileFiller& f) {
  trelon::MSG_AGMJ_SENDUSERKOUCARD m;
  m.field1 = f.Int();
  m.field2 = f.Int();
  m.chair = f.Chair();
  return loopback::Encode(m);
}

}  // namespace

MJ_HOSTILE_RULE_SET(6013, 4, &StartOfAStage, &GameEnd, &ReconnectWithKou,
                    {Hostile("60130064 set-aside accepted", &Accepted)});
