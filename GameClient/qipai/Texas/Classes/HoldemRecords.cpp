/*
 * Converts Hold'em table messages between packed bytes and structs, one field at a time in wire
 * order. The Parse methods start just after the opcode, read the fields and refuse a record by
 * returning false when a read fails or a checked seat, card byte or count is out of range. The
 * matching Emit methods write the same fields in the same order and widths, so both halves of a
 * pair have to change together. A refused struct may be partly filled, so its values count only
 * after Parse returns true. DeliverStage::ApplyTo then carries parsed cards onto a board the
 * caller keeps.
 */
#include "HoldemRecords.h"

#include <string>

#include "util/MyLog.h"

namespace Holdem {

namespace {

bool SeatInRange(uint8_t seat, const char* what, std::string& why) {
  // A good seat leaves why as it was, so callers can chain these checks with && and the first one
  // that fails supplies the reason.
  if (IsSeat(seat)) return true;
  why = std::string(what) + " " + std::to_string(seat) + " out of range";
  return false;
}

// Takes a flat run of bytes, so a two-dimensional card array is passed as its first element plus
// its sizeof. The scan stops at the first bad byte, whose value goes into the reason.
bool CardsInRange(const uint8_t* cards, size_t n, const char* what, std::string& why) {
  for (size_t i = 0; i < n; ++i) {
    if (!IsCardOrNone(cards[i])) {
      why = std::string(what) + " card byte " + std::to_string(cards[i]);
      return false;
    }
  }
  return true;
}

// Both ends are inclusive. The lower test matters because counts arrive signed and are later cast
// to size_t, where -1 would become an enormous size.
bool CountInRange(int32_t count, int32_t most, const char* what, std::string& why) {
  if (count >= 0 && count <= most) return true;
  why = std::string(what) + " " + std::to_string(count) + " out of 0.." + std::to_string(most);
  return false;
}

}  // namespace

// ---- client records ----------------------------------------------------------------

bool SitDownRequest::Parse(RecordReader& in, std::string& why) {
  return in.U8(seat) && SeatInRange(seat, "seat", why);
}
void SitDownRequest::Emit(RecordWriter& out) const { out.U8(seat); }

// The reason parameter has no name because no value is refused here: Parse fails only when a read
// does, and the amount can still be negative afterwards.
bool ChipPurchaseRequest::Parse(RecordReader& in, std::string&) { return in.I32(amount) && in.U8(manual); }
void ChipPurchaseRequest::Emit(RecordWriter& out) const {
  out.I32(amount);
  out.U8(manual);
}

bool AniFinishedNotify::Parse(RecordReader& in, std::string&) { return in.I32(stage); }
void AniFinishedNotify::Emit(RecordWriter& out) const { out.I32(stage); }

bool DoActionRequest::Parse(RecordReader& in, std::string&) { return in.I32(action) && in.I32(amount); }
void DoActionRequest::Emit(RecordWriter& out) const {
  out.I32(action);
  out.I32(amount);
}

// ---- HelloToMe -----------------------------------------------------------------------

int HelloToMe::BoardCount() const {
  // The index is tested before the byte, so a full board stops at five without reading past the
  // array. A board of 102, 113, 94, 0, 0 gives 3.
  int count = 0;
  while (count < kBoardCards && board[count] != 0) ++count;
  return count;
}

bool HelloToMe::Parse(RecordReader& in, std::string& why) {
  // The order of this chain is the record's layout. Swapping two fields of different widths would
  // shift the bytes every field between them is read from, and a failed read ends the chain before
  // any value is checked.
  if (!(in.I32(unused4) && in.I32(unused8) && in.I32(smallBlind) && in.I32(bigBlind) && in.U32s(userId) &&
        in.U8s(inHand) && in.I32s(chips) && in.I32s(roundBet) && in.I32s(lastAction) && in.U8s(ownCards) &&
        in.U8s(board) && in.I32(stage) && in.U32(dealerUserId) && in.U32(actingUserId) &&
        in.I32(actingRoundBet) && in.I32(highestRoundBet) && in.I32(minRaise) && in.I32(unused204) &&
        in.I32s(pot) && in.I32(potCount) && in.I32(minBuyIn) && in.I32(maxBuyIn) && in.I32(unused256))) {
    return false;
  }
  if (!CountInRange(potCount, kMaxPots, "pot count", why) || !CardsInRange(ownCards, 2, "own", why) ||
      !CardsInRange(board, kBoardCards, "board", why)) {
    return false;
  }
  // BoardCount stops at the first zero, so a later card would be silently hidden. With 102, 0, 94,
  // 0, 0 the count is 1, the loop starts at slot 1 and the 94 in slot 2 refuses the record.
  for (int i = BoardCount(); i < kBoardCards; ++i) {
    if (board[i] != 0) {
      why = "board card after a missing one";
      return false;
    }
  }
  return true;
}

void HelloToMe::Emit(RecordWriter& out) const {
  out.I32(unused4);
  out.I32(unused8);
  out.I32(smallBlind);
  out.I32(bigBlind);
  out.U32s(userId);
  out.U8s(inHand);
  out.I32s(chips);
  out.I32s(roundBet);
  out.I32s(lastAction);
  out.U8s(ownCards);
  out.U8s(board);
  out.I32(stage);
  out.U32(dealerUserId);
  out.U32(actingUserId);
  out.I32(actingRoundBet);
  out.I32(highestRoundBet);
  out.I32(minRaise);
  out.I32(unused204);
  out.I32s(pot);
  out.I32(potCount);
  out.I32(minBuyIn);
  out.I32(maxBuyIn);
  out.I32(unused256);
}

// ---- seat responses ------------------------------------------------------------------

bool SitOnSeatResponse::Parse(RecordReader& in, std::string& why) {
  if (!(in.I32(result) && in.U32(userId) && in.U8(seat))) return false;
  // Only a seated player's seat is used; a retry carries no seat worth checking.
  return result != 0 || SeatInRange(seat, "seat", why);
}
void SitOnSeatResponse::Emit(RecordWriter& out) const {
  out.I32(result);
  out.U32(userId);
  out.U8(seat);
}

bool StandUpResponse::Parse(RecordReader& in, std::string& why) {
  if (!(in.I32(result) && in.U32(userId) && in.U8(seat))) return false;
  return result == 3 || SeatInRange(seat, "seat", why);  // 3 is ignored
}
void StandUpResponse::Emit(RecordWriter& out) const {
  out.I32(result);
  out.U32(userId);
  out.U8(seat);
}

bool ChipPurchaseResponse::Parse(RecordReader& in, std::string& why) {
  if (!(in.I32(result) && in.U32(userId) && in.U8(seat) && in.I32(chips))) return false;
  // With a non-zero result the seat passes unchecked, so it may be used as an index only when
  // result is 0.
  return result != 0 || SeatInRange(seat, "seat", why);
}
void ChipPurchaseResponse::Emit(RecordWriter& out) const {
  out.I32(result);
  out.U32(userId);
  out.U8(seat);
  out.I32(chips);
}

// ---- a hand ----------------------------------------------------------------------------

bool PreDeliverStage::Parse(RecordReader& in, std::string& why) {
  // The hole cards are read as one block of 18 bytes, nine seats of two: bytes 2k and 2k+1 of the
  // block belong to seat k.
  if (!(in.U8s(inHand) && in.Bytes(&holeCards[0][0], sizeof holeCards) && in.U8(dealerSeat) &&
        in.U8(smallBlindSeat) && in.U8(bigBlindSeat) && in.I32(smallBlind) && in.I32(bigBlind) &&
        in.I32(unused42) && in.I32s(chips))) {
    return false;
  }
  // No result field excuses a bad seat in this record, so all three seats must be valid in every
  // hand.
  return SeatInRange(dealerSeat, "dealer seat", why) &&
         SeatInRange(smallBlindSeat, "small-blind seat", why) &&
         SeatInRange(bigBlindSeat, "big-blind seat", why) &&
         CardsInRange(&holeCards[0][0], sizeof holeCards, "hole", why);
}

void PreDeliverStage::Emit(RecordWriter& out) const {
  out.U8s(inHand);
  out.Bytes(&holeCards[0][0], sizeof holeCards);
  out.U8(dealerSeat);
  out.U8(smallBlindSeat);
  out.U8(bigBlindSeat);
  out.I32(smallBlind);
  out.I32(bigBlind);
  out.I32(unused42);
  out.I32s(chips);
}

bool DeliverStage::Parse(RecordReader& in, std::string& why) {
  if (!(in.I32(stage) && in.U8s(cards) && in.U8s(unread13) && in.I32(unused18))) return false;
  return CardsInRange(cards, kBoardCards, "board", why);
}

void DeliverStage::Emit(RecordWriter& out) const {
  out.I32(stage);
  out.U8s(cards);
  out.U8s(unread13);
  out.I32(unused18);
}

// Picks a start slot and a card count from the stage, checks that they fit, and only then writes.
// New cards are taken from the front of cards, not from the slot they land in: at stage 3 with
// three cards on the board, cards[0] goes to board[3] and the count becomes 4.
bool DeliverStage::ApplyTo(uint8_t board[kBoardCards], int& boardCount, std::vector<uint8_t>& dealt) const {
  int first = 0;  // where the new cards go
  int count = 0;  // how many
  switch (stage) {
    case 2:
      // The flop starts at slot 0 whatever boardCount says, and the count is 3 afterwards.
      first = 0;
      count = 3;
      break;
    case 3:
    case 4:
      first = boardCount;
      count = 1;
      break;
    case 5:
      first = boardCount;
      // Fills the board: from three cards this deals two, cards[0] and cards[1], into slots 3 and
      // 4; from five it deals none.
      count = kBoardCards - boardCount;
      break;
    default:
      first = boardCount;
      break;  // other stages deal nothing
  }
  // boardCount needs its own range test because the sum alone can look right: at stage 5 a count
  // of -1 gives first -1 and count 6, which add up to 5. Nothing has been written yet, so a
  // refusal leaves board, boardCount and dealt untouched.
  if (boardCount < 0 || boardCount > kBoardCards || first + count > kBoardCards) {
    Kestov::MyLogError("Holdem", "refused DeliverStage stage %d: the board holds %d cards",
                       static_cast<int>(stage), boardCount);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    board[first + i] = cards[i];
    // dealt is appended to and not cleared, so the caller decides whether cards from several
    // stages gather in it.
    dealt.push_back(cards[i]);
  }
  boardCount = first + count;
  return true;
}

// ---- showdown ----------------------------------------------------------------------------

bool ResultStage::Parse(RecordReader& in, std::string& why) {
  // The count is a local because the size of potResults carries it from here on; Emit writes that
  // size back.
  int32_t potCount = 0;
  if (!(in.U8(uncontested) && in.Bytes(&holeCards[0][0], sizeof holeCards) &&
        in.Bytes(&bestFive[0][0], sizeof bestFive) && in.I32s(handType) && in.U8s(unread104) &&
        in.I32(potCount))) {
    return false;
  }
  // The count has to pass before the assign below, which allocates by it.
  if (!CardsInRange(&holeCards[0][0], sizeof holeCards, "hole", why) ||
      !CountInRange(potCount, kMaxPots, "pot result count", why)) {
    return false;
  }
  potResults.assign(static_cast<size_t>(potCount), PotResult());
  for (PotResult& result : potResults) {
    int32_t winners = 0;
    if (!in.I32(winners)) return false;
    // Checked for each pot before its resize. Zero winners is accepted and leaves that pot's list
    // empty.
    if (!CountInRange(winners, kSeatCount, "winner count", why)) return false;
    result.winners.resize(static_cast<size_t>(winners));
    for (PotWinner& winner : result.winners) {
      if (!(in.U32(winner.userId) && in.I32(winner.amount))) return false;
    }
  }
  return true;
}

void ResultStage::Emit(RecordWriter& out) const {
  out.U8(uncontested);
  out.Bytes(&holeCards[0][0], sizeof holeCards);
  out.Bytes(&bestFive[0][0], sizeof bestFive);
  out.I32s(handType);
  out.U8s(unread104);
  out.I32(static_cast<int32_t>(potResults.size()));
  for (const PotResult& result : potResults) {
    out.I32(static_cast<int32_t>(result.winners.size()));
    for (const PotWinner& winner : result.winners) {
      out.U32(winner.userId);
      out.I32(winner.amount);
    }
  }
}

// ---- betting ------------------------------------------------------------------------------

bool NeedAction::Parse(RecordReader& in, std::string& why) {
  if (!(in.U32(actingUserId) && in.U8(actingSeat) && in.I32(actingRoundBet) && in.I32(highestRoundBet) &&
        in.I32(minRaise) && in.U8s(unread21) && in.I32s(chips))) {
    return false;
  }
  // The seat is checked without condition, unlike in ActionExecuted, where only a result of 0
  // makes it count.
  return SeatInRange(actingSeat, "acting seat", why);
}

void NeedAction::Emit(RecordWriter& out) const {
  out.U32(actingUserId);
  out.U8(actingSeat);
  out.I32(actingRoundBet);
  out.I32(highestRoundBet);
  out.I32(minRaise);
  out.U8s(unread21);
  out.I32s(chips);
}

bool ActionExecuted::Parse(RecordReader& in, std::string& why) {
  if (!(in.I32(result) && in.U8s(unread8) && in.U8(seat) && in.I32(action) && in.I32(amount))) {
    return false;
  }
  return result != 0 || SeatInRange(seat, "seat", why);  // a failed action is ignored
}

void ActionExecuted::Emit(RecordWriter& out) const {
  out.I32(result);
  out.U8s(unread8);
  out.U8(seat);
  out.I32(action);
  out.I32(amount);
}

bool SetPotValue::Parse(RecordReader& in, std::string& why) {
  if (!(in.I32s(pot) && in.I32(potCount))) return false;
  if (!CountInRange(potCount, kMaxPots, "pot count", why)) return false;
  // Replaces lists left from an earlier read, and gives every pot a list even if the record ends
  // before reaching it.
  seatLists.assign(static_cast<size_t>(potCount), std::vector<uint8_t>());
  for (std::vector<uint8_t>& seats : seatLists) {
    uint8_t n = 0;
    if (!in.U8(n)) break;  // the record ended early: the remaining lists stay empty
    // A list can't hold more entries than there are seats, but a repeated seat is not refused.
    if (n > kSeatCount) {
      why = "seat list of " + std::to_string(n);
      return false;
    }
    for (uint8_t i = 0; i < n; ++i) {
      uint8_t seat = 0;
      if (!in.U8(seat)) {  // cut part-way: the seats read so far stay
        cutShort = true;
        return true;
      }
      if (!SeatInRange(seat, "pot seat", why)) return false;
      seats.push_back(seat);
    }
  }
  return true;
}

void SetPotValue::Emit(RecordWriter& out) const {
  out.I32s(pot);
  // potCount and seatLists are written separately, so code that fills this struct by hand must
  // keep them equal, or a reader will expect a different number of lists.
  out.I32(potCount);
  for (const std::vector<uint8_t>& seats : seatLists) {
    // Lists that came through Parse hold at most nine seats, so the length fits its single byte.
    out.U8(static_cast<uint8_t>(seats.size()));
    out.Bytes(seats.data(), seats.size());
  }
}

}  // namespace Holdem
