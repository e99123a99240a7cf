// Anguo's messages (6013) for the hostile-server harness: every server message
// of the family with chairs, tiles, stages, operations and list lengths out of
// range, the set-aside stages and their accepted notice among them.
#include "AGMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_AGMJ_GAMESTART m;
  m.banker = f.Chair();
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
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

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_AGMJ_RECONNECT m;
  FillPlainReconnect<trelon::MSG_AGMJ_RECONNECT, trelon::MSG_AGMJ_RECONNECT_USERCARD>(m, f);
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

KESTOV_HOSTILE_GAME(6013, 4, Hostile("60130010 game start (a set-aside stage)", &GameStart),
                    Hostile("60130011 discard", &PushCard<trelon::MSG_AGMJ_PUSHCARD>),
                    Hostile("60130012 draw", &PickCard<trelon::MSG_AGMJ_PICKCARD>),
                    Hostile("60130013 offer", &Operate<trelon::MSG_AGMJ_OPERATE>),
                    Hostile("60130014 operation", &OperateNotify<trelon::MSG_AGMJ_OPERATE_NOTIFY>),
                    Hostile("60130015 game end", &GameEnd), Hostile("60130016 reconnect", &Reconnect),
                    Hostile("60130017 auto", &Auto<trelon::MSG_AGMJ_AUTO>),
                    Hostile("60130064 set-aside accepted", &Accepted));
