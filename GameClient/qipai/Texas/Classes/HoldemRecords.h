// Every Texas Hold'em table message, as a packed record (see PackedRecord.h). Offsets
// below count from the first byte of the opcode; fields the client does not use are
// kept (named unused/unread) so that a record is written back byte for byte.
//
// Reading also refuses what would make the table index out of range: a seat above 8
// where the seat is used, a card byte that is neither 0 nor rank x 10 + suit, a pot
// count or a pot-result or winner count outside 0..9, a board with a card after a
// missing one, a seat list longer than the nine seats.
#pragma once

#include <cstdint>
#include <vector>

#include "HoldemCard.h"
#include "PackedRecord.h"

namespace Holdem {

template <class Derived>
struct PackedRecordT {
  bool Read(const uint8_t* data, size_t size) { return ReadRecord(static_cast<Derived&>(*this), data, size); }
  std::vector<uint8_t> Write() const { return WriteRecord(static_cast<const Derived&>(*this)); }
};

// ---- client to server -------------------------------------------------------------

// 5 bytes: 4 seat.
struct SitDownRequest : PackedRecordT<SitDownRequest> {
  static const uint32_t kOpcode = 50080003;
  static constexpr const char* kName = "SitDownRequest";
  uint8_t seat = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 4 bytes: the opcode alone.
struct StandUpRequest : PackedRecordT<StandUpRequest> {
  static const uint32_t kOpcode = 50080004;
  static constexpr const char* kName = "StandUpRequest";
  bool Parse(RecordReader&, std::string&) { return true; }
  void Emit(RecordWriter&) const {}
};

// 9 bytes: 4 amount, 8 manual (1 from the buy-in dialog, 0 the automatic answer).
struct ChipPurchaseRequest : PackedRecordT<ChipPurchaseRequest> {
  static const uint32_t kOpcode = 50080005;
  static constexpr const char* kName = "ChipPurchaseRequest";
  int32_t amount = 0;
  uint8_t manual = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 8 bytes: 4 stage (1 after the deal animation, 0 after the pot distribution).
struct AniFinishedNotify : PackedRecordT<AniFinishedNotify> {
  static const uint32_t kOpcode = 50080006;
  static constexpr const char* kName = "AniFinishedNotify";
  int32_t stage = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 12 bytes: 4 action, 8 amount.
struct DoActionRequest : PackedRecordT<DoActionRequest> {
  static const uint32_t kOpcode = 50080007;
  static constexpr const char* kName = "DoActionRequest";
  int32_t action = 0;
  int32_t amount = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// ---- server to client -------------------------------------------------------------

// 260 bytes: the whole table for a joining or returning player.
struct HelloToMe : PackedRecordT<HelloToMe> {
  static const uint32_t kOpcode = 50080103;
  static constexpr const char* kName = "HelloToMe";
  int32_t unused4 = 0;
  int32_t unused8 = 0;
  int32_t smallBlind = 0;               // 12
  int32_t bigBlind = 0;                 // 16
  uint32_t userId[kSeatCount] = {};     // 20, 0 = empty seat
  uint8_t inHand[kSeatCount] = {};      // 56
  int32_t chips[kSeatCount] = {};       // 65
  int32_t roundBet[kSeatCount] = {};    // 101
  int32_t lastAction[kSeatCount] = {};  // 137
  uint8_t ownCards[2] = {};             // 173
  uint8_t board[kBoardCards] = {};      // 175, 0 for cards not dealt yet
  int32_t stage = 0;                    // 180
  uint32_t dealerUserId = 0;            // 184
  uint32_t actingUserId = 0;            // 188
  int32_t actingRoundBet = 0;           // 192
  int32_t highestRoundBet = 0;          // 196
  int32_t minRaise = 0;                 // 200
  int32_t unused204 = 0;
  int32_t pot[kMaxPots] = {};  // 208, main pot first
  int32_t potCount = 0;        // 244
  int32_t minBuyIn = 0;        // 248
  int32_t maxBuyIn = 0;        // 252
  int32_t unused256 = 0;
  // How many board cards are shown (the leading non-zero bytes).
  int BoardCount() const;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 13 bytes: 4 result, 8 user id, 12 seat. Sit: 0 seated, 1 ask for the first free
// seat again; stand: 3 ignored, anything else means the player left the seat.
struct SitOnSeatResponse : PackedRecordT<SitOnSeatResponse> {
  static const uint32_t kOpcode = 50080105;
  static constexpr const char* kName = "SitOnSeatResponse";
  int32_t result = 0;
  uint32_t userId = 0;
  uint8_t seat = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

struct StandUpResponse : PackedRecordT<StandUpResponse> {
  static const uint32_t kOpcode = 50080108;
  static constexpr const char* kName = "StandUpResponse";
  int32_t result = 0;
  uint32_t userId = 0;
  uint8_t seat = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// The opcode; any further bytes are not read.
struct ChipPurchaseAsk : PackedRecordT<ChipPurchaseAsk> {
  static const uint32_t kOpcode = 50080106;
  static constexpr const char* kName = "ChipPurchaseAsk";
  bool Parse(RecordReader&, std::string&) { return true; }
  void Emit(RecordWriter&) const {}
};

// 17 bytes: 4 result, 8 user id, 12 seat, 13 chips (an odd offset).
struct ChipPurchaseResponse : PackedRecordT<ChipPurchaseResponse> {
  static const uint32_t kOpcode = 50080107;
  static constexpr const char* kName = "ChipPurchaseResponse";
  int32_t result = 0;
  uint32_t userId = 0;
  uint8_t seat = 0;
  int32_t chips = 0;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 82 bytes: a new hand begins.
struct PreDeliverStage : PackedRecordT<PreDeliverStage> {
  static const uint32_t kOpcode = 50080109;
  static constexpr const char* kName = "PreDeliverStage";
  uint8_t inHand[kSeatCount] = {};        // 4
  uint8_t holeCards[kSeatCount][2] = {};  // 13
  uint8_t dealerSeat = 0;                 // 31
  uint8_t smallBlindSeat = 0;             // 32
  uint8_t bigBlindSeat = 0;               // 33
  int32_t smallBlind = 0;                 // 34
  int32_t bigBlind = 0;                   // 38
  int32_t unused42 = 0;
  int32_t chips[kSeatCount] = {};  // 46, blinds already taken
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 22 bytes: board cards for a new betting round.
struct DeliverStage : PackedRecordT<DeliverStage> {
  static const uint32_t kOpcode = 50080110;
  static constexpr const char* kName = "DeliverStage";
  int32_t stage = 0;                // 4: 2 flop, 3 turn, 4 river, 5 every missing card
  uint8_t cards[kBoardCards] = {};  // 8
  uint8_t unread13[5] = {};
  int32_t unused18 = 0;
  // Deals this stage's cards onto the board (board count 0..5), appending the new
  // cards to dealt. Refused (false, logged, board unchanged) when the board would
  // grow beyond five cards. Other stages deal nothing.
  bool ApplyTo(uint8_t board[kBoardCards], int& boardCount, std::vector<uint8_t>& dealt) const;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

struct PotWinner {
  uint32_t userId = 0;
  int32_t amount = 0;
};

struct PotResult {
  std::vector<PotWinner> winners;
};

// 180 bytes plus the pot results: the showdown.
struct ResultStage : PackedRecordT<ResultStage> {
  static const uint32_t kOpcode = 50080111;
  static constexpr const char* kName = "ResultStage";
  uint8_t uncontested = 0;                // 4
  uint8_t holeCards[kSeatCount][2] = {};  // 5
  uint8_t bestFive[kSeatCount][5] = {};   // 23, not displayed (not checked)
  int32_t handType[kSeatCount] = {};      // 68
  uint8_t unread104[72] = {};
  std::vector<PotResult> potResults;  // 176 count, 180 on: main pot first
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 61 bytes: a player must act.
struct NeedAction : PackedRecordT<NeedAction> {
  static const uint32_t kOpcode = 50080112;
  static constexpr const char* kName = "NeedAction";
  uint32_t actingUserId = 0;    // 4
  uint8_t actingSeat = 0;       // 8
  int32_t actingRoundBet = 0;   // 9
  int32_t highestRoundBet = 0;  // 13
  int32_t minRaise = 0;         // 17
  uint8_t unread21[4] = {};
  int32_t chips[kSeatCount] = {};  // 25
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 21 bytes: a player has acted.
struct ActionExecuted : PackedRecordT<ActionExecuted> {
  static const uint32_t kOpcode = 50080113;
  static constexpr const char* kName = "ActionExecuted";
  int32_t result = 0;  // 4
  uint8_t unread8[4] = {};
  uint8_t seat = 0;    // 12
  int32_t action = 0;  // 13
  int32_t amount = 0;  // 17
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// 44 bytes plus the seat lists: the pots after a betting round. The lists are read
// up to the end of the record; lists the record does not reach stay empty.
struct SetPotValue : PackedRecordT<SetPotValue> {
  static const uint32_t kOpcode = 50080114;
  static constexpr const char* kName = "SetPotValue";
  int32_t pot[kMaxPots] = {};                   // 4
  int32_t potCount = 0;                         // 40
  std::vector<std::vector<uint8_t>> seatLists;  // 44 on: potCount lists
  // The record ended part-way through a list (the seats read so far are kept):
  // it no longer writes back to the bytes it came from.
  bool cutShort = false;
  bool Parse(RecordReader& in, std::string& why);
  void Emit(RecordWriter& out) const;
};

// The opcode; no further byte is read.
struct StartNextGameCountdown : PackedRecordT<StartNextGameCountdown> {
  static const uint32_t kOpcode = 50080119;
  static constexpr const char* kName = "StartNextGameCountdown";
  bool Parse(RecordReader&, std::string&) { return true; }
  void Emit(RecordWriter&) const {}
};

// Registered by the table and read no further.
const uint32_t kInHandChipSync = 50080115;
const uint32_t kPlayerBestCardType = 50080116;
const uint32_t kCardTypeProbabilityResponse = 50080117;
const uint32_t kFoldGoldTotal = 50080118;
const uint32_t kTestDataResponse = 50080120;

}  // namespace Holdem
