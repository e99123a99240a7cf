// What the hostile-server harness feeds every mahjong rule set of the core:
// tiles (mostly real, sometimes 0 or any int), operation bits, tile strings,
// operation and ting lists of random length, and the messages the rule sets
// share, each under the rule set's own class.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "HostileServer.h"
#include "MJMessages.h"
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

// The fields only some layouts have: a wild tile (and its reveal tile) at
// game start and reconnect, a declaration per chair, the tiles a winner's
// wild tiles stand for. Filled where the message has them.
namespace detail {
template <class M>
auto Wild(M& m, HostileFiller& f, int) -> decltype(void(m.wild = 0)) {
  m.wild = Tile(f);
}
template <class M>
void Wild(M&, HostileFiller&, long) {}
template <class M>
auto Indicator(M& m, HostileFiller& f, int) -> decltype(void(m.indicator = 0)) {
  m.indicator = Tile(f);
}
template <class M>
void Indicator(M&, HostileFiller&, long) {}
template <class U>
auto Declaration(U& u, HostileFiller& f, int) -> decltype(void(u.declaration = 0)) {
  u.declaration = Op(f);
}
template <class U>
void Declaration(U&, HostileFiller&, long) {}
template <class M>
auto Substitutes(M& m, HostileFiller& f, int) -> decltype(void(m.substitutes = std::string())) {
  m.substitutes = Tiles(f, 6);
}
template <class M>
void Substitutes(M&, HostileFiller&, long) {}
}  // namespace detail

// A rule set's own game start of the common layout: banker, the reveal and
// wild tiles where it has them, wall, the dealt hand.
template <class M>
void FillGameStart(M& m, HostileFiller& f) {
  m.banker = f.Chair();
  detail::Indicator(m, f, 0);
  detail::Wild(m, f, 0);
  m.remain = f.Int();
  m.hand = Tiles(f, f.Chance(0.8) ? 14 : 40);
}

template <class M>
loopback::Bytes GameStart(HostileFiller& f) {
  M m;
  FillGameStart(m, f);
  return loopback::Encode(m);
}

// A rule set's own reconnect of the common layout: banker, the wild tile
// where it has one, wall, auto flags, up to `chairs` chairs' tiles (with a
// declaration each where the layout has one: 0, 256, 512 or any bits), the
// seat to act with its offers and the ting hints.
template <class M>
void FillReconnect(M& m, HostileFiller& f, int chairs = 6) {
  using UserCard = typename std::decay_t<decltype(m.chairs.Get())>::value_type;
  m.banker = f.Chair();
  detail::Wild(m, f, 0);
  m.remain = f.Int();
  Bools(m.autoPlay, f, chairs);
  for (int64_t i = f.Between(0, chairs); i > 0; --i) {
    UserCard u;
    u.discards = Tiles(f, 30);
    Operates(u.melds, f);
    u.hand = Tiles(f, 16);
    detail::Declaration(u, f, 0);
    m.chairs.Get().push_back(u);
  }
  m.turnChair = f.Chair();
  m.mustDiscard = f.Bool();
  Operates(m.operates, f);
  Tings(m.tings, f);
}

template <class M>
loopback::Bytes Reconnect(HostileFiller& f) {
  M m;
  FillReconnect(m, f);
  return loopback::Encode(m);
}

// The head of a game end with one winner: result (mostly 0 to 2), banker,
// winner, discarder, the winner's melds and tiles (with what its wild tiles
// stand for where the layout says), gold and score per chair.
template <class M>
void FillGameEnd(M& m, HostileFiller& f) {
  m.kind = f.Chance(0.9) ? static_cast<int>(f.Between(0, 2)) : f.Int();
  m.banker = f.Chair();
  m.winner = f.Chair();
  m.discarder = f.Chair();
  Operates(m.melds, f);
  m.hand = Tiles(f, 20);
  detail::Substitutes(m, f, 0);
  m.winTile = Tile(f);
  Ints(m.gold, f, 6);
  Ints(m.score, f, 6);
}

// A fan line of named fans with their counts.
template <class List>
void NamedFans(List& list, HostileFiller& f) {
  using Fan = typename std::decay_t<decltype(list.Get())>::value_type;
  for (int64_t i = f.Between(0, 12); i > 0; --i) {
    Fan fan;
    fan.name = Tiles(f, 8);
    fan.count = f.Int();
    list.Get().push_back(fan);
  }
}

using Builder = std::function<loopback::Bytes(HostileFiller&)>;

// A rule set's messages for the harness, in opcode order: its own game start,
// the core's discard, draw, offer and operation, its own game end and
// reconnect, the core's auto, then its own others. `draw`: a draw of the rule
// set's own in place of the core's.
template <int32_t Game>
HostileGame RuleSet(int32_t chairs, Builder start, Builder end, Builder reconnect,
                    std::vector<HostileMessage> others = {}, Builder draw = nullptr) {
  using namespace trelon;
  const auto name = [](int n, const char* what) { return std::to_string(Game * 10000 + n) + " " + what; };
  if (!draw) draw = &PickCard<MJGameMessage<MJMSG_PICKCARD, Game * 10000 + 12>>;
  std::vector<HostileMessage> messages = {
      Hostile(name(10, "game start"), std::move(start)),
      Hostile(name(11, "discard"), &PushCard<MJGameMessage<MJMSG_PUSHCARD, Game * 10000 + 11>>),
      Hostile(name(12, "draw"), std::move(draw)),
      Hostile(name(13, "offer"), &Operate<MJGameMessage<MJMSG_OPERATE, Game * 10000 + 13>>),
      Hostile(name(14, "operation"), &OperateNotify<MJGameMessage<MJMSG_OPERATE_NOTIFY, Game * 10000 + 14>>),
      Hostile(name(15, "game end"), std::move(end)),
      Hostile(name(16, "reconnect"), std::move(reconnect)),
      Hostile(name(17, "auto"), &Auto<MJGameMessage<MJMSG_AUTO, Game * 10000 + 17>>)};
  for (HostileMessage& m : others) messages.push_back(std::move(m));
  return HostileGame{Game, chairs, std::move(messages)};
}

}  // namespace mjhostile

// Registers a rule set's messages: MJ_HOSTILE_RULE_SET(6020, 4, &GameStart<..>, &GameEnd, &Reconnect<..>).
#define MJ_HOSTILE_RULE_SET(game, chairs, ...)                                    \
  static const bool KESTOV_HOSTILE_CONCAT(kestov_hostile_registered_, __LINE__) = \
      RegisterHostileGame(mjhostile::RuleSet<game>((chairs), __VA_ARGS__))
