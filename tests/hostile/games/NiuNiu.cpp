// NiuNiu's messages for the hostile-server harness: every server message with every
// field random, and the shapes that reach deep into the table (real cards, a banker
// drawn among tied chairs, lists by chair of any length, the shown-cards map keyed by
// chairs), in any order.
#include "BankerHostile.h"
#include "HostileServer.h"
#include "NiuNiu/niuniu_messages_fill.h"

namespace {

using namespace trelon;
using trelon::msggen_fill::Fill;

using banker_hostile::Flags;
using banker_hostile::Length;

// Fixes the last argument at 0.8 for this game, so the builders below choose just a count.
std::string Cards(HostileFiller& f, int count) { return banker_hostile::Cards(f, count, 0.8); }

// One byte per entry, with a length of its own on each call. A negative value wraps when read as
// unsigned: -2 is stored as 0xFE, or 254.
std::string ByChair(HostileFiller& f) {
  std::string out;
  for (int i = 0, n = Length(f); i < n; ++i) out.push_back(static_cast<char>(f.Between(-2, 30)));
  return out;
}

loopback::Bytes Deal(HostileFiller& f) {
  MSG_NN_SENDCARD m;
  Fill(m, f);
  // Four cards come in 80% of the deals, the hand before the fifth card arrives; the rest hold 0
  // to 6, so empty, short and overlong hands occur too.
  m.cards = Cards(f, f.Chance(0.8) ? 4 : static_cast<int>(f.Between(0, 6)));
  return loopback::Encode(m);
}

loopback::Bytes Bid(HostileFiller& f) {
  MSG_NN_QIANG m;
  m.chair = f.Chair();
  // The two branches have different integer types, so the conditional yields a 64-bit value, and
  // the cast brings it back to the field's int.
  m.bid = static_cast<int>(f.Chance(0.8) ? f.Between(0, 4) : f.Int());
  return loopback::Encode(m);
}

// The fields are drawn independently: the banker may be missing from the tied chairs, and the
// random flag may be set while that list is empty.
loopback::Bytes Banker(HostileFiller& f) {
  MSG_NN_BANKER m;
  m.banker = f.Chair();
  m.betLimit = static_cast<int>(f.Between(0, 300));
  m.random = f.Chance(0.6);
  m.tiedByChair = ByChair(f);
  return loopback::Encode(m);
}

loopback::Bytes Bet(HostileFiller& f) {
  MSG_NN_DOWNCHIP m;
  m.chair = f.Chair();
  // The usual bets are 5, 10, 15, 20 and 25; one in five is any int, negative ones included.
  m.bet = static_cast<int>(f.Chance(0.8) ? 5 * f.Between(1, 5) : f.Int());
  return loopback::Encode(m);
}

// The card type is not worked out from the cards, so the two can contradict each other, and it
// runs from -2 to 15 to pass small negative values as well.
loopback::Bytes BetsFinished(HostileFiller& f) {
  MSG_NN_DOWNCHIP_FINISHED m;
  m.cardType = static_cast<int>(f.Between(-2, 15));
  m.cards = Cards(f, Length(f));
  return loopback::Encode(m);
}

loopback::Bytes Shown(HostileFiller& f) {
  MSG_NN_SHOWCARD m;
  m.cardType = static_cast<int>(f.Between(-2, 15));
  m.chair = f.Chair();
  m.cards = Cards(f, Length(f));
  return loopback::Encode(m);
}

// The scores are unrelated ints that need not balance to zero, and their number need not match the
// chairs.
loopback::Bytes GameEnd(HostileFiller& f) {
  MSG_NN_GAMEEND m;
  m.banker = f.Chair();
  for (int i = 0, n = Length(f); i < n; ++i) m.scoresByChair.Get().emplace_back(f.Int());
  return loopback::Encode(m);
}

// The per-chair fields both restore messages carry.
template <class Message>
void Chairs(HostileFiller& f, Message& m) {
  // Shared by Reconnect and GameState, so a range changed here changes both. Each list is drawn on
  // its own, so one message can say that a chair has bet but not bid, and its lists can differ in
  // length.
  m.phase = static_cast<int>(f.Between(-1, 5));
  m.banker = f.Chair();
  Flags(f, m.playingByChair);
  Flags(f, m.hasBidByChair);
  m.bidByChair = ByChair(f);
  Flags(f, m.hasBetByChair);
  m.betByChair = ByChair(f);
  Flags(f, m.hasShownByChair);
  for (int i = 0, n = Length(f); i < n; ++i)
    m.shownTypeByChair.Get().emplace_back(static_cast<int>(f.Between(-2, 15)));
  // A chair drawn twice replaces its earlier cards, so the map can end with fewer than n entries.
  for (int i = 0, n = Length(f); i < n; ++i) m.shownCardsByChair[f.Chair()] = Cards(f, Length(f));
}

// Chairs fills the shared part; the card type and cards added here are drawn apart from the shown
// cards in the map and may disagree with them.
loopback::Bytes Reconnect(HostileFiller& f) {
  MSG_NN_RECONNECT m;
  Chairs(f, m);
  m.cardType = static_cast<int>(f.Between(-2, 15));
  m.cards = Cards(f, Length(f));
  return loopback::Encode(m);
}

loopback::Bytes GameState(HostileFiller& f) {
  MSG_NN_GAMESTATE m;
  Chairs(f, m);
  return loopback::Encode(m);
}

}  // namespace

// Naming the message type in HostileOf picks the matching overload of Fill. All nine messages
// appear twice, first fully random and then through a builder above, so a new message needs an
// entry in each group.
KESTOV_HOSTILE_GAME(trelon::PID_NIUNIU, 5, HostileOf<MSG_NN_SENDCARD>(&Fill), HostileOf<MSG_NN_QIANG>(&Fill),
                    HostileOf<MSG_NN_BANKER>(&Fill), HostileOf<MSG_NN_DOWNCHIP>(&Fill),
                    HostileOf<MSG_NN_DOWNCHIP_FINISHED>(&Fill), HostileOf<MSG_NN_SHOWCARD>(&Fill),
                    HostileOf<MSG_NN_GAMEEND>(&Fill), HostileOf<MSG_NN_RECONNECT>(&Fill),
                    HostileOf<MSG_NN_GAMESTATE>(&Fill), Hostile("a deal of real cards", Deal),
                    Hostile("a bid", Bid), Hostile("a banker, maybe among tied chairs", Banker),
                    Hostile("a bet", Bet), Hostile("the fifth card", BetsFinished),
                    Hostile("shown cards", Shown), Hostile("a game end", GameEnd),
                    Hostile("a reconnect", Reconnect), Hostile("a seat taken mid-hand", GameState));
