// Bazhou's messages (6011) for the hostile-server harness: every server message
// of the family with chairs, tiles, operations and list lengths out of range.
#include "BZMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_BZMJ_GAMEEND m;
  m.kind = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.banker = f.Chair();
  m.winner = f.Chair();
  m.discarder = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  m.substitutes = Tiles(f, 6);
  m.winTile = Tile(f);
  Ints(m.gold, f, 6);
  Ints(m.score, f, 6);
  Ints(m.fans, f, 12);
  m.jiaFeng = static_cast<int>(f.Between(-2, 5));
  m.zhenFeng = static_cast<int>(f.Between(-2, 5));
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_BZMJ_RECONNECT m;
  m.banker = f.Chair();
  m.wild = Tile(f);
  m.remain = f.Int();
  Bools(m.autoPlay, f, 6);
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    trelon::MSG_BZMJ_RECONNECT_USERCARD u;
    u.discards = Tiles(f, 30);
    Operates(u.melds, f);
    u.hand = Tiles(f, 16);
    m.chairs.Get().push_back(u);
  }
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(6011, 4, Hostile("60110010 game start", &CommonGameStart<trelon::MSG_BZMJ_GAMESTART>),
                    Hostile("60110011 discard", &PushCard<trelon::MSG_BZMJ_PUSHCARD>),
                    Hostile("60110012 draw", &PickCard<trelon::MSG_BZMJ_PICKCARD>),
                    Hostile("60110013 offer", &Operate<trelon::MSG_BZMJ_OPERATE>),
                    Hostile("60110014 operation", &OperateNotify<trelon::MSG_BZMJ_OPERATE_NOTIFY>),
                    Hostile("60110015 game end", &GameEnd), Hostile("60110016 reconnect", &Reconnect),
                    Hostile("60110017 auto", &Auto<trelon::MSG_BZMJ_AUTO>));
