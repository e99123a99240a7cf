/*
 * Plays scripted three-seat hands and answers client records with ready-written reply records.
 * OnClient drives it: sitting down leads to a chip purchase, the first purchase deals a hand, and
 * then the client's animation notices and the local player's actions move stage_ from 1 (cards
 * dealt) through 2, 3 and 4 (board cards) back to 0 after the result. Bets of the running round
 * sit in roundBet_ and reach pot_ when EndRound or Result collects them. The turn that follows new
 * board cards is held in afterBoard_ until TakeAfterBoard fetches it.
 */
#include "HoldemDealer.h"

#include <algorithm>

#include "HoldemRecords.h"

namespace Holdem {

namespace {

const int kSmallBlind = 50;
const int kBigBlind = 100;

// A fixed order of the 52 cards for hand n: every hand its own, every run alike.
std::vector<uint8_t> Deck(int hand) {
  // A card is rank * 10 + suit: 21 is rank 2 of suit 1, and 144, the largest, still fits a byte.
  std::vector<uint8_t> deck;
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit) deck.push_back(static_cast<uint8_t>(rank * 10 + suit));
  uint32_t state = 5008u + static_cast<uint32_t>(hand) * 7919u;
  // Each card swaps with one at or below its own place, so the deck stays a permutation of the 52
  // cards. The shift by 8 drops the generator's low bits, which repeat after short periods.
  for (size_t i = deck.size() - 1; i > 0; --i) {
    state = state * 1103515245u + 12345u;
    std::swap(deck[i], deck[(state >> 8) % (i + 1)]);
  }
  return deck;
}

}  // namespace

HoldemDealer::HoldemDealer(uint32_t localUserId, uint32_t opponent1, uint32_t opponent2)
    : users_{localUserId, opponent1, opponent2} {}

std::vector<HoldemDealer::Bytes> HoldemDealer::Start() { return {Hello().Write()}; }

HelloToMe HoldemDealer::Hello() const {
  HelloToMe hello;
  hello.smallBlind = kSmallBlind;
  hello.bigBlind = kBigBlind;
  // Seat 0 is left out here; Reconnect fills it in for a running hand.
  hello.userId[1] = users_[1];
  hello.userId[2] = users_[2];
  hello.chips[1] = chips_[1];
  hello.chips[2] = chips_[2];
  hello.minBuyIn = 1000;
  hello.maxBuyIn = 5000;
  return hello;
}

std::vector<HoldemDealer::Bytes> HoldemDealer::OnClient(const Bytes& payload) {
  std::vector<Bytes> out;
  uint32_t opcode = 0;
  if (!ReadOpcode(payload.data(), payload.size(), opcode)) return out;
  if (opcode == SitDownRequest::kOpcode) {
    SitDownRequest sit;
    if (!sit.Read(payload.data(), payload.size())) return out;
    SitOnSeatResponse seated;
    seated.userId = users_[0];
    seated.seat = sit.seat;
    // Only the first request for seat 0 is granted. A repeat or another seat gets result 2 and no
    // purchase prompt.
    seated.result = !seated_ && sit.seat == 0 ? 0 : 2;
    out.push_back(seated.Write());
    if (seated.result == 0) {
      seated_ = true;
      out.push_back(ChipPurchaseAsk().Write());
    }
  } else if (opcode == ChipPurchaseRequest::kOpcode) {
    ChipPurchaseRequest buy;
    if (!buy.Read(payload.data(), payload.size())) return out;
    // A negative amount counts as 0, so a purchase cannot take chips away.
    chips_[0] += std::max(0, buy.amount);
    ChipPurchaseResponse bought;
    bought.userId = users_[0];
    bought.seat = 0;
    bought.chips = chips_[0];
    out.push_back(bought.Write());
    // hands_ stays above 0 after the first deal, so a later purchase adds chips without starting a
    // hand.
    if (stage_ == 0 && hands_ == 0) NewHand(&out);
  } else if (opcode == AniFinishedNotify::kOpcode) {
    AniFinishedNotify ani;
    if (!ani.Read(payload.data(), payload.size())) return out;
    if (ani.stage == 1 && stage_ == 1) Turn(&out);
    // One notice per result deals the next hand; a repeated one finds the flag cleared and does
    // nothing.
    if (ani.stage == 0 && awaitingResultEnd_) {
      awaitingResultEnd_ = false;
      NewHand(&out);
    }
  } else if (opcode == DoActionRequest::kOpcode) {
    DoActionRequest action;
    if (!action.Read(payload.data(), payload.size()) || stage_ == 0 || !inHand_[0]) return out;
    Acted(0, action.action, action.amount, &out);
    // A fold settles the hand at once, before the opponents would act.
    if (!inHand_[0]) {
      Result(&out);
      return out;
    }
    for (int seat = 1; seat < 3; ++seat) {
      // In the first hand seats 1 and 2 have posted 50 and 100. If the player bets 300, seat 1
      // calls 250 and seat 2 calls 200; if the player calls 100, seat 1 adds 50 and seat 2 checks.
      const int call = *std::max_element(roundBet_, roundBet_ + 3) - roundBet_[seat];
      Acted(seat, call > 0 ? ACTION_CALL : ACTION_CHECK, call, &out);
    }
    EndRound(&out);
  }
  return out;
}

