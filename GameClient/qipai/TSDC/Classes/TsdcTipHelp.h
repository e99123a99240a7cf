// The Tangshan climbing game's rule book: the Dou Di Zhu card byte without jokers,
// and the two "储" cards (two aces of one colour, chosen while declaring). A 储
// alone outranks every single, both together ("双储") beat everything, a three
// ("炸") and a four ("轰") beat plays of other types. There are no three-with,
// plane or four-with-two plays; runs may use the "2" as the card below the "3".
//
// As in Dou Di Zhu, every hint is a play that GetCardType accepts and that
// CheckWithCard lets beat the last play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CardGroupKit.h"

namespace TSDC {

enum TSDC_CARD_TYPE {
  TSDC_CT_INVALID = 0,
  TSDC_CT_SINGLE = 1,
  TSDC_CT_PAIR = 2,
  TSDC_CT_THREE = 3,  // "炸"
  TSDC_CT_STRAIGHT = 6,
  TSDC_CT_DOUBLE_STRAIGHT = 7,
  TSDC_CT_FOUR = 11,        // "轰"
  TSDC_CT_DOUBLE_CHU = 12,  // "双储"
};

// One group of equal values; suit is that of the first card of the value met.
struct CardDef {
  uint8_t value;
  uint8_t suit;
  uint8_t count;
};

// The seat views' picture of a byte; 0 is the Tangshan card back.
std::string CardImageName(uint8_t card);

// Tip, GetCardsByValue, IsHaveRocket, ReverseTipCard, the hint list and the builders
// both games share (TipThree, TipBomb, TipOneLine, TipDoubleLine, TipAllBoom) come
// from the shared base.
// The base's runs never take the "2": the kit stops at the ace.
class CTipHelp : public CardKit::TipHelpBase {
 public:
  typedef std::vector<uint8_t> Cards;

  // The two 储 bytes of the current hand, shared by every rule object; the seat
  // views replace it when the declaring phase has chosen them.
  static Cards m_chuCards;
  static bool IsChuCard(uint8_t card);

  static TSDC_CARD_TYPE GetCardType(const Cards& cards, uint8_t& key);
  static void GetCardStruct(const Cards& cards, std::vector<CardDef>& groups);

  TSDC_CARD_TYPE SetPushCard(const Cards& cards);
  bool CheckWithCard(const Cards& cards) const;
  void CalcTip(const Cards& hand);

  // True when the hand holds both 储 cards and they make a "双储" (the list names two
  // different aces of one value); the "双储" hint is offered only then. IsHaveRocket
  // (from the base) keeps its Dou Di Zhu meaning: this deck has no jokers.
  bool HoldsDoubleChu() const;
  void GetCardsByCards(uint8_t card, size_t n, Cards& out) const;

  void TipSingle();
  void TipPair();
  void TipAllThree();
  void TipRocket();
  // This game has none of these plays.
  void TipThreeOne() {}
  void TipThreePair() {}
  void TipPlane() {}
  void TipPlanWing() {}
  void TipFourTwo() {}
  // As in Dou Di Zhu; unused here.
  static bool GetSmallOne(size_t n, const std::vector<CardDef>& groups, Cards& out);
  static bool GetSmallPair(size_t n, const std::vector<CardDef>& groups, Cards& out);

  TSDC_CARD_TYPE GetLastType() const { return m_lastType; }

 private:
  TSDC_CARD_TYPE m_lastType = TSDC_CT_INVALID;
};

}  // namespace TSDC
