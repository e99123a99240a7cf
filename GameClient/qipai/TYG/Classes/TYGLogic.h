// TYG card logic. The card byte is suit-high, value-low (suit << 4 | value); the
// game uses exactly 32 bytes: two red 2s, four 4s, two black 5s, four each of 6, 7,
// 8 and 10, two black 9s, two black jacks (11), two red queens (12) and two jokers
// (value 13: 0x1D the big joker counting 6, 0x3D the small one counting 3). Suits 1
// and 3 are black, 2 and 4 red.
//
// The server decides every outcome; these functions only name what the table shows:
// a card's picture, a two-card hand's effect and voice, the names of the server's
// hand-type codes (a smaller code beats a larger one) and the trend panel's win flags.
#pragma once

#include <cstdint>
#include <string>

class ITablePlayer;

namespace TYG {

// Nobody holds the place: the chair value of an empty slot everywhere in TYG.
const unsigned short kNoChair = 0xFFFF;
const int kPlayerSlots = 30;
const int kTrendRows = 4;      // banker, then 出门, 天门, 末门
const int kTrendColumns = 10;  // the last ten games

inline uint8_t CardSuit(uint8_t card) { return card >> 4; }
inline uint8_t CardValue(uint8_t card) { return card & 0x0F; }
// True for one of the 32 cards of the game.
bool IsGameCard(uint8_t card);
// Same colour: bit 0 of the suits is equal.
inline bool SameColour(uint8_t a, uint8_t b) { return (CardSuit(a) & 1) == (CardSuit(b) & 1); }

// The 29 effect names a two-card hand can have (getCardPoint with voice false).
const int kHandEffectCount = 29;
extern const char* const kHandEffects[kHandEffectCount];

// Points of a card: 6 for the big joker, 3 for the small one, else value mod 10.
uint8_t GetCardNum(uint8_t card);

// Whether code a beats code b in the trend panel's order (smaller wins).
inline bool HandTypeBeats(uint16_t a, uint16_t b) { return a < b; }

class TYGLogic {
 public:
  // "poker/..." picture of a game card; a single blank " " for any other byte.
  static std::string getCard(uint8_t card);
  // The effect name (voice false) or the voice file (voice true) of a two-card hand.
  static std::string getCardPoint(uint8_t a, uint8_t b, bool voice);
  // The name of a server hand-type code; "" for unknown codes.
  static std::string getCardType(uint16_t code);
  // Win flags of the trend panel; flags must be cleared by the caller.
  static void setwinerdate(bool flags[kTrendRows][kTrendColumns],
                           const uint16_t types[kTrendRows][kTrendColumns]);

  // Player slots by table chair and by seat view. Out-of-range places are refused
  // in the log; kNoChair reads as nobody.
  static void initPlayer();
  static void setIPlayer(ITablePlayer* player, unsigned short chair);
  static ITablePlayer* getIPlayer(unsigned short chair);
  static void setTestIPlayer(ITablePlayer* player, unsigned short view);
  static ITablePlayer* getTestIPlayer(unsigned short view);

  static ITablePlayer* m_player[kPlayerSlots];
  static ITablePlayer* m_testPlayer[kPlayerSlots];
};

// The order of the standing-players list, richest first: true when the player at
// chair a has strictly more gold than the one at chair b. A chair nobody holds (or
// out of range) sorts after every held one, so this is a strict weak ordering.
bool compare(int a, int b);

}  // namespace TYG
