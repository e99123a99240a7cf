// What the hostile-server harness feeds every mahjong rule set of the core:
// tiles (mostly real, sometimes 0 or any int), operation bits, tile strings,
// operation and ting lists of random length, and the messages the rule sets
// share, each under the rule set's own class.
#pragma once

#include <string>

#include "HostileServer.h"
#include "tproto/Fields.h"

namespace mjhostile {

inline int Tile(HostileFiller& f) {
  if (f.Chance(0.75)) {
    const int suit = static_cast<int>(f.Between(0, 3));
    return suit << 4 | static_cast<int>(f.Between(1, suit == 3 ? 7 : 9));
  }
  return f.Chance(0.5) ? 0 : f.Int();
}

inline int Op(HostileFiller& f) {
  static const int kOps[] = {0,   1,   2,   4,      8,           16,           32, 64,
                             128, 256, 512, 0x8000, 0x8000 | 64, 0x8000 | 128, 3,  0x7FFF};
  return f.Chance(0.9) ? kOps[f.Between(0, sizeof kOps / sizeof kOps[0] - 1)] : f.Int();
}

inline std::string Tiles(HostileFiller& f, int most) {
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

template <class List>
void Ints(List& list, HostileFiller& f, int most) {
  for (int64_t i = f.Between(0, most); i > 0; --i) list.Get().push_back(f.Int());
}

template <class List>
void Bools(List& list, HostileFiller& f, int most) {
  for (int64_t i = f.Between(0, most); i > 0; --i) list.Get().push_back(f.Bool());
}

// The core's shared messages of a rule set.
template <class M>
loopback::Bytes PushCard(HostileFiller& f) {
  M m;
  m.chair = f.Chair();
  m.card = Tile(f);
  if (f.Chance(0.3)) {
    m.ting->discard = Tile(f);
    m.ting->tiles = Tiles(f, 12);
  }
  return loopback::Encode(m);
}

template <class M>
loopback::Bytes PickCard(HostileFiller& f) {
  M m;
  m.remain = f.Int();
  m.chair = f.Chair();
  m.card = Tile(f);
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

template <class M>
loopback::Bytes Operate(HostileFiller& f) {
  M m;
  m.chair = f.Chair();
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

template <class M>
loopback::Bytes OperateNotify(HostileFiller& f) {
  M m;
  m.sourceChair = f.Chair();
  m.chair = f.Chair();
  m.op = Op(f);
  m.card = Tile(f);
  return loopback::Encode(m);
}

template <class M>
loopback::Bytes Auto(HostileFiller& f) {
  M m;
  m.chair = f.Chair();
  m.autoPlay = f.Bool();
  return loopback::Encode(m);
}

template <class M>
loopback::Bytes Xiao(HostileFiller& f) {
  M m;
  m.chair = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  return loopback::Encode(m);
}

// A rule set's own game start and reconnect of the common layout.
template <class M>
loopback::Bytes CommonGameStart(HostileFiller& f) {
  M m;
  m.banker = f.Chair();
  m.indicator = Tile(f);
  m.wild = Tile(f);
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
  return loopback::Encode(m);
}

// The reconnect of a layout without a wild tile: banker, wall, auto flags,
// the chairs' tiles, the seat to act with its offers and the ting hints.
template <class M, class UserCard>
void FillPlainReconnect(M& m, HostileFiller& f) {
  m.banker = f.Chair();
  m.remain = f.Int();
  Bools(m.autoPlay, f, 6);
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    UserCard u;
    u.discards = Tiles(f, 30);
    Operates(u.melds, f);
    u.hand = Tiles(f, 16);
    m.chairs.Get().push_back(u);
  }
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operates(m.operates, f);
  Tings(m.tings, f);
}

// With a declaration per chair (0, 256, 512 or any bits).
template <class M, class UserCard>
loopback::Bytes DeclaringReconnect(HostileFiller& f) {
  M m;
  m.banker = f.Chair();
  m.wild = Tile(f);
  m.remain = f.Int();
  Bools(m.autoPlay, f, 6);
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    UserCard u;
    u.discards = Tiles(f, 30);
    Operates(u.melds, f);
    u.hand = Tiles(f, 16);
    u.declaration = Op(f);
    m.chairs.Get().push_back(u);
  }
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operates(m.operates, f);
  Tings(m.tings, f);
  return loopback::Encode(m);
}

}  // namespace mjhostile
