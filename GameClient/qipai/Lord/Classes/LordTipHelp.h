// The Dou Di Zhu rule book of the client: what type a set of cards is, whether a
// selection may go on top of the last play, and which plays the hint button offers.
//
// The server checks every play; this only decides what the local seat lets the
// player send and what it suggests. A hint is always a play that GetCardType
// accepts and that CheckWithCard lets beat the last play.
#pragma once

#include <cstdint>
#include <vector>

#include "CardGroupKit.h"
#include "LordCard.h"

enum LORD_CARD_TYPE {
  LORD_CT_INVALID = 0,
  LORD_CT_SINGLE = 1,
  LORD_CT_PAIR = 2,
  LORD_CT_THREE = 3,
  LORD_CT_THREE_ONE = 4,
  LORD_CT_THREE_PAIR = 5,
  LORD_CT_STRAIGHT = 6,
  LORD_CT_DOUBLE_STRAIGHT = 7,
  LORD_CT_PLANE = 8,
  LORD_CT_PLANE_WING = 9,
  LORD_CT_FOUR_TWO = 10,
  LORD_CT_BOMB = 11,
  LORD_CT_ROCKET = 12,
};

// One group of equal values: the value and how many cards of it (the kit's record).
typedef CardKit::ValueGroup CardDef;

// Orders groups by value, highest first (the order of every group list).
struct cmpById {
  bool operator()(const CardDef& a, const CardDef& b) const { return a.value > b.value; }
};

// Tip, GetCardsByValue, IsHaveRocket, ReverseTipCard, the hint list and the builders
// both games share (TipThree, TipBomb, TipOneLine, TipDoubleLine, TipAllBoom) come
// from the shared base.
class CTipHelp : public CardKit::TipHelpBase {
 public:
  typedef std::vector<uint8_t> Cards;

  // The type of a set of card bytes; key gets the value that decides between two
  // sets of that type and size (0 for an invalid set).
  static LORD_CARD_TYPE GetCardType(const Cards& cards, uint8_t& key);
  // Appends one group per distinct value, highest value first.
  static void GetCardStruct(const Cards& cards, std::vector<CardDef>& groups);

  // Records the last play at the table; returns its type.
  LORD_CARD_TYPE SetPushCard(const Cards& cards);
  // True when the selection may be pushed on top of the last play.
  bool CheckWithCard(const Cards& cards) const;
  // Records the hand and rebuilds the hint list against the last play.
  void CalcTip(const Cards& hand);

  // Candidate builders: each appends its candidates strongest first, so that the
  // list, reversed once at the end of CalcTip, is offered weakest first.
  void TipSingle();
  void TipPair();
  void TipThreeOne();
  void TipThreePair();
  void TipPlane();
  void TipPlanWing();
  void TipFourTwo();
  void TipRocket();

  // Wing pickers over the given groups; append the picked values. The jokers are a
  // wing pair only when jokersMayPair (a four with two pairs accepts them, a three
  // with pair and a plane do not).
  static bool GetSmallOne(size_t n, const std::vector<CardDef>& groups, Cards& out);
  static bool GetSmallPair(size_t n, const std::vector<CardDef>& groups, Cards& out,
                           bool jokersMayPair = false);

  LORD_CARD_TYPE GetLastType() const { return m_lastType; }

 private:
  LORD_CARD_TYPE m_lastType = LORD_CT_INVALID;
};
