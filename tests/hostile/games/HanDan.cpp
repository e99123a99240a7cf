// Handan's messages (6017) for the hostile-server harness: its own game
// start, game end (several winners) and reconnect, and the family's shared
// messages.
#include "HDMJMessages.h"
#include "games/MJHostile.h"

namespace {

using namespace mjhostile;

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

}  // namespace

MJ_HOSTILE_RULE_SET(6017, 4, &GameStart<trelon::MSG_HDMJ_GAMESTART>, &GameEnd,
                    &Reconnect<trelon::MSG_HDMJ_RECONNECT>);
