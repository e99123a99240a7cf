// Bazhou's messages (6011) for the hostile-server harness: every server message
// of the family with chairs, tiles, operations and list lengths out of range.
#include "BZMJMessages.h"
#include "HostileServer.h"

namespace {

int Tile(HostileFiller& f) {
  if (f.Chance(0.75)) {
    const int suit = static_cast<int>(f.Between(0, 3));
    return suit << 4 | static_cast<int>(f.Between(1, suit == 3 ? 7 : 9));
  }
  return f.Chance(0.5) ? 0 : f.Int();
}

int Op(HostileFiller& f) {
  static const int kOps[] = {0,   1,   2,   4,      8,           16,          32, 64,
                             128, 256, 512, 0x8000, 0x8000 | 64, 0x8000 | 128, 3,  0x7FFF};
  return f.Chance(0.9) ? kOps[f.Between(0, sizeof kOps / sizeof kOps[0] - 1)] : f.Int();
}

std::string Tiles(HostileFiller& f, int most) {
  std::string out;
  for (int64_t i = f.Between(0, most); i > 0; --i) out.push_back(static_cast<char>(Tile(f)));
  return out;
}

template <class Record>
void Operates(tproto::VectorT<Record, false, true>& list, HostileFiller& f) {
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    Record r;
    r.op = Op(f);
    r.card = Tile(f);
    list.Get().push_back(r);
  }
}

template <class Record>
void Tings(tproto::VectorT<Record, false, true>& list, HostileFiller& f) {
  for (int64_t i = f.Between(0, 3); i > 0; --i) {
    Record r;
    r.discard = Tile(f);
    r.tiles = Tiles(f, 10);
    for (int64_t k = f.Between(0, 10); k > 0; --k) r.fans.Get().push_back(f.Int());
    for (int64_t k = f.Between(0, 10); k > 0; --k) r.remains.Get().push_back(f.Int());
    list.Get().push_back(r);
  }
}

void Ints(tproto::VectorT<tproto::VariantIntT<int>, true, false>& list, HostileFiller& f, int most) {
  for (int64_t i = f.Between(0, most); i > 0; --i) list.Get().push_back(f.Int());
}

loopback::Bytes GameStart(HostileFiller& f) {
  trelon::MSG_BZMJ_GAMESTART m;
  m.banker = f.Chair();
  m.indicator = Tile(f);
  m.wild = Tile(f);
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  return loopback::Encode(m);
}

loopback::Bytes PushCard(HostileFiller& f) {
  trelon::MSG_BZMJ_PUSHCARD m;
  m.chair = f.Chair();
  m.card = Tile(f);
  if (f.Chance(0.3)) {
    m.ting->discard = Tile(f);
    m.ting->tiles = Tiles(f, 12);
  }
  return loopback::Encode(m);
}

loopback::Bytes PickCard(HostileFiller& f) {
  trelon::MSG_BZMJ_PICKCARD m;
  m.remain = f.Int();
  m.chair = f.Chair();
  m.card = Tile(f);
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes Operate(HostileFiller& f) {
  trelon::MSG_BZMJ_OPERATE m;
  m.chair = f.Chair();
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

loopback::Bytes OperateNotify(HostileFiller& f) {
  trelon::MSG_BZMJ_OPERATE_NOTIFY m;
  m.sourceChair = f.Chair();
  m.chair = f.Chair();
  m.op = Op(f);
  m.card = Tile(f);
  return loopback::Encode(m);
}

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
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.autoPlay.Get().push_back(f.Bool());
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

loopback::Bytes Auto(HostileFiller& f) {
  trelon::MSG_BZMJ_AUTO m;
  m.chair = f.Chair();
  m.autoPlay = f.Bool();
  return loopback::Encode(m);
}

}  // namespace

KESTOV_HOSTILE_GAME(6011, 4, Hostile("60110010 game start", &GameStart), Hostile("60110011 discard", &PushCard),
                    Hostile("60110012 draw", &PickCard), Hostile("60110013 offer", &Operate),
                    Hostile("60110014 operation", &OperateNotify), Hostile("60110015 game end", &GameEnd),
                    Hostile("60110016 reconnect", &Reconnect), Hostile("60110017 auto", &Auto));
