// TYG's messages for the hostile-server harness: every server message with every
// field random, and the shapes that reach deep into the table (real cards dealt,
// bets echoed on real doors and chips, seats and trend codes of any length, the
// phases out of order, reconnects in every phase), in any order.
#include "HostileServer.h"
#include "TYG/tyg_messages_fill.h"

namespace {

using namespace trelon;
using trelon::msggen_fill::Fill;

// Cards picks an index from 0 to 31, which matches the 32 entries; that bound has to change along
// with the table.
const int kCards[] = {0x22, 0x42, 0x14, 0x24, 0x34, 0x44, 0x15, 0x35, 0x16, 0x26, 0x36,
                      0x46, 0x17, 0x27, 0x37, 0x47, 0x18, 0x28, 0x38, 0x48, 0x19, 0x39,
                      0x1a, 0x2a, 0x3a, 0x4a, 0x1b, 0x3b, 0x2c, 0x4c, 0x1d, 0x3d};

// The usual length seven times in ten, otherwise anything from 0 to three above it. A usual 3 thus
// gives 0 to 6, covering empty, short and overlong lists.
int Length(HostileFiller& f, int usual) {
  return f.Chance(0.7) ? usual : static_cast<int>(f.Between(0, usual + 3));
}

// Card bytes: mostly the game's cards, sometimes noise.
std::string Cards(HostileFiller& f) {
  std::string out;
  for (int i = 0, n = Length(f, 2); i < n; ++i) {
    // Each byte is drawn on its own, so a hand can hold the same card twice or mix a real card
    // with noise. The noise covers the full byte range and may hit a real card by chance.
    out.push_back(static_cast<char>(f.Chance(0.85) ? kCards[f.Between(0, 31)] : f.Between(0, 255)));
  }
  return out;
}

// Both bounds are inclusive. A negative low bound wraps in the byte, so -2 is stored as 0xFE,
// which is 254 to an unsigned reader.
std::string ByteList(HostileFiller& f, int usual, int64_t low, int64_t high) {
  std::string out;
  for (int i = 0, n = Length(f, usual); i < n; ++i) out.push_back(static_cast<char>(f.Between(low, high)));
  return out;
}

// One time in ten 0xFFFF and one in ten -1, the same low 16 bits in an unsigned and a signed form;
// the remaining eight give a chair.
int Banker(HostileFiller& f) { return f.Chance(0.2) ? (f.Chance(0.5) ? 0xFFFF : -1) : f.Chair(); }

loopback::Bytes Free(HostileFiller& f) {
  MSG_TYG_GAME_FREE m;
  // The countdown can be -1 or 0 as well as a normal number of seconds.
  m.seconds = static_cast<int>(f.Between(-1, 20));
  m.banker = Banker(f);
  return loopback::Encode(m);
}

loopback::Bytes Star(HostileFiller& f) {
  MSG_TYG_GAME_STAR m;
  m.banker = Banker(f);
  return loopback::Encode(m);
}

loopback::Bytes Betting(HostileFiller& f) {
  MSG_TYG_GAME_BET m;
  m.banker = Banker(f);
  return loopback::Encode(m);
}

// Door, chip, chair and result are independent, so a result of 0 can come with a door or chip
// outside the usual 1 to 3 and 1 to 6.
loopback::Bytes BetDown(HostileFiller& f) {
  MSG_TYG_GAME_BETDOWN m;
  m.door = static_cast<int>(f.Chance(0.8) ? f.Between(1, 3) : f.Between(-2, 6));
  m.chip = static_cast<int>(f.Chance(0.8) ? f.Between(1, 6) : f.Between(-2, 9));
  m.chair = f.Chair();
  m.result = static_cast<int>(f.Chance(0.7) ? 0 : f.Between(-1, 4));
  return loopback::Encode(m);
}

loopback::Bytes Dice(HostileFiller& f) {
  MSG_TYG_GAME_TOUZI m;
  // Mostly a real die face; otherwise any int, so code that uses the value as an index meets
  // numbers far outside 1 to 6.
  m.first = static_cast<int>(f.Chance(0.8) ? f.Between(1, 6) : f.Int());
  m.second = static_cast<int>(f.Chance(0.8) ? f.Between(1, 6) : f.Int());
  return loopback::Encode(m);
}

loopback::Bytes Deal(HostileFiller& f) {
  MSG_TYG_GAME_FAPAI m;
  // In this message banker holds cards, not a chair. The four hands are drawn separately, so one
  // card can turn up in several of them, and their lengths can differ.
  m.banker = Cards(f);
  m.door1 = Cards(f);
  m.door2 = Cards(f);
  m.door3 = Cards(f);
  return loopback::Encode(m);
}

loopback::Bytes Squeeze(HostileFiller& f) {
  MSG_TYG_GAME_CUOCARD m;
  // Takes a plain chair, without the 0xFFFF and -1 cases that Banker mixes in.
  m.banker = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes Compare(HostileFiller& f) {
  MSG_TYG_GAME_BIJIAOCARD m;
  // Usually one result for each of the three doors, but 0 to 6 entries in the other draws.
  m.doors = ByteList(f, 3, 0, 2);
  return loopback::Encode(m);
}

// The moves usually number 30, the chair count registered below, and otherwise run from 0 to 33.
// The door results are drawn afresh and need not repeat those of an earlier Compare.
loopback::Bytes End(HostileFiller& f) {
  MSG_TYG_GAME_END m;
  m.goldMoves = ByteList(f, 30, 0, 3);
  m.doors = ByteList(f, 3, 0, 2);
  return loopback::Encode(m);
}

loopback::Bytes Seat(HostileFiller& f) {
  MSG_TYG_ChairDate m;
  // Seats 0 to 6 match the seven entries that Reconnect usually sends in its seats list.
  m.seat = static_cast<int>(f.Chance(0.8) ? f.Between(0, 6) : f.Between(-2, 9));
  m.chair = f.Chair();
  m.sitDown = f.Chance(0.6);
  return loopback::Encode(m);
}

loopback::Bytes Queue(HostileFiller& f) {
  MSG_TYG_ZhuangList m;
  m.queue = ByteList(f, 3, -2, 32);
  // Set regardless of the queue, so the head may be taken from an empty list, and the chair below
  // need not be in the queue.
  m.takeHead = f.Chance(0.7);
  m.chair = f.Chair();
  return loopback::Encode(m);
}

loopback::Bytes Trend(HostileFiller& f) {
  MSG_TYG_TongJiList m;
  m.open = f.Chance(0.5);
  // Usually 40 codes of 0 to 31, and at most 43.
  m.codes = ByteList(f, 40, 0, 31);
  return loopback::Encode(m);
}

loopback::Bytes BankerWin(HostileFiller& f) {
  MSG_TYG_isBankerWin m;
  m.result = static_cast<int>(f.Between(-1, 3));
  m.chair = f.Chair();
  m.banker = Banker(f);
  return loopback::Encode(m);
}

loopback::Bytes Reconnect(HostileFiller& f) {
  MSG_TYG_RECONNECT m;
  m.phase = static_cast<int>(f.Between(-1, 8));
  m.seconds = static_cast<int>(f.Between(-1, 20));
  // Both dice share one byte, the first in the high four bits: 3 and 5 give 0x35, which is 53. One
  // time in five any int is sent instead, so the halves may be no die faces at all.
  m.dice = static_cast<int>(f.Chance(0.8) ? (f.Between(1, 6) << 4 | f.Between(1, 6)) : f.Int());
  m.banker = Cards(f);
  m.door1 = Cards(f);
  m.door2 = Cards(f);
  m.door3 = Cards(f);
  // The banker's chair goes here because banker above holds cards, as in Deal.
  m.bankerChair = Banker(f);
  // The totals are mostly multiples of 100 up to 300000. The bets below are any ints, so one can
  // be negative or larger than its door's total.
  m.total1 = static_cast<int>(f.Chance(0.8) ? 100 * f.Between(0, 3000) : f.Int());
  m.total2 = static_cast<int>(f.Chance(0.8) ? 100 * f.Between(0, 3000) : f.Int());
  m.total3 = static_cast<int>(f.Chance(0.8) ? 100 * f.Between(0, 3000) : f.Int());
  m.bet1 = f.Int();
  m.bet2 = f.Int();
  m.bet3 = f.Int();
  m.chair = f.Chair();
  m.seats = ByteList(f, 7, -2, 33);
  return loopback::Encode(m);
}

}  // namespace

// Five messages have the random form alone: updateViewChair, UpDateGold, StopGame, BESTDOWN and
// userleave. The other fourteen are also sent through the builders above.
KESTOV_HOSTILE_GAME(trelon::PID_TYG, 30, HostileOf<MSG_TYG_GAME_FREE>(&Fill),
                    HostileOf<MSG_TYG_GAME_STAR>(&Fill), HostileOf<MSG_TYG_GAME_BET>(&Fill),
                    HostileOf<MSG_TYG_GAME_TOUZI>(&Fill), HostileOf<MSG_TYG_GAME_FAPAI>(&Fill),
                    HostileOf<MSG_TYG_GAME_CUOCARD>(&Fill), HostileOf<MSG_TYG_GAME_BIJIAOCARD>(&Fill),
                    HostileOf<MSG_TYG_GAME_END>(&Fill), HostileOf<MSG_TYG_ZhuangList>(&Fill),
                    HostileOf<MSG_TYG_RECONNECT>(&Fill), HostileOf<MSG_TYG_TongJiList>(&Fill),
                    HostileOf<MSG_TYG_GAME_BETDOWN>(&Fill), HostileOf<MSG_TYG_ChairDate>(&Fill),
                    HostileOf<MSG_TYG_updateViewChair>(&Fill), HostileOf<MSG_TYG_isBankerWin>(&Fill),
                    HostileOf<MSG_TYG_UpDateGold>(&Fill), HostileOf<MSG_TYG_StopGame>(&Fill),
                    HostileOf<MSG_TYG_BESTDOWN>(&Fill), HostileOf<MSG_TYG_userleave>(&Fill),
                    Hostile("free with a banker", Free), Hostile("a game start", Star),
                    Hostile("betting starts", Betting), Hostile("a bet on a door", BetDown),
                    Hostile("dice", Dice), Hostile("a deal of real cards", Deal),
                    Hostile("a reveal", Squeeze), Hostile("the compare", Compare),
                    Hostile("a settlement", End), Hostile("a seat taken or freed", Seat),
                    Hostile("the banker queue", Queue), Hostile("the trend", Trend),
                    Hostile("a banker notice", BankerWin), Hostile("a reconnect", Reconnect));
