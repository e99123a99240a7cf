// Dou Di Zhu's messages for the hostile-server harness: every server opcode of the
// game with every field random, and two builders whose shape matters: a deal of
// real cards (so that the random plays meet a hand) and a start of play whose lord
// is a seated chair.
#include <algorithm>

#include "ClimbHostile.h"
#include "HostileServer.h"
#include "Lord/lord_messages.h"
#include "Lord/lord_messages_fill.h"

namespace {

using namespace trelon;
using climbhostile::SomeCards;

// The first caller is 255, outside a three-chair table, in about three deals of ten. The hand is
// asked for as 15 to 21 cards, which spans the 17 of an ordinary hand and the 20 of a lord's, with
// sizes too small and too large around them.
loopback::Bytes Deal(HostileFiller& f) {
  MSG_LORD_SENDCARD deal;
  deal.firstCaller = f.Chance(0.3) ? 255 : f.Chair();
  deal.cards = SomeCards(f, 15, 21);
  return loopback::Encode(deal);
}

loopback::Bytes Start(HostileFiller& f) {
  MSG_LORD_GAMESTART start;
  // Fill must come first: it randomises every field, and the two assignments after it narrow the
  // lord and the bottom cards. Run last, it would overwrite them.
  msggen_fill::Fill(start, f);
  start.lordChair = f.Chair();
  start.bottomCards = SomeCards(f, 2, 4);
  return loopback::Encode(start);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  MSG_LORD_RECONNECT state;
  msggen_fill::Fill(state, f);
  state.stage = static_cast<int>(f.Between(0, 4));
  state.lordChair = f.Chair();
  state.nextChair = f.Chair();
  state.lastChair = f.Chair();
  // One byte per chair, 0 to 4 entries of 0 to 22, so the list can be empty, shorter or longer
  // than the three chairs. The counts are drawn apart from state.cards and need not agree with it.
  std::string counts;
  for (int64_t i = 0, n = f.Between(0, 4); i < n; ++i) counts.push_back(static_cast<char>(f.Between(0, 22)));
  state.cardCountByChair = counts;
  state.cards = SomeCards(f, 0, 21);
  state.lastCards = SomeCards(f, 0, 5);
  state.bottomCards = SomeCards(f, 2, 4);
  return loopback::Encode(state);
}

// Fill is overloaded by message type, so its bare address is ambiguous. Each pointer's declared
// type selects one overload, and HostileOf can then deduce the message from it.
void (*const kFillSendCard)(MSG_LORD_SENDCARD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillCall)(MSG_LORD_CALL&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillStart)(MSG_LORD_GAMESTART&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillPush)(MSG_LORD_PUSHCARD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillShow)(MSG_LORD_SHOWCARD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillEnd)(MSG_LORD_GAMEEND&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillReconnect)(MSG_LORD_RECONNECT&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillAuto)(MSG_LORD_AUTO&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillTask)(MSG_LORD_CHECK_TASK&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;

}  // namespace

// The deal, start, play and reconnect are listed twice, once with every field random and once
// shaped; the other messages have the random form alone.
KESTOV_HOSTILE_GAME(trelon::PID_LORD, 3, HostileOf(kFillSendCard), HostileOf(kFillCall),
                    HostileOf(kFillStart), HostileOf(kFillPush), HostileOf(kFillShow), HostileOf(kFillEnd),
                    HostileOf(kFillReconnect), HostileOf(kFillAuto), HostileOf(kFillTask),
                    Hostile("a deal of cards", Deal), Hostile("a start with a seated lord", Start),
                    Hostile("a play of cards",
                            climbhostile::SomePlay<MSG_LORD_PUSHCARD, &msggen_fill::Fill<HostileFiller>>),
                    Hostile("a reconnect of any stage", Reconnect));
