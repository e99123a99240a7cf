// The four-player national-standard messages (6030) for the hostile-server
// harness: every server message of the game with chairs, tiles, operations
// and list lengths out of range.
#include "GBMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

// Adds the wind to the common start: eight in ten are 0 to 3, the rest any number.
loopback::Bytes StartWithWind(HostileFiller& f) {
  trelon::MSG_GBMJ_GAMESTART m;
  FillGameStart(m, f);
  m.wind = f.Chance(0.8) ? static_cast<int>(f.Between(0, 3)) : f.Int();
  return loopback::Encode(m);
}

// Replaces the rule set's usual draw because this message also carries a flower count.
loopback::Bytes Draw(HostileFiller& f) {
  trelon::MSG_GBMJ_PICKCARD m;
  m.remain = f.Int();
  m.chair = f.Chair();
  m.card = Tile(f);
  m.flowers = f.Int();
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_GBMJ_GAMEEND m;
  FillGameEnd(m, f);
  NamedFans(m.fans, f);
  return loopback::Encode(m);
}

loopback::Bytes ReconnectWithFlowers(HostileFiller& f) {
  trelon::MSG_GBMJ_RECONNECT m;
  FillReconnect(m, f);
  m.wind = f.Int();
  // Runs after FillReconnect, since it walks the chairs which that call created.
  for (auto& u : m.chairs.Get()) u.flowers = f.Int();
  return loopback::Encode(m);
}

loopback::Bytes BuHua(HostileFiller& f) {
  trelon::MSG_GBMJ_BUHUA m;
  m.chair = f.Chair();
  // One hand in five is asked for with 40 instead of 14, far beyond a normal hand.
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  m.flowers = f.Int();
  return loopback::Encode(m);
}

}  // namespace

// The last argument puts Draw in the place of the default draw, which the other four-player rule
// sets here keep.
MJ_HOSTILE_RULE_SET(6030, 4, &StartWithWind, &GameEnd, &ReconnectWithFlowers,
                    {Hostile("60300018 flowers", &BuHua)}, &Draw);
