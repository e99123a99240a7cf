// Tangshan's messages (6015) for the hostile-server harness: every server
// message of the family with chairs, tiles, operations and list lengths out of
// range.
#include "MJHostile.h"
#include "TSMJMessages.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_TSMJ_GAMEEND m;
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
  Ints(m.fans, f, 30);
  m.genZhuang = f.Bool();
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(
    6015, 4, Hostile("60150010 game start", &CommonGameStart<trelon::MSG_TSMJ_GAMESTART>),
    Hostile("60150011 discard", &PushCard<trelon::MSG_TSMJ_PUSHCARD>),
    Hostile("60150012 draw", &PickCard<trelon::MSG_TSMJ_PICKCARD>),
    Hostile("60150013 offer", &Operate<trelon::MSG_TSMJ_OPERATE>),
    Hostile("60150014 operation", &OperateNotify<trelon::MSG_TSMJ_OPERATE_NOTIFY>),
    Hostile("60150015 game end", &GameEnd),
    Hostile("60150016 reconnect",
            &DeclaringReconnect<trelon::MSG_TSMJ_RECONNECT, trelon::MSG_TSMJ_RECONNECT_USERCARD>),
    Hostile("60150017 auto", &Auto<trelon::MSG_TSMJ_AUTO>),
    Hostile("60150018 xiao", &Xiao<trelon::MSG_TSMJ_XIAO>));
