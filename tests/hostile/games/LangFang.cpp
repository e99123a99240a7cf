// Langfang's messages (6007) for the hostile-server harness: its own game
// start, game end and reconnect, and the family's shared messages.
#include "LFMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_LFMJ_GAMESTART m;
  m.banker = f.Chair();
  m.indicator = Tile(f);
  m.wild = Tile(f);
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_LFMJ_GAMEEND m;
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
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.xiaGa.Get().push_back(f.Bool());
  Ints(m.fans, f, 12);
  Ints(m.extra13, f, 4);
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  trelon::MSG_LFMJ_RECONNECT m;
  m.banker = f.Chair();
  m.wild = Tile(f);
  m.remain = f.Int();
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.autoPlay.Get().push_back(f.Bool());
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.xiaGa.Get().push_back(f.Bool());
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    trelon::MSG_LFMJ_RECONNECT_USERCARD u;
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

loopback::Bytes XiaGaNotify(HostileFiller& f) {
  trelon::MSG_LFMJ_XIAGA_NOTIFY m;
  m.chair = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes XiaGaTimeout(HostileFiller&) {
  trelon::MSG_LFMJ_XIAGA_TIMEOUT m;
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(6007, 4, Hostile("60070010 game start", &GameStart),
                    Hostile("60070011 discard", &PushCard<trelon::MSG_LFMJ_PUSHCARD>),
                    Hostile("60070012 draw", &PickCard<trelon::MSG_LFMJ_PICKCARD>),
                    Hostile("60070013 offer", &Operate<trelon::MSG_LFMJ_OPERATE>),
                    Hostile("60070014 operation", &OperateNotify<trelon::MSG_LFMJ_OPERATE_NOTIFY>),
                    Hostile("60070015 game end", &GameEnd), Hostile("60070016 reconnect", &Reconnect),
                    Hostile("60070017 auto", &Auto<trelon::MSG_LFMJ_AUTO>),
                    Hostile("60070019 XiaGa notice", &XiaGaNotify),
                    Hostile("60070020 XiaGa time-out", &XiaGaTimeout));
