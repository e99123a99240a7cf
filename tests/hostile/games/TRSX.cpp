// TRSX's messages for the hostile-server harness: every server message with every
// field random (GREAT, 50010018, too), and the shapes that reach deep into the
// table (real six-card hands, stages 1 to 3 in any order, lists by chair of any
// length, the cards map keyed by chairs, the arranging and showing restores), in
// any order.
#include "BankerHostile.h"
#include "HostileServer.h"
#include "TRSX/trsx_messages_fill.h"

namespace {

using namespace trelon;
using trelon::msggen_fill::Fill;

using banker_hostile::Flags;
using banker_hostile::Length;

// Fixes the last argument at 0.85. Unlike Hand, it makes no check here for repeated cards.
std::string Cards(HostileFiller& f, int count) { return banker_hostile::Cards(f, count, 0.85); }

// Six distinct real cards, as the server deals them.
std::string Hand(HostileFiller& f) {
  std::string out;
  // Draws until six different cards are held; a repeat is dropped and drawn again. There are 13 *
  // 4 = 52 possible values, so the loop can always find another.
  while (out.size() < 6) {
    // The rank goes in the high four bits and the suit in the low two: rank 13 with suit 2 gives
    // 0xD2. Ranks from 8 up set the top bit, which does no harm to the search below because both
    // sides are char.
    const char card = static_cast<char>(f.Between(1, 13) << 4 | f.Between(0, 3));
    if (out.find(card) == std::string::npos) out.push_back(card);
  }
  return out;
}

// Seven times in ten a proper six-card hand, otherwise a string of any length that may hold
// repeats.
std::string AnyHand(HostileFiller& f) { return f.Chance(0.7) ? Hand(f) : Cards(f, Length(f)); }
// One draw in ten uses -1 to 6, which still includes the valid 1 to 3, so slightly fewer than that
// are out of range. Type works the same way around 0 to 7.
int Stage(HostileFiller& f) { return static_cast<int>(f.Chance(0.9) ? f.Between(1, 3) : f.Between(-1, 6)); }
int Type(HostileFiller& f) { return static_cast<int>(f.Chance(0.9) ? f.Between(0, 7) : f.Between(-3, 20)); }

template <class List>
void Ints(HostileFiller& f, List& list, bool types) {
  // With types set, the entries are hand types, mostly 0 to 7; otherwise each is an unrestricted
  // int, as for scores and amounts.
  for (int i = 0, n = Length(f); i < n; ++i) list.Get().emplace_back(types ? Type(f) : f.Int());
}

loopback::Bytes Banker(HostileFiller& f) {
  MSG_TRSX_BANKER m;
  // Fill goes first so that the chair set next survives it. Deal and Finished keep the same order.
  Fill(m, f);
  m.banker = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes Deal(HostileFiller& f) {
  MSG_TRSX_SENDCARD m;
  Fill(m, f);
  m.cards = AnyHand(f);
  return loopback::Encode(m);
}

// The type, stage and cards are independent: the hand is not cut down to the stage, nor the type
// derived from it.
loopback::Bytes Shown(HostileFiller& f) {
  MSG_TRSX_SHOWCARD m;
  m.jhType = Type(f);
  m.chair = f.Chair();
  m.stage = Stage(f);
  m.cards = AnyHand(f);
  return loopback::Encode(m);
}

loopback::Bytes Finished(HostileFiller& f) {
  MSG_TRSX_SHOWFINISH m;
  Fill(m, f);
  m.chair = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes StageScore(HostileFiller& f) {
  MSG_TRSX_SHOWSTAGESCORE m;
  m.chair = f.Chair();
  m.stage = Stage(f);
  // Mostly a small gain or loss, but one in five is any int, to reach the extremes of the range.
  m.score = static_cast<int>(f.Chance(0.8) ? f.Between(-100, 100) : f.Int());
  return loopback::Encode(m);
}

loopback::Bytes Great(HostileFiller& f) {
  MSG_TRSX_GREAT m;
  Ints(f, m.amountsByChair, false);
  return loopback::Encode(m);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  MSG_TRSX_GAMEEND m;
  m.banker = f.Chair();
  Ints(f, m.scoresByChair, false);
  return loopback::Encode(m);
}

// The per-chair fields both restore messages carry.
template <class Message>
void Chairs(HostileFiller& f, Message& m) {
  // Phases 3 and 4 are favoured because they lead into the arranging and showing restores; the
  // rest run from -1 to 6.
  m.phase = static_cast<int>(f.Chance(0.8) ? f.Between(3, 4) : f.Between(-1, 6));
  m.banker = f.Chair();
  Flags(f, m.playingByChair);
  // The three stages' flags are drawn separately, so a chair can have shown stage 3 without stage
  // 1, or be finished without having shown anything.
  Flags(f, m.shown1ByChair);
  Flags(f, m.shown2ByChair);
  Flags(f, m.shown3ByChair);
  Flags(f, m.finishedByChair);
  Ints(f, m.jhTypeByChair, true);
  Ints(f, m.score1ByChair, false);
  Ints(f, m.score2ByChair, false);
  // Repeated chairs overwrite each other, so the map can hold fewer hands than were drawn, and its
  // keys need not match the playing flags.
  for (int i = 0, n = Length(f); i < n; ++i) m.cardsByChair[f.Chair()] = AnyHand(f);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  MSG_TRSX_RECONNECT m;
  Chairs(f, m);
  m.cardType = Type(f);
  m.cards = AnyHand(f);
  // Usually up to 20 seconds in milliseconds; otherwise any int, so negative and huge times are
  // sent as well.
  m.remainingMs = static_cast<int>(f.Chance(0.8) ? f.Between(0, 20000) : f.Int());
  return loopback::Encode(m);
}

loopback::Bytes GameState(HostileFiller& f) {
  MSG_TRSX_GAMESTATE m;
  Chairs(f, m);
  return loopback::Encode(m);
}

}  // namespace

// MSG_TRSX_MATCHINGCARD has the random form alone; the other nine messages also have a shaped
// builder.
KESTOV_HOSTILE_GAME(trelon::PID_TRSX, 5, HostileOf<MSG_TRSX_BANKER>(&Fill),
                    HostileOf<MSG_TRSX_SENDCARD>(&Fill), HostileOf<MSG_TRSX_MATCHINGCARD>(&Fill),
                    HostileOf<MSG_TRSX_SHOWCARD>(&Fill), HostileOf<MSG_TRSX_SHOWFINISH>(&Fill),
                    HostileOf<MSG_TRSX_GAMEEND>(&Fill), HostileOf<MSG_TRSX_RECONNECT>(&Fill),
                    HostileOf<MSG_TRSX_GAMESTATE>(&Fill), HostileOf<MSG_TRSX_SHOWSTAGESCORE>(&Fill),
                    HostileOf<MSG_TRSX_GREAT>(&Fill), Hostile("a banker", Banker),
                    Hostile("a deal of six cards", Deal), Hostile("a shown group", Shown),
                    Hostile("a finished arrangement", Finished), Hostile("a stage score", StageScore),
                    Hostile("great hands", Great), Hostile("a game end", GameEnd),
                    Hostile("a reconnect", Reconnect), Hostile("a seat taken mid-game", GameState));
