// The two-player national-standard messages (6001) for the hostile-server
// harness: every server message of the game with chairs, tiles, operations
// and list lengths out of range.
#include "GB2PMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

// Shared by the start and the reconnect, so both carry a mission of the same shape. Operation,
// tile and multiple are independent, so they need not make sense together.
trelon::GB2PMJ_MISSION Mission(HostileFiller& f) {
  trelon::GB2PMJ_MISSION m;
  m.op = Op(f);
  m.card = Tile(f);
  m.multiple = f.Int();
  return m;
}

loopback::Bytes StartWithMission(HostileFiller& f) {
  trelon::MSG_GB2PMJ_GAMESTART m;
  FillGameStart(m, f);
  m.mission = Mission(f);
  return loopback::Encode(m);
}

// The draw and the offer with a win-or-double offer now and then.
loopback::Bytes PickCard2P(HostileFiller& f) {
  trelon::MSG_GB2PMJ_PICKCARD m;
  m.remain = f.Int();
  m.chair = f.Chair();
  m.card = Tile(f);
  Operates(m.operates, f);
  Tings(m.tings, f);
  // Half the draws send 0 and half a random number, so that messages with and without a value here
  // are both common. The flag below is drawn apart and can contradict it.
  m.guoHuFan = f.Chance(0.5) ? 0 : f.Int();
  m.noDouble = f.Bool();
  return loopback::Encode(m);
}

// Carries the same offer fields as PickCard2P, but without a drawn tile or a remaining count.
loopback::Bytes Operate2P(HostileFiller& f) {
  trelon::MSG_GB2PMJ_OPERATE m;
  m.chair = f.Chair();
  Operates(m.operates, f);
  Tings(m.tings, f);
  m.guoHuFan = f.Chance(0.5) ? 0 : f.Int();
  m.noDouble = f.Bool();
  return loopback::Encode(m);
}

// Sets its fields one by one instead of calling FillGameEnd. The gold list, the fans and the
// doubles are unrelated draws, so the totals need not add up.
loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_GB2PMJ_GAMEEND m;
  m.kind = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.winner = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  m.winTile = Tile(f);
  Ints(m.gold, f, 4);
  NamedFans(m.fans, f);
  m.doubles = f.Int();
  m.mission = f.Int();
  return loopback::Encode(m);
}

loopback::Bytes ReconnectWithMission(HostileFiller& f) {
  trelon::MSG_GB2PMJ_RECONNECT m;
  // Passes 4 although the game seats two, while the four-player version leaves this argument out.
  FillReconnect(m, f, 4);
  // The loop must follow FillReconnect, which creates the chairs it walks.
  for (auto& u : m.chairs.Get()) {
    u.flowers = f.Int();
    u.ting = f.Bool();
  }
  m.guoHuFan = f.Int();
  m.noDouble = f.Bool();
  m.mission = Mission(f);
  // Drawn apart from the mission, so it can name a chair that is not in the game.
  m.missionChair = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes BuHuaDeliver(HostileFiller& f) {
  trelon::MSG_GB2PMJ_BUHUA_DELIVER m;
  m.chair = f.Chair();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  m.flowers = f.Int();
  return loopback::Encode(m);
}

loopback::Bytes BuHuaAnimation(HostileFiller& f) {
  trelon::MSG_GB2PMJ_BUHUA_ANIMATION m;
  m.chair = f.Chair();
  // Here the flowers are a list of tiles, whereas BuHuaDeliver sends them as a plain number.
  m.flowers = Tiles(f, 10);
  return loopback::Encode(m);
}

loopback::Bytes GuoHu(HostileFiller& f) {
  trelon::MSG_GB2PMJ_GUOHU m;
  m.chair = f.Chair();
  m.fan = f.Int();
  return loopback::Encode(m);
}

loopback::Bytes MissionComplete(HostileFiller& f) {
  trelon::MSG_GB2PMJ_MISSIONCOMPLETE m;
  m.chair = f.Chair();
  return loopback::Encode(m);
}

// Melds and hand are filled separately, so together they may hold more tiles than a player can
// have.
loopback::Bytes ShowCards(HostileFiller& f) {
  trelon::MSG_GB2PMJ_SHOWCARDS m;
  m.chair = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  return loopback::Encode(m);
}

}  // namespace

// PickCard2P takes the place of the default draw as the last argument. Operate2P has no such place
// and joins the extra messages in the list.
MJ_HOSTILE_RULE_SET(6001, 2, &StartWithMission, &GameEnd, &ReconnectWithMission,
                    {Hostile("60010018 flowers", &BuHuaDeliver),
                     Hostile("60010019 flying flowers", &BuHuaAnimation), Hostile("60010020 double", &GuoHu),
                     Hostile("60010021 mission", &MissionComplete),
                     Hostile("60010022 shown hand", &ShowCards),
                     Hostile("60010013 offer with a win-or-double offer", &Operate2P)},
                    &PickCard2P);
