// Chengde's messages (6018) for the hostile-server harness: every server message
// of the family with chairs, tiles, operations and list lengths out of range.
#include "CDMJMessages.h"
#include "MJHostile.h"

namespace {

using namespace mjhostile;

loopback::Bytes GameEnd(HostileFiller& f) {
  trelon::MSG_CDMJ_GAMEEND m;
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
  Bools(m.kaiKou, f, 6);
  m.genZhuang = f.Bool();
  Ints(m.gang, f, 6);
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(
    6018, 4, Hostile("60180010 game start", &CommonGameStart<trelon::MSG_CDMJ_GAMESTART>),
    Hostile("60180011 discard", &PushCard<trelon::MSG_CDMJ_PUSHCARD>),
    Hostile("60180012 draw", &PickCard<trelon::MSG_CDMJ_PICKCARD>),
    Hostile("60180013 offer", &Operate<trelon::MSG_CDMJ_OPERATE>),
    Hostile("60180014 operation", &OperateNotify<trelon::MSG_CDMJ_OPERATE_NOTIFY>),
    Hostile("60180015 game end", &GameEnd),
    Hostile("60180016 reconnect",
            &DeclaringReconnect<trelon::MSG_CDMJ_RECONNECT, trelon::MSG_CDMJ_RECONNECT_USERCARD>),
    Hostile("60180017 auto", &Auto<trelon::MSG_CDMJ_AUTO>),
    Hostile("60180018 xiao", &Xiao<trelon::MSG_CDMJ_XIAO>));
