// The local player's arrangement of a TRSX hand: six cards split into group 1 (one
// card, slot 0), group 2 (two cards, slots 1 and 2, ten-and-a-half) and group 3
// (three cards, slots 3 to 5, ranked 豹子 > 同花顺 > 金花 > 顺子 > 对子 > 单张).
//
// This is the rule side of the arrangement board: it holds which card byte lies in
// the hand row and in each slot, suggests a whole arrangement (the hint), keeps
// group 2 and group 3 in display order, classifies group 3 and produces what the
// finish request carries. The seat moves its card sprites to match. The server
// scores the groups; the client only suggests and reports.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "TieRenCard.h"

namespace TRSX {

enum TRSX_JH_TYPE {
  TRSX_JH_NONE = 0,
  TRSX_JH_BAOZI = 1,           // 豹子: three of one value
  TRSX_JH_TONGHUASHUN = 2,     // 同花顺: a straight of one suit
  TRSX_JH_JINHUA = 3,          // 金花: one suit, no straight
  TRSX_JH_SHUNZI = 4,          // 顺子: a straight of mixed suits
  TRSX_JH_DUIZI = 5,           // 对子: two of one value
  TRSX_JH_DANZHANG = 6,        // 单张: none of the above
  TRSX_JH_FIVE_THREE_TWO = 7,  // 5, 3, 2 of mixed suits: only a hand-made group 3
};

typedef std::vector<uint8_t> Cards;

// Values h >= m >= l with h = m + 1 = l + 2, or exactly K, Q, A.
bool IsStraight(const Cards& three);

// What the finish request carries besides the chair: slot bytes 0..5 and the
// group-3 type.
struct Arrangement {
  Cards cards;
  TRSX_JH_TYPE type = TRSX_JH_NONE;
};

class CTieRenArrange {
 public:
  static const int kSlotCount = 6;

  // Group-3 finders over cards sorted descending by byte; each returns three bytes
  // or nothing.
  static Cards GetThreeCard(const Cards& cards);
  static Cards GetSameColorLine(const Cards& cards);
  static Cards GetSameColor(const Cards& cards);
  static Cards GetLine(const Cards& cards);
  static Cards GetPair(const Cards& cards);
  static Cards GetNoSame(const Cards& cards);
  // The best group 3 by the finders in rank order; type gets its rank (1..6).
  static Cards GetMaxJH(const Cards& cards, TRSX_JH_TYPE& type);
  // The pair closest to 10.5 without passing it, the first of equal totals; the first
  // two cards when every pair busts.
  static Cards GetTenHalf(const Cards& cards);
  // Group 3 in display order (slot 3 is the left).
  static Cards SortThree(const Cards& three, TRSX_JH_TYPE type);
  // all minus every byte equal to one of chosen.
  static Cards GetRemainingCards(const Cards& chosen, const Cards& all);
  // The type of a hand-made group 3 (three bytes in any order).
  static TRSX_JH_TYPE ClassifyThree(const Cards& three);

  // Opens the board over the dealt hand row. Refused (logged, false) unless the row
  // holds six distinct valid cards.
  bool StartMakeNiu(const Cards& handRow);
  // The hint: arranges the whole hand into the slots. Returns whether the board was
  // arranging on entry (nothing happens otherwise).
  bool OnTipNiuClick();
  // A hand-row card dropped on slot d; a card already there moves to the lowest empty
  // slot. A slot card dropped on slot d takes it, exchanging with its occupant.
  // A slot card dropped outside every slot goes back to the hand row. Each returns
  // false (and changes nothing) for an index out of range or a move that is no move.
  bool PutHandCard(size_t handIndex, size_t slot);
  bool MoveSlotCard(size_t from, size_t to);
  bool ReturnSlotCard(size_t slot);
  // Orders group 2 (a 10 first, else the lower value) and group 3, and classifies a
  // complete group 3.
  void SortPutCard();
  // The finish button: false while a slot is empty; otherwise the board closes and
  // out receives the arrangement.
  bool Finish(Arrangement& out);
  // The matching timer ran out: empty slots take the hand row's cards in row order,
  // then as Finish. False when the board never opened or the hand was submitted.
  bool OnTimeOverSendFinish(Arrangement& out);
  // The seat showed its groups or was cleaned: the board and its slots are gone.
  void EndArranging();
  void Reset();

  bool IsArranging() const { return m_arranging; }
  bool IsSubmitted() const { return m_submitted; }
  bool IsBoardOpen() const { return m_boardOpen; }
  const Cards& GetHandRow() const { return m_handRow; }
  // The byte in slot k, 0 when empty (or k out of range).
  uint8_t GetSlotCard(size_t slot) const { return slot < m_slots.size() ? m_slots[slot] : 0; }
  const Cards& GetArrangementCards() const { return m_cards; }
  TRSX_JH_TYPE GetJHType() const { return m_jhType; }

 private:
  void SortHandRow();
  void Submit(Arrangement& out);

  Cards m_handRow;
  std::array<uint8_t, kSlotCount> m_slots{};
  Cards m_cards;  // working copy of the hand; after a hint or a submit, by slot
  TRSX_JH_TYPE m_jhType = TRSX_JH_NONE;
  bool m_boardOpen = false;
  bool m_arranging = false;
  bool m_submitted = false;
};

}  // namespace TRSX
