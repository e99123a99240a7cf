// Handan's messages (6017) for the hostile-server harness: its own game
// start, game end and reconnect, and the family's shared messages.
#include "HDMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_HDMJ_GAMESTART m;
  m.banker = f.Chair();
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_HDMJ_GAMEEND m;
  m.kind = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.banker = f.Chair();
  m.discarder = f.Chair();
  for (int64_t i = f.Between(0, 4); i > 0; --i) {
    trelon::HDMJ_WINNER_INFO w;
    w.chair = f.Chair();
    Operates(w.melds, f);
    w.hand = Tiles(f, 20);
    w.winTile = Tile(f);
    Ints(w.fans, f, 12);
    m.winners.Get().push_back(w);
  }
  Ints(m.gold, f, 6);
  Ints(m.score, f, 6);
  Ints(m.extra7, f, 4);
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_HDMJ_RECONNECT m;
  m.banker = f.Chair();
  m.remain = f.Int();
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.autoPlay.Get().push_back(f.Bool());
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    trelon::MSG_HDMJ_RECONNECT_USERCARD u;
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

KESTOV_HOSTILE_GAME(6017, 4, Hostile("60170010 game start", &GameStart),
                    Hostile("60170011 discard", &PushCard<trelon::MSG_HDMJ_PUSHCARD>),
                    Hostile("60170012 draw", &PickCard<trelon::MSG_HDMJ_PICKCARD>),
                    Hostile("60170013 offer", &Operate<trelon::MSG_HDMJ_OPERATE>),
                    Hostile("60170014 operation", &OperateNotify<trelon::MSG_HDMJ_OPERATE_NOTIFY>),
                    Hostile("60170015 game end", &GameEnd), Hostile("60170016 reconnect", &Reconnect),
                    Hostile("60170017 auto", &Auto<trelon::MSG_HDMJ_AUTO>));
