// The four-player national-standard messages (6030) for the hostile-server
// harness: every server message of the game with chairs, tiles, operations
// and list lengths out of range.
#include "GBMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_GBMJ_GAMESTART m;
  m.banker = f.Chair();
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  m.wind = f.Chance(0.8) ? static_cast<int>(f.Between(0, 3)) : f.Int();
  return loopback::Encode(m);
}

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
  m.kind = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.banker = f.Chair();
  m.winner = f.Chair();
  m.discarder = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  m.winTile = Tile(f);
  Ints(m.gold, f, 6);
  Ints(m.score, f, 6);
  for (int64_t i = f.Between(0, 12); i > 0; --i) {
    trelon::GBMJ_FAN fan;
    fan.name = Tiles(f, 8);
    fan.count = f.Int();
    m.fans.Get().push_back(fan);
  }
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_GBMJ_RECONNECT m;
  m.banker = f.Chair();
  m.wind = f.Int();
  m.remain = f.Int();
  Bools(m.autoPlay, f, 6);
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    trelon::MSG_GBMJ_RECONNECT_USERCARD u;
    u.discards = Tiles(f, 30);
    Operates(u.melds, f);
    u.hand = Tiles(f, 16);
    u.flowers = f.Int();
    m.chairs.Get().push_back(u);
  }
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes BuHua(HostileFiller& f) {
  trelon::MSG_GBMJ_BUHUA m;
  m.chair = f.Chair();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  m.flowers = f.Int();
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(6030, 4, Hostile("60300010 game start", &GameStart),
                    Hostile("60300011 discard", &PushCard<trelon::MSG_GBMJ_PUSHCARD>),
                    Hostile("60300012 draw", &Draw),
                    Hostile("60300013 offer", &Operate<trelon::MSG_GBMJ_OPERATE>),
                    Hostile("60300014 operation", &OperateNotify<trelon::MSG_GBMJ_OPERATE_NOTIFY>),
                    Hostile("60300015 game end", &GameEnd), Hostile("60300016 reconnect", &Reconnect),
                    Hostile("60300017 auto", &Auto<trelon::MSG_GBMJ_AUTO>),
                    Hostile("60300018 flowers", &BuHua));
