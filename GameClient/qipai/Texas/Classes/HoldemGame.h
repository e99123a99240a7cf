// CHoldemGame: the Texas Hold'em table (5008). Nine seats of its own around one
// table, the dealer figure, the board, the pots and one button bar. The server
// deals and decides; the table keeps its copy of the table from the packed
// records (HoldemRecords.h), animates what they report, offers the local player
// the actions that fit the bets and sends the choices back.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "HoldemCard.h"
#include "HoldemControls.h"
#include "HoldemRecords.h"
#include "HoldemWidgets.h"

class IGameModule;
// Only a pointer crosses this function, so the forward declaration above is enough and users of
// this header do not pull in the module's definition.
IGameModule* IGameModule_get5008();

// One pot: its amount and a variable-length list of seat numbers. A fresh entry is worth 0 and
// names no seat.
struct PotParams {
  int amount = 0;
  std::vector<uint8_t> seats;
};

class CHoldemGame : public CTableBase {
 public:
  static CHoldemGame* create();
  CHoldemGame();
  ~CHoldemGame() override;

  bool init() override;
  void onExit() override;
  void startBKMusic(float dt) override;
  // These empty overrides replace the base class versions outright, so the event passes without
  // any effect on the table. Base behaviour wanted for one of them has to be called explicitly
  // from its body.
  void OnEventUserEnter(ITablePlayer*, bool, bool, bool, bool) override {}
  void OnEventUserLeave(int32_t, int32_t) override {}
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer*) override {}
  void OnEventUserReady(ITablePlayer*) override {}
  void OnEventUpdateTableBaseGold() override {}
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  // Face chat is dropped here, while phrase and audio chat have real handlers.
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override;
  void PumpChatDlg() override;

  // The record handlers: (payload, length), the opcode first.
  void onMsgHelloToMe(const uint8_t* data, size_t size);
  void onMsgSitOnSeatResponse(const uint8_t* data, size_t size);
  void onMsgChipPurchaseAsk(const uint8_t* data, size_t size);
  void onMsgChipPurchaseResponse(const uint8_t* data, size_t size);
  void onMsgStandUpResponse(const uint8_t* data, size_t size);
  void onMsgPreDeliverStage(const uint8_t* data, size_t size);
  void onMsgDeliverStage(const uint8_t* data, size_t size);
  void onMsgResultStage(const uint8_t* data, size_t size);
  void onMsgNeedAction(const uint8_t* data, size_t size);
  void onMsgActionExecuted(const uint8_t* data, size_t size);
  void onMsgSetPotValue(const uint8_t* data, size_t size);
  // The empty handlers in this group accept their record and change nothing, so no field of the
  // table may be assumed to follow from them.
  void onMsgInHandChipSync(const uint8_t*, size_t) {}
  void onMsgPlayerBestCardType(const uint8_t*, size_t) {}
  void onMsgCardTypeProbabilityResponse(const uint8_t*, size_t) {}
  void onMsgFoldGoldTotal(const uint8_t*, size_t) {}
  void onMsgStartNextGameCountdown(const uint8_t* data, size_t size);
  void onMsgTestDataResponse(const uint8_t*, size_t) {}

  void requestSitdown(uint8_t seat);
  void SendDoAction(int action, int amount);
  // Needs no table instance; the text comes straight from Holdem::CardTypeName.
  static const char* GetCardType(int type) { return Holdem::CardTypeName(type); }

  CHoldemPlayer* GetPlayerById(uint32_t userId) const;
  int GetSeatIdByUserId(uint32_t userId) const;
  bool IsLocalPlayer(uint32_t userId) const;
  void DownUserChip(int seat, int amount, bool animate);
  // The chip split of the amount, its sprites added to the table at the point.
  std::vector<engine::Sprite*> CreateChips(int amount, const engine::Point& at);

  // What tests and the desktop host read.
  CHoldemPlayer* GetSeat(int seat) const {
    // Null has two causes: a seat number out of range, or an entry of m_seats that has not been
    // filled yet. Callers check the result in both cases.
    return seat >= 0 && seat < Holdem::kSeatCount ? m_seats[seat] : nullptr;
  }
  // The widget getters from here on hand out the table's own pointers, which start as null.
  engine::Node* GetButtonBar() const { return m_bar; }
  CHoldemBtnInGame* GetActionBar() const;
  CHoldemBtnNotInGame* GetNotInGameBar() const;
  CHoldemTakein* GetTakein() const { return m_takein; }
  engine::Sprite* GetTurnSign() const { return m_turnSign; }
  engine::LabelTTF* GetBlindsLabel() const { return m_blinds; }
  CHoldemGirl* GetGirl() const { return m_girl; }
  // A reference to the live container, not a snapshot: later deals show through it, and iterators
  // kept across a change of the deque become invalid.
  const std::deque<CHoldemCard*>& GetDeck() const { return m_deck; }
  const std::deque<CHoldemCard*>& GetBoardCards() const { return m_boardCards; }
  const std::vector<CHoldemGoldPool*>& GetPoolWidgets() const { return m_pools; }
  const std::vector<PotParams>& GetPots() const { return m_pots; }
  uint8_t GetLocalSeat() const { return m_localSeat; }
  uint8_t GetDealerSeat() const { return m_dealerSeat; }
  int GetStage() const { return m_stage; }
  // An out-of-range seat gives 0, the same answer as a seat without chips, so 0 alone does not
  // prove that the seat exists.
  int GetChips(int seat) const { return seat >= 0 && seat < Holdem::kSeatCount ? m_chips[seat] : 0; }
  uint32_t GetSeatUser(int seat) const { return seat >= 0 && seat < Holdem::kSeatCount ? m_userId[seat] : 0; }
  // The range test comes first and short-circuits, so m_inHand is not indexed with a bad seat.
  bool IsInHand(int seat) const { return seat >= 0 && seat < Holdem::kSeatCount && m_inHand[seat]; }
  // Points into the table itself and stays valid only as long as the table does. The array has a
  // fixed size, so read it together with GetBoardCount.
  const uint8_t* GetBoard() const { return m_board; }
  int GetBoardCount() const { return m_boardCount; }
  // A seat outside 0 to 8 falls back to seat 0: both -1 and 9 return seat 0's pair. The pointer is
  // therefore never null, and the caller has to check the seat number beforehand.
  const uint8_t* GetShowdownCards(int seat) const { return m_showCards[seat >= 0 && seat < 9 ? seat : 0]; }
  int GetHandType(int seat) const { return seat >= 0 && seat < 9 ? m_handType[seat] : 0; }
  int GetMinBuyIn() const { return m_minBuyIn; }
  int GetMaxBuyIn() const { return m_maxBuyIn; }
  int GetBigBlind() const { return m_bigBlind; }

 private:
  // The body is not in this header, so its definition must be visible wherever it is instantiated.
  template <class Handler>
  void ListenRecord(uint32_t opcode, Handler handle);
  void SendRecord(const std::vector<uint8_t>& bytes);
  void SendAniFinished(int stage);
  // Runs fn after delay seconds on the table's frame clock.
  void After(float delay, std::function<void()> fn);

  void ResetGame();
  void ResetGameData();
  void InitPlayer(int seat);
  void OnUserSitDown(int seat, bool fill);
  void requestAutoSit();
  void ShowButton(bool pre, int seat);
  void ShowButtonNotInGame();
  void ShowButtonInGame();
  void RemoveButtonBar();
  void OpenTakein();
  void StartGameAni();
  void InitTableCardAni();
  void DownMangChipAni();
  void DownMangChipAni2();
  void SendUserCardAni();
  void SendUserCard2Ani();
  void OnStartGameAniFinished();
  void TurnToNextPlayer(int seat);
  void PlaySndEffect(bool male, int action);
  void OnShowChipPool();
  void ShowTableChipAni();
  void SendTableCardAni(size_t count);
  void StartGameEnd();
  void DoGameEnd();
  CHoldemCard* TakeDeckCard();
  engine::Point BoardPos(size_t n) const;
  void AddBubble(CHoldemPlayer* seat, engine::Node* bubble, bool voice);
  void ClearDeckAndBoard();

  CHoldemGirl* m_girl = nullptr;
  // Arrays sized kSeatCount share one index: entry 3 of m_userId, m_inHand, m_chips and m_roundBet
  // all belong to the seat at m_seats[3]. A user id must be turned into a seat number before it
  // can index them.
  CHoldemPlayer* m_seats[Holdem::kSeatCount] = {};
  engine::LabelTTF* m_blinds = nullptr;
  // Typed as a plain Node because a single field serves both bars; GetActionBar and
  // GetNotInGameBar offer it under the specific types.
  engine::Node* m_bar = nullptr;
  // Both deques hold raw pointers, so erasing or clearing entries drops the pointers but does not
  // destroy the cards.
  std::deque<CHoldemCard*> m_deck;
  std::deque<CHoldemCard*> m_boardCards;
  engine::Sprite* m_turnSign = nullptr;
  CHoldemTakein* m_takein = nullptr;
  std::vector<CHoldemGoldPool*> m_pools;
  // Plain data, held apart from the widgets in m_pools; changing one vector does not update the
  // other.
  std::vector<PotParams> m_pots;
  int m_handType[Holdem::kSeatCount] = {};
  int m_potResultCount = 0;
  int m_potResultIndex = 0;
  std::vector<int64_t> m_potResults;
  uint32_t m_userId[Holdem::kSeatCount] = {};
  bool m_inHand[Holdem::kSeatCount] = {};
  int m_chips[Holdem::kSeatCount] = {};
  int m_lastAction[Holdem::kSeatCount] = {};
  uint8_t m_holeCards[Holdem::kSeatCount][2] = {};
  // Separate storage from m_holeCards and m_ownCards; GetShowdownCards reads this array alone.
  uint8_t m_showCards[Holdem::kSeatCount][2] = {};
  uint8_t m_ownCards[2] = {};
  uint8_t m_board[Holdem::kBoardCards] = {};
  int m_boardCount = 0;
  int m_stage = 0;
  // Starts as kNoSeat, unlike the two blind seats below, whose initial 0 is also a valid seat
  // index and so cannot signal "not set".
  uint8_t m_dealerSeat = Holdem::kNoSeat;
  uint8_t m_smallBlindSeat = 0;
  uint8_t m_bigBlindSeat = 0;
  int m_smallBlind = 0;
  int m_bigBlind = 0;
  int m_actingRoundBet = 0;
  int m_highestRoundBet = 0;
  int m_minRaise = 0;
  // A user id, not a seat number; GetSeatIdByUserId gives the index for the per-seat arrays.
  uint32_t m_actingUserId = 0;
  int m_roundBet[Holdem::kSeatCount] = {};
  int m_minBuyIn = 0;
  int m_maxBuyIn = 0;
  bool m_uncontested = false;
  // Holds kNoSeat until a seat is assigned, so compare it with that before using it as an index.
  uint8_t m_localSeat = Holdem::kNoSeat;
  int64_t m_backgroundTime = 0;
};
