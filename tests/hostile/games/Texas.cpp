// Texas Hold'em's packed records (5008) for the hostile-server harness: every
// server record with seats, cards, counts and amounts out of range, and each also
// cut short or with bytes beyond its layout.
#include "HoldemRecords.h"
#include "HostileServer.h"

using namespace Holdem;

namespace {

// Nine draws in ten give a seat from 0 to 8 and the rest spread over the whole byte, so the cast
// never loses bits.
uint8_t Seat(HostileFiller& f) {
  return static_cast<uint8_t>(f.Chance(0.9) ? f.Between(0, 8) : f.Between(0, 255));
}

uint8_t Card(HostileFiller& f) {
  // Builds a number from 2 to 14 in the tens and 1 to 4 in the ones: 12 and 3 give 123. The
  // largest, 144, still fits a byte.
  if (f.Chance(0.8)) return static_cast<uint8_t>(f.Between(2, 14) * 10 + f.Between(1, 4));
  // The remaining fifth splits evenly, so about one card in ten is zero here and one in ten is any
  // byte at all.
  return static_cast<uint8_t>(f.Chance(0.5) ? 0 : f.Between(0, 255));
}

// One amount in five comes straight from Int() and is not held to the 0 to 20000 range, so callers
// must not rely on a sign or an upper limit.
int32_t Amount(HostileFiller& f) {
  return f.Chance(0.8) ? static_cast<int32_t>(f.Between(0, 20000)) : f.Int();
}
int32_t Count(HostileFiller& f) { return f.Chance(0.9) ? static_cast<int32_t>(f.Between(0, 9)) : f.Int(); }
int32_t Stage(HostileFiller& f) { return f.Chance(0.9) ? static_cast<int32_t>(f.Between(0, 5)) : f.Int(); }
int32_t Action(HostileFiller& f) { return f.Chance(0.9) ? static_cast<int32_t>(f.Between(0, 6)) : f.Int(); }
// A fifth of the ids are forced to zero, so records often name no user where a seat otherwise
// looks occupied.
uint32_t User(HostileFiller& f) { return f.Chance(0.2) ? 0u : f.UserId(); }

// The record as built, cut short or grown now and then.
loopback::Bytes Shaped(HostileFiller& f, loopback::Bytes bytes) {
  // The new length is at most one less than the old, so a cut always removes something: 40 bytes
  // become 0 to 39. The empty check keeps the upper bound from becoming -1.
  if (f.Chance(0.1) && !bytes.empty())
    bytes.resize(static_cast<size_t>(f.Between(0, static_cast<int64_t>(bytes.size()) - 1)));
  // This roll is separate from the cut, so about one record in 200 is first shortened and then
  // given 1 to 8 random bytes where its own tail was.
  if (f.Chance(0.05))
    for (int64_t i = f.Between(1, 8); i > 0; --i) bytes.push_back(static_cast<uint8_t>(f.Between(0, 255)));
  return bytes;
}

loopback::Bytes Hello(HostileFiller& f) {
  HelloToMe m;
  m.smallBlind = Amount(f);
  m.bigBlind = Amount(f);
  // Each field of a seat is drawn alone, so a seat with user 0 can still be in the hand, hold
  // chips and have a last action.
  for (int i = 0; i < kSeatCount; ++i) {
    m.userId[i] = User(f);
    m.inHand[i] = f.Chance(0.5) ? 1 : 0;
    m.chips[i] = Amount(f);
    m.roundBet[i] = Amount(f);
    m.lastAction[i] = Action(f);
  }
  m.ownCards[0] = Card(f);
  m.ownCards[1] = Card(f);
  // Cards fill the board from the left and the rest is zero: 3 gives three cards, then zeros. Card
  // can return zero itself, so a gap among the shown cards is possible too.
  const int64_t shown = f.Between(0, 5);
  for (int i = 0; i < kBoardCards; ++i) m.board[i] = i < shown ? Card(f) : 0;
  // Drawn without looking at shown, so the stage may disagree with the number of board cards.
  m.stage = Stage(f);
  m.dealerUserId = User(f);
  m.actingUserId = User(f);
  m.actingRoundBet = Amount(f);
  m.highestRoundBet = Amount(f);
  m.minRaise = Amount(f);
  for (int32_t& pot : m.pot) pot = Amount(f);
  m.potCount = Count(f);
  m.minBuyIn = Amount(f);
  m.maxBuyIn = Amount(f);
  return Shaped(f, m.Write());
}

// Serves any record that has result, userId, seat and Write(); the table below uses it for sitting
// down and standing up.
template <class R>
loopback::Bytes SeatResponse(HostileFiller& f) {
  R m;
  m.result = f.Chance(0.9) ? static_cast<int32_t>(f.Between(0, 3)) : f.Int();
  m.userId = User(f);
  m.seat = Seat(f);
  return Shaped(f, m.Write());
}

// No field is set, so variety comes from Shaped alone: 0.9 times 0.95, about 86 in 100, go out
// exactly as Write() made them.
loopback::Bytes Ask(HostileFiller& f) { return Shaped(f, ChipPurchaseAsk().Write()); }

loopback::Bytes Purchased(HostileFiller& f) {
  ChipPurchaseResponse m;
  // The other fields are filled whatever the result is, so a nonzero result still carries a user,
  // a seat and chips.
  m.result = f.Chance(0.8) ? 0 : f.Int();
  m.userId = User(f);
  m.seat = Seat(f);
  m.chips = Amount(f);
  return Shaped(f, m.Write());
}

loopback::Bytes PreDeliver(HostileFiller& f) {
  PreDeliverStage m;
  for (int i = 0; i < kSeatCount; ++i) {
    m.inHand[i] = f.Chance(0.5) ? 1 : 0;
    m.holeCards[i][0] = Card(f);
    m.holeCards[i][1] = Card(f);
    m.chips[i] = Amount(f);
  }
  // The three seats are independent: they may coincide or point at a seat whose inHand is 0.
  m.dealerSeat = Seat(f);
  m.smallBlindSeat = Seat(f);
  m.bigBlindSeat = Seat(f);
  m.smallBlind = Amount(f);
  m.bigBlind = Amount(f);
  return Shaped(f, m.Write());
}

loopback::Bytes Deliver(HostileFiller& f) {
  DeliverStage m;
  m.stage = Stage(f);
  for (uint8_t& card : m.cards) card = Card(f);
  return Shaped(f, m.Write());
}

loopback::Bytes Result(HostileFiller& f) {
  ResultStage m;
  m.uncontested = f.Chance(0.3) ? 1 : 0;
  for (int i = 0; i < kSeatCount; ++i) {
    m.holeCards[i][0] = Card(f);
    m.holeCards[i][1] = Card(f);
    m.handType[i] = f.Chance(0.9) ? static_cast<int32_t>(f.Between(0, 11)) : f.Int();
  }
  // Up to nine pots get up to nine winners each, with no check for repeats, and the uncontested
  // flag does not limit them.
  m.potResults.resize(static_cast<size_t>(f.Between(0, 9)));
  for (PotResult& pot : m.potResults)
    for (int64_t w = f.Between(0, 9); w > 0; --w) pot.winners.push_back({User(f), Amount(f)});
  // Kept in a variable so one byte can be patched before Shaped runs. The size test of 180
  // guarantees that bytes 176 to 179 exist, and a draw of up to 12 can exceed the nine results
  // built at most.
  loopback::Bytes bytes = m.Write();
  // A count that announces more pot results than follow.
  if (f.Chance(0.1) && bytes.size() >= 180) bytes[176] = static_cast<uint8_t>(f.Between(0, 12));
  return Shaped(f, bytes);
}

loopback::Bytes Need(HostileFiller& f) {
  NeedAction m;
  // User and seat are drawn apart, so they can name different players.
  m.actingUserId = User(f);
  m.actingSeat = Seat(f);
  m.actingRoundBet = Amount(f);
  m.highestRoundBet = Amount(f);
  m.minRaise = Amount(f);
  for (int32_t& chips : m.chips) chips = Amount(f);
  return Shaped(f, m.Write());
}

loopback::Bytes Executed(HostileFiller& f) {
  ActionExecuted m;
  m.result = f.Chance(0.8) ? 0 : f.Int();
  m.seat = Seat(f);
  m.action = Action(f);
  m.amount = Amount(f);
  return Shaped(f, m.Write());
}

loopback::Bytes Pots(HostileFiller& f) {
  SetPotValue m;
  for (int32_t& pot : m.pot) pot = f.Chance(0.2) ? 0 : Amount(f);
  // Tied neither to the nonzero pots above nor to the lists below: a count of 3 can go with seven
  // seat lists.
  m.potCount = Count(f);
  const int64_t lists = f.Between(0, 9);
  m.seatLists.resize(static_cast<size_t>(lists));
  for (std::vector<uint8_t>& seats : m.seatLists)
    for (int64_t n = f.Between(0, 9); n > 0; --n) seats.push_back(Seat(f));
  return Shaped(f, m.Write());
}

loopback::Bytes Countdown(HostileFiller& f) { return Shaped(f, StartNextGameCountdown().Write()); }

// A record the table registers and reads no further: any bytes after its opcode.
std::function<loopback::Bytes(HostileFiller&)> Ignored(uint32_t opcode) {
  // The opcode is captured by value because the builder runs long after this call has returned.
  return [opcode](HostileFiller& f) {
    // Low byte first: an opcode of 50080115, 0x02FC2973, goes out as 73 29 FC 02.
    loopback::Bytes bytes = {static_cast<uint8_t>(opcode), static_cast<uint8_t>(opcode >> 8),
                             static_cast<uint8_t>(opcode >> 16), static_cast<uint8_t>(opcode >> 24)};
    // Zero extra bytes leaves a bare opcode. Shaped is not applied, so the opcode itself always
    // arrives whole.
    for (int64_t i = f.Between(0, 64); i > 0; --i) bytes.push_back(static_cast<uint8_t>(f.Between(0, 255)));
    return bytes;
  };
}

}  // namespace

KESTOV_HOSTILE_GAME(5008, 9, Hostile("50080103 hello", &Hello),
                    Hostile("50080105 sit", &SeatResponse<SitOnSeatResponse>),
                    Hostile("50080106 buy-in ask", &Ask), Hostile("50080107 buy-in", &Purchased),
                    Hostile("50080108 stand", &SeatResponse<StandUpResponse>),
                    Hostile("50080109 new hand", &PreDeliver), Hostile("50080110 board", &Deliver),
                    Hostile("50080111 result", &Result), Hostile("50080112 turn", &Need),
                    Hostile("50080113 action", &Executed), Hostile("50080114 pots", &Pots),
                    Hostile("50080115 chip sync", Ignored(kInHandChipSync)),
                    Hostile("50080116 best type", Ignored(kPlayerBestCardType)),
                    Hostile("50080117 probability", Ignored(kCardTypeProbabilityResponse)),
                    Hostile("50080118 fold total", Ignored(kFoldGoldTotal)),
                    Hostile("50080119 countdown", &Countdown),
                    Hostile("50080120 test data", Ignored(kTestDataResponse)));