void HoldemDealer::NewHand(std::vector<Bytes>* out) {
  ++hands_;
  // dealer_ starts at 2, so the first hand has dealer 0 with blinds at seats 1 and 2, and the
  // second has dealer 1 with blinds at 2 and 0.
  dealer_ = (dealer_ + 1) % 3;
  const std::vector<uint8_t> deck = Deck(hands_);
  size_t next = 0;
  PreDeliverStage start;
  for (int seat = 0; seat < 3; ++seat) {
    // Tested before the blinds are taken: exactly 100 chips is not enough, since the big blind
    // would leave nothing to bet.
    inHand_[seat] = chips_[seat] > kBigBlind;
    roundBet_[seat] = 0;
    lastAction_[seat] = 0;
    hole_[seat][0] = deck[next++];
    hole_[seat][1] = deck[next++];
    start.inHand[seat] = inHand_[seat] ? 1 : 0;
  }
  start.holeCards[0][0] = hole_[0][0];  // the others' cards stay hidden
  start.holeCards[0][1] = hole_[0][1];
  for (uint8_t& card : board_) card = deck[next++];
  start.dealerSeat = static_cast<uint8_t>(dealer_);
  start.smallBlindSeat = static_cast<uint8_t>((dealer_ + 1) % 3);
  start.bigBlindSeat = static_cast<uint8_t>((dealer_ + 2) % 3);
  start.smallBlind = kSmallBlind;
  start.bigBlind = kBigBlind;
  chips_[start.smallBlindSeat] -= kSmallBlind;
  // Blinds count as bets of this round, so they raise the highest bet to be called and join pot_
  // at the round's end.
  roundBet_[start.smallBlindSeat] = kSmallBlind;
  chips_[start.bigBlindSeat] -= kBigBlind;
  roundBet_[start.bigBlindSeat] = kBigBlind;
  for (int seat = 0; seat < 3; ++seat) start.chips[seat] = chips_[seat];
  pot_ = 0;
  // No turn is sent with the deal; it follows when the client reports the animation of stage 1 as
  // finished.
  stage_ = 1;
  out->push_back(StartNextGameCountdown().Write());
  out->push_back(start.Write());
}

void HoldemDealer::Turn(std::vector<Bytes>* out) { out->push_back(Need().Write()); }

NeedAction HoldemDealer::Need() const {
  NeedAction need;
  need.actingUserId = users_[0];
  need.actingSeat = 0;
  need.actingRoundBet = roundBet_[0];
  need.highestRoundBet = *std::max_element(roundBet_, roundBet_ + 3);
  need.minRaise = kBigBlind;
  for (int seat = 0; seat < 3; ++seat) need.chips[seat] = chips_[seat];
  return need;
}

void HoldemDealer::Acted(int seat, int action, int amount, std::vector<Bytes>* out) {
  int put = 0;
  // The amount is what the seat adds, not its new total for the round, and is held between 0 and
  // its stack: a call of 250 with 180 left puts in 180.
  if (action == ACTION_BET || action == ACTION_CALL) put = std::min(std::max(0, amount), chips_[seat]);
  if (action == ACTION_ALL_IN) put = chips_[seat];
  if (action == ACTION_FOLD) inHand_[seat] = false;
  chips_[seat] -= put;
  roundBet_[seat] += put;
  lastAction_[seat] = action;
  ActionExecuted done;
  done.seat = static_cast<uint8_t>(seat);
  done.action = action;
  done.amount = put;
  out->push_back(done.Write());
}

