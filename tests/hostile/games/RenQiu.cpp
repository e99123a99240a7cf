// Renqiu's messages (6014) for the hostile-server harness: its own game
// start, game end and reconnect, and the family's shared messages.
#include "RQMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_RQMJ_GAMESTART m;
  m.banker = f.Chair();
  m.indicator = Tile(f);
  m.wild = Tile(f);
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_RQMJ_GAMEEND m;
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
  Ints(m.extra12, f, 4);
  m.xianMeng = Tiles(f, f.Chance(0.8) ? 12 : 40);
  Ints(m.meng, f, 14);
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_RQMJ_RECONNECT m;
  m.banker = f.Chair();
  m.wild = Tile(f);
  m.remain = f.Int();
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.autoPlay.Get().push_back(f.Bool());
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    trelon::MSG_RQMJ_RECONNECT_USERCARD u;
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

KESTOV_HOSTILE_GAME(6014, 4, Hostile("60140010 game start", &GameStart),
                    Hostile("60140011 discard", &PushCard<trelon::MSG_RQMJ_PUSHCARD>),
                    Hostile("60140012 draw", &PickCard<trelon::MSG_RQMJ_PICKCARD>),
                    Hostile("60140013 offer", &Operate<trelon::MSG_RQMJ_OPERATE>),
                    Hostile("60140014 operation", &OperateNotify<trelon::MSG_RQMJ_OPERATE_NOTIFY>),
                    Hostile("60140015 game end", &GameEnd), Hostile("60140016 reconnect", &Reconnect),
                    Hostile("60140017 auto", &Auto<trelon::MSG_RQMJ_AUTO>));
