// Zhangjiakou's messages (6016) for the hostile-server harness: the staged
// deal, draws, offers and notices with whole operation records (tiles with
// marks in and out of 0..2), and the game end and reconnect with per-chair
// lists of any length; chairs, tiles and counts out of range.
#include "MJHostile.h"
#include "ZJKMJMessages.h"

namespace {

using namespace mjhostile;

// Used for counts sent beside lists, and never computed from those lists, so the two can disagree.
int Count(HostileFiller& f) { return f.Chance(0.85) ? static_cast<int>(f.Between(0, 4)) : f.Int(); }

trelon::ZJKMJ_OPERATE Operation(HostileFiller& f) {
  trelon::ZJKMJ_OPERATE o;
  o.op = Op(f);
  // The number of cards does not depend on the operation, so any op can come with none or with
  // five. Tile and mark are separate draws, which pairs a good tile with a bad mark and the
  // reverse.
  for (int64_t i = f.Between(0, 5); i > 0; --i) {
    trelon::ZJKMJ_CARD c;
    c.tile = Tile(f);
    c.mark = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
    o.cards.Get().push_back(c);
  }
  // At least half of the operations carry a zero card, whatever their op is.
  o.card = f.Chance(0.5) ? Tile(f) : 0;
  return o;
}

// Appends without clearing, so callers pass the list of a message they have just created. The
// length is drawn once, from 0 to 6.
void Operations(tproto::VectorT<trelon::ZJKMJ_OPERATE, false, true>& list, HostileFiller& f) {
  for (int64_t i = f.Between(0, 6); i > 0; --i) list.Get().push_back(Operation(f));
}

loopback::Bytes Begin(HostileFiller& f) {
  trelon::MSG_ZJKMJ_GAMESTART m;
  m.banker = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes DeliverKou(HostileFiller& f) {
  trelon::MSG_ZJKMJ_DELIVER_KOU m;
  // Stage and limit mostly stay in a small range, with limit starting at -1, while remain below
  // has no usual range and is a raw Int() each time.
  m.stage = f.Chance(0.9) ? static_cast<int>(f.Between(0, 5)) : f.Int();
  m.tiles = Tiles(f, 6);
  m.limit = f.Chance(0.9) ? static_cast<int>(f.Between(-1, 5)) : f.Int();
  m.remain = f.Int();
  return loopback::Encode(m);
}

loopback::Bytes DeliverNotify(HostileFiller& f) {
  trelon::MSG_ZJKMJ_DELIVER_NOTIFY m;
  m.chair = f.Chair();
  m.tiles = Tiles(f, 6);
  // Drawn apart from the tiles above: a count of 4 can go with an empty list.
  m.kouCount = Count(f);
  m.mingCards = Tiles(f, 4);
  m.flowers = Count(f);
  m.whites = Count(f);
  m.complete = f.Bool();
  return loopback::Encode(m);
}

loopback::Bytes Draw(HostileFiller& f) {
  trelon::MSG_ZJKMJ_PICKCARD m;
  m.remain = f.Int();
  m.chair = f.Chair();
  m.card = Tile(f);
  m.flowers = Count(f);
  m.whites = Count(f);
  Operations(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes Offer(HostileFiller& f) {
  trelon::MSG_ZJKMJ_OPERATE m;
  m.chair = f.Chair();
  Operations(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes Notice(HostileFiller& f) {
  trelon::MSG_ZJKMJ_OPERATE_NOTIFY m;
  // The two chairs are independent, so a chair may be its own source.
  m.sourceChair = f.Chair();
  m.chair = f.Chair();
  m.operate = Operation(f);
  return loopback::Encode(m);
}

loopback::Bytes End(HostileFiller& f) {
  trelon::MSG_ZJKMJ_GAMEEND m;
  // Outcome, winner and discarder are not reconciled, so the end can name the same chair as both
  // winner and discarder under any outcome.
  m.outcome = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.banker = f.Chair();
  m.winner = f.Chair();
  m.discarder = f.Chair();
  Operations(m.melds, f);
  m.hand = Tiles(f, 16);
  m.kouCards = Tiles(f, 6);
  m.mingCards = Tiles(f, 4);
  m.winTile = Tile(f);
  Ints(m.gold, f, 6);
  Ints(m.score, f, 6);
  // The usual range begins at -1, so negative entries turn up even in ordinary draws, and the same
  // value can repeat.
  for (int64_t i = f.Between(0, 8); i > 0; --i)
    m.fans.Get().push_back(f.Chance(0.9) ? static_cast<int>(f.Between(-1, 19)) : f.Int());
  m.kouCount = Count(f);
  for (int64_t i = f.Between(0, 5); i > 0; --i) {
    trelon::ZJKMJ_MINGFENG w;
    // Four in five fall in 0x30 to 0x35, which is 48 to 53, and nothing stops one wind from
    // appearing twice.
    w.wind = f.Chance(0.8) ? static_cast<int>(f.Between(0x30, 0x35)) : f.Int();
    w.points = f.Chance(0.5) ? 20 : f.Int();
    m.mingFeng.Get().push_back(w);
  }
  m.flowers = Count(f);
  m.whites = Count(f);
  m.exposedGangs = Count(f);
  m.concealedGangs = Count(f);
  Bools(m.baoHu, f, 6);
  return loopback::Encode(m);
}

loopback::Bytes Rejoin(HostileFiller& f) {
  trelon::MSG_ZJKMJ_RECONNECT m;
  m.banker = f.Chair();
  m.remain = f.Int();
  Bools(m.autoPlay, f, 6);
  // Builds 0 to 6 chair records, each from a fresh object so that no melds carry over from the
  // previous chair. The autoPlay list above is filled separately and may differ in length.
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    trelon::MSG_ZJKMJ_RECONNECT_USERCARD u;
    u.discards = Tiles(f, 30);
    Operations(u.melds, f);
    u.hand = Tiles(f, 16);
    u.kouCount = Count(f);
    u.mingCards = Tiles(f, 4);
    u.flowers = Count(f);
    u.whites = Count(f);
    m.chairs.Get().push_back(u);
  }
  // Drawn without regard to how many records were built, so the chair on turn may have none.
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operations(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

}  // namespace

// Discard and auto use the shared templates, given only the message type; the other rows use the
// builders above.
KESTOV_HOSTILE_GAME(6016, 4, Hostile("60160010 game start", &Begin),
                    Hostile("60160011 deal stage", &DeliverKou),
                    Hostile("60160012 stage notice", &DeliverNotify),
                    Hostile("60160013 discard", &PushCard<trelon::MSG_ZJKMJ_PUSHCARD>),
                    Hostile("60160014 draw", &Draw), Hostile("60160015 offer", &Offer),
                    Hostile("60160016 operation", &Notice), Hostile("60160017 game end", &End),
                    Hostile("60160018 reconnect", &Rejoin),
                    Hostile("60160019 auto", &Auto<trelon::MSG_ZJKMJ_AUTO>));