void HoldemDealer::EndRound(std::vector<Bytes>* out) {
  SetPotValue pots;
  for (int seat = 0; seat < 3; ++seat) {
    // Bets are zeroed as they are collected, before Need reads them below, so the next turn starts
    // with a highest bet of 0.
    pot_ += roundBet_[seat];
    roundBet_[seat] = 0;
  }
  pots.pot[0] = pot_;
  pots.potCount = 1;
  pots.seatLists.resize(1);
  for (int seat = 0; seat < 3; ++seat)
    if (inHand_[seat]) pots.seatLists[0].push_back(static_cast<uint8_t>(seat));
  out->push_back(pots.Write());
  if (stage_ >= 4) {
    Result(out);
    return;
  }
  DeliverStage deal;
  deal.stage = stage_ == 1 ? 2 : stage_ + 1;
  if (deal.stage == 2) {
    for (int i = 0; i < 3; ++i) deal.cards[i] = board_[i];
  } else {
    // Stages 3 and 4 each bring one card, the fourth and the fifth of the board.
    deal.cards[0] = board_[deal.stage == 3 ? 3 : 4];
  }
  stage_ = deal.stage;
  out->push_back(deal.Write());
  // Written now but kept out of the reply, so the client can turn the cards before it is asked to
  // act.
  Turn(&afterBoard_);
}

std::vector<HoldemDealer::Bytes> HoldemDealer::Reconnect() const {
  if (stage_ == 0) return {};
  HelloToMe hello = Hello();
  for (int seat = 0; seat < 3; ++seat) {
    hello.userId[seat] = users_[seat];
    hello.inHand[seat] = inHand_[seat] ? 1 : 0;
    hello.chips[seat] = chips_[seat];
    hello.roundBet[seat] = roundBet_[seat];
    hello.lastAction[seat] = lastAction_[seat];
  }
  hello.ownCards[0] = hole_[0][0];
  hello.ownCards[1] = hole_[0][1];
  const int shown = stage_ == 2 ? 3 : stage_ == 3 ? 4 : stage_ == 4 ? 5 : 0;
  for (int i = 0; i < shown; ++i) hello.board[i] = board_[i];
  hello.stage = stage_;
  hello.dealerUserId = users_[dealer_];
  // A held turn is not announced as running, because TakeAfterBoard will still deliver it.
  if (afterBoard_.empty()) {
    hello.actingUserId = users_[0];
    hello.actingRoundBet = roundBet_[0];
    hello.highestRoundBet = *std::max_element(roundBet_, roundBet_ + 3);
    hello.minRaise = kBigBlind;
  }
  // During the first betting round pot_ is still 0 and the blinds show only as round bets.
  if (pot_ > 0) {
    hello.pot[0] = pot_;
    hello.potCount = 1;
  }
  std::vector<Bytes> out = {hello.Write()};
  // The local player's turn follows the table, as it does at every turn; the turn
  // waiting for the board animation comes by itself, and one not yet given (the
  // deal's animation cut short) comes now.
  if (afterBoard_.empty()) out.push_back(Need().Write());
  return out;
}

std::vector<HoldemDealer::Bytes> HoldemDealer::TakeAfterBoard() {
  std::vector<Bytes> out;
  // The swap empties the member, so a second call returns nothing and Reconnect treats the turn as
  // given.
  out.swap(afterBoard_);
  return out;
}

void HoldemDealer::Result(std::vector<Bytes>* out) {
  // After a fold the round's bets are still uncollected; after EndRound they are 0 and this adds
  // nothing. A fold at the first turn of the first hand gives seat 1 a pot of 0 + 50 + 100 = 150,
  // taking its stack from 3950 to 4100.
  for (int seat = 0; seat < 3; ++seat) {
    pot_ += roundBet_[seat];
    roundBet_[seat] = 0;
  }
  ResultStage result;
  result.uncontested = inHand_[0] ? 0 : 1;
  const int winner = inHand_[0] ? 0 : 1;
  for (int seat = 0; seat < 3; ++seat) {
    result.holeCards[seat][0] = hole_[seat][0];
    result.holeCards[seat][1] = hole_[seat][1];
    // The hand types follow from who wins; the cards are not compared.
    result.handType[seat] = seat == winner ? CARD_TYPE_TWO_PAIR : CARD_TYPE_HIGH_CARD;
  }
  result.potResults.resize(1);
  result.potResults[0].winners = {{users_[winner], pot_}};
  chips_[winner] += pot_;
  pot_ = 0;
  stage_ = 0;
  awaitingResultEnd_ = true;
  out->push_back(result.Write());
}

}  // namespace Holdem
