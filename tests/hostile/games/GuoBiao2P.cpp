// The two-player national-standard messages (6001) for the hostile-server
// harness: every server message of the game with chairs, tiles, operations
// and list lengths out of range.
#include "GB2PMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

trelon::GB2PMJ_MISSION Mission(HostileFiller& f) {
  trelon::GB2PMJ_MISSION m;
  m.op = Op(f);
  m.card = Tile(f);
  m.multiple = f.Int();
  return m;
}

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_GB2PMJ_GAMESTART m;
  m.banker = f.Chair();
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  m.mission = Mission(f);
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_GB2PMJ_GAMEEND m;
  m.kind = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.winner = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  m.winTile = Tile(f);
  Ints(m.gold, f, 4);
  for (int64_t i = f.Between(0, 12); i > 0; --i) {
    trelon::GB2PMJ_FAN fan;
    fan.name = Tiles(f, 8);
    fan.count = f.Int();
    m.fans.Get().push_back(fan);
  }
  m.doubles = f.Int();
  m.mission = f.Int();
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_GB2PMJ_RECONNECT m;
  m.banker = f.Chair();
  m.remain = f.Int();
  Bools(m.autoPlay, f, 4);
  for (int64_t i = f.Between(0, 4); i > 0; --i) {
    trelon::MSG_GB2PMJ_RECONNECT_USERCARD u;
    u.discards = Tiles(f, 30);
    Operates(u.melds, f);
    u.hand = Tiles(f, 16);
    u.flowers = f.Int();
    u.ting = f.Bool();
    m.chairs.Get().push_back(u);
  }
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operates(m.operates, f);
  Tings(m.tings, f);
  m.guoHuFan = f.Int();
  m.mission = Mission(f);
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

loopback::Bytes ShowCards(HostileFiller& f) {
  trelon::MSG_GB2PMJ_SHOWCARDS m;
  m.chair = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(6001, 2, Hostile("60010010 game start", &GameStart),
                    Hostile("60010011 discard", &PushCard<trelon::MSG_GB2PMJ_PUSHCARD>),
                    Hostile("60010012 draw", &PickCard<trelon::MSG_GB2PMJ_PICKCARD>),
                    Hostile("60010013 offer", &Operate<trelon::MSG_GB2PMJ_OPERATE>),
                    Hostile("60010014 operation", &OperateNotify<trelon::MSG_GB2PMJ_OPERATE_NOTIFY>),
                    Hostile("60010015 game end", &GameEnd), Hostile("60010016 reconnect", &Reconnect),
                    Hostile("60010017 auto", &Auto<trelon::MSG_GB2PMJ_AUTO>),
                    Hostile("60010018 flowers", &BuHuaDeliver),
                    Hostile("60010019 flying flowers", &BuHuaAnimation), Hostile("60010020 double", &GuoHu),
                    Hostile("60010021 mission", &MissionComplete),
                    Hostile("60010022 shown hand", &ShowCards));
