// The Tangshan climbing game's messages for the hostile-server harness: every
// server opcode of the game with every field random, and builders whose shape
// matters: a hand of real cards dealt in any stage, declarations and kicks of
// seated chairs with real aces, a start of play naming seated chairs, plays of
// real cards, and a reconnect of any stage with its per-chair lists.
#include <algorithm>

#include "ClimbHostile.h"
#include "HostileServer.h"
#include "TSDC/tsdc_messages.h"
#include "TSDC/tsdc_messages_fill.h"

namespace {

using namespace trelon;
using climbhostile::SomeCards;

// Two aces of one colour, now and then something else.
std::string ChuCards(HostileFiller& f) {
  // One time in ten the pair gives way to 0 to 3 cards from SomeCards, so callers must not count
  // on two aces.
  if (f.Chance(0.1)) return SomeCards(f, 0, 3);
  const int suit = static_cast<int>(f.Between(0, 3));
  // Flipping bit 1 of the suit pairs 0 with 2 and 1 with 3, so the two cards share a colour and
  // are never the same card. Suit 1 gives 0xC1 and 0xC3. The braces build a string of exactly
  // these two characters.
  return std::string{static_cast<char>(0xC0 | suit), static_cast<char>(0xC0 | (suit ^ 2))};
}

// Chairs, mostly seated ones, at times out of range.
std::string SomeChairs(HostileFiller& f, int low, int high) {
  std::string chairs;
  // Each chair is cut to one byte, and nothing stops a chair from appearing twice.
  for (int64_t i = 0, n = f.Between(low, high); i < n; ++i) chairs.push_back(static_cast<char>(f.Chair()));
  return chairs;
}

// Signed kick answers, one per chair or a few more or fewer.
std::string Answers(HostileFiller& f) {
  std::string answers;
  // Negative answers are stored as wrapped bytes, -2 as 0xFE, so a reader has to treat the byte as
  // signed to get the answer back.
  for (int64_t i = 0, n = f.Between(0, 5); i < n; ++i) answers.push_back(static_cast<char>(f.Between(-2, 3)));
  return answers;
}

// Mostly stages 1 to 9. The wide range of the other draws reaches 300, which does not fit in one
// byte, and goes below zero.
int Stage(HostileFiller& f) { return static_cast<int>(f.Chance(0.9) ? f.Between(1, 9) : f.Between(-3, 300)); }

// The hand size does not depend on the stage, so an empty or a 15-card hand can arrive in any of
// them.
loopback::Bytes Deal(HostileFiller& f) {
  MSG_TSDC_SENDCARD deal;
  deal.stage = Stage(f);
  deal.cards = SomeCards(f, 0, 15);
  return loopback::Encode(deal);
}

loopback::Bytes Select(HostileFiller& f) {
  MSG_TSDC_SELECT select;
  // Fill randomises the whole message first; the lines after it replace the fields whose shape
  // matters and must stay below it. Next, End and Reconnect rely on the same order.
  msggen_fill::Fill(select, f);
  select.chair = f.Chair();
  select.cards = SomeCards(f, 0, 5);
  select.kind = static_cast<int>(f.Between(0, 7));
  // The next stage is drawn without regard to the kind of declaration, so the game can be sent
  // forwards, backwards or nowhere. The ace cards and their chairs below are likewise independent
  // of each other.
  select.nextStage = Stage(f);
  select.chuCards = ChuCards(f);
  select.chuChairs = SomeChairs(f, 0, 3);
  return loopback::Encode(select);
}

// Stages 5 to 9 are the ones Next moves between, so kicks and stage changes often meet. The answer
// has the same -2 to 3 range as the bytes from Answers.
loopback::Bytes Kick(HostileFiller& f) {
  MSG_TSDC_CHUAI kick;
  kick.chair = f.Chair();
  kick.answer = static_cast<int>(f.Between(-2, 3));
  kick.stage = static_cast<int>(f.Between(5, 9));
  return loopback::Encode(kick);
}

loopback::Bytes Next(HostileFiller& f) {
  MSG_TSDC_CNEXT next;
  msggen_fill::Fill(next, f);
  next.nextStage = static_cast<int>(f.Between(5, 9));
  next.answersByChair = Answers(f);
  next.chairs = SomeChairs(f, 0, 4);
  return loopback::Encode(next);
}

// Every field is set by hand here, without Fill. Up to two chairs have surrendered, and the first
// chair may be one of them.
loopback::Bytes Start(HostileFiller& f) {
  MSG_TSDC_GAMESTART start;
  start.firstChair = f.Chair();
  start.surrendered = SomeChairs(f, 0, 2);
  start.dark = f.Bool();
  start.chuCards = ChuCards(f);
  start.chuChairs = SomeChairs(f, 0, 2);
  return loopback::Encode(start);
}

loopback::Bytes Rank(HostileFiller& f) {
  MSG_TSDC_RANKING rank;
  rank.chair = f.Chair();
  // Up to five places for a table of four, possibly with a chair repeated or left out, and the
  // chair above need not be among them.
  rank.order = SomeChairs(f, 0, 5);
  return loopback::Encode(rank);
}

loopback::Bytes End(HostileFiller& f) {
  MSG_TSDC_GAMEEND end;
  // Fields not named below keep their random values from Fill, while the rows and surrendered
  // chairs become short chair lists.
  msggen_fill::Fill(end, f);
  end.rows = SomeChairs(f, 0, 5);
  end.surrendered = SomeChairs(f, 0, 2);
  end.outcome = static_cast<int>(f.Between(-1, 5));
  return loopback::Encode(end);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  MSG_TSDC_RECONNECT state;
  msggen_fill::Fill(state, f);
  // The range goes one step past each end of the usual stages 1 to 9.
  state.stage = static_cast<int>(f.Between(0, 10));
  // Up to five counts, one more than the chairs. They are not tied to the number of cards given in
  // state.cards.
  std::string counts;
  for (int64_t i = 0, n = f.Between(0, 5); i < n; ++i) counts.push_back(static_cast<char>(f.Between(0, 15)));
  state.cardCountByChair = counts;
  state.cards = SomeCards(f, 0, 14);
  // About three times in ten the chair is -1 instead of a drawn chair, and the cards on the next
  // line are filled either way. The pingxuan pair below does the same.
  state.mengxuanChair = f.Chance(0.3) ? -1 : f.Chair();
  state.mengxuanCards = SomeCards(f, 0, 2);
  // Just -1 or 1, at even odds; 0 does not come from this builder, though the fully random
  // reconnect may send it.
  state.chuShown = f.Chance(0.5) ? -1 : 1;
  // These two and the chuChairs and chuCards at the end are separate draws, so the two sets can
  // name different chairs and aces.
  state.chuChairs5 = SomeChairs(f, 0, 3);
  state.chuCards5 = ChuCards(f);
  state.pingxuanChair = f.Chance(0.3) ? -1 : f.Chair();
  state.pingxuanCards = SomeCards(f, 0, 2);
  state.chuaiAnswers = Answers(f);
  state.genchuaiAnswers = Answers(f);
  state.answerAnswers = Answers(f);
  state.lastCards = SomeCards(f, 0, 6);
  state.lastChair = f.Chair();
  state.nextChair = f.Chair();
  state.chuChairs = SomeChairs(f, 0, 3);
  state.chuCards = ChuCards(f);
  return loopback::Encode(state);
}

// The declared pointer type chooses the overload of Fill for each message; without it the address
// would be ambiguous. A message added to the game needs a pointer here and an entry in the
// registration below.
void (*const kFillSendCard)(MSG_TSDC_SENDCARD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillSelect)(MSG_TSDC_SELECT&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillMC)(MSG_TSDC_MC&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillChuai)(MSG_TSDC_CHUAI&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillCNext)(MSG_TSDC_CNEXT&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillRanking)(MSG_TSDC_RANKING&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillStart)(MSG_TSDC_GAMESTART&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillPush)(MSG_TSDC_PUSHCARD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillShow)(MSG_TSDC_SHOWCARD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillEnd)(MSG_TSDC_GAMEEND&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillReconnect)(MSG_TSDC_RECONNECT&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillAuto)(MSG_TSDC_AUTO&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillTask)(MSG_TSDC_CHECK_TASK&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;

}  // namespace

// The MC, show, auto and task messages are sent in the random form alone; the other nine have a
// shaped builder too. SomePlay takes Fill as a template argument, so the play of cards needs no
// function of its own here.
KESTOV_HOSTILE_GAME(trelon::PID_TSDC, 4, HostileOf(kFillSendCard), HostileOf(kFillSelect), HostileOf(kFillMC),
                    HostileOf(kFillChuai), HostileOf(kFillCNext), HostileOf(kFillRanking),
                    HostileOf(kFillStart), HostileOf(kFillPush), HostileOf(kFillShow), HostileOf(kFillEnd),
                    HostileOf(kFillReconnect), HostileOf(kFillAuto), HostileOf(kFillTask),
                    Hostile("a deal of cards in any stage", Deal),
                    Hostile("a declaration with real aces", Select), Hostile("a kick answer", Kick),
                    Hostile("the next kick stage", Next), Hostile("a start of play", Start),
                    Hostile("a play of cards",
                            climbhostile::SomePlay<MSG_TSDC_PUSHCARD, &msggen_fill::Fill<HostileFiller>>),
                    Hostile("a finishing place", Rank), Hostile("a game end", End),
                    Hostile("a reconnect of any stage", Reconnect));
