// Mahjong tile bytes and what a tile or a meld is drawn from.
//
// A tile byte is suit << 4 | rank: suits 0, 1, 2 are the numbered suits (ranks
// 1..9), suit 3 the honours (ranks 1..7; the winds are 0x31..0x34). 0 is a
// face-down tile. A neighbour t+k keeps the suit nibble and wraps the rank
// nibble within four bits, as the server and every rule set count it: 0x19+1
// is 0x1A (no real tile), never 0x21.
//
// Seat position: 0 the local player at the bottom, 1 right, 2 top, 3 left.
// Card type: 0 a hand tile ("hand"), 1 a discard ("push"), 2 a meld or panel
// tile ("oper").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MJCore {

enum CardType { kHand = 0, kPush = 1, kOper = 2 };

// Operation bits of the offers and notices.
enum OpBits {
  kOpChiLow = 1,
  kOpChiMid = 2,
  kOpChiHigh = 4,
  kOpPeng = 8,
  kOpGang = 16,
  kOpAddGang = 32,
  kOpConcealedGang = 64,
  kOpHu = 128,
  kOpTing = 256,
  kOpXiao = 512,
  kOpDiscard = 0x8000,
  kOpChiMask = 7,
  kOpGangMask = 112,
  kOpButtonMask = 0xFFF,
};

inline uint8_t TileSuit(uint8_t t) { return t >> 4; }
inline uint8_t TileRank(uint8_t t) { return t & 0x0F; }
// t+k with the rank wrapping inside its nibble (k may be negative).
inline uint8_t TileStep(uint8_t t, int k) { return static_cast<uint8_t>((t & 0xF0) | ((t + k) & 0x0F)); }
// One of the 34 real tiles.
bool IsRealTile(uint8_t t);

// Back folders by card style: 0 Red, 1 Green, 2 Blue, 3 Purple, anything else Yellow.
std::string CardStyleResPath(int style);
// The type word of the background names; "" outside 0..2.
const char* CardTypeWord(int type);
// folder + "bg_p%d_%s_%s.png": seat, type word, "f" face up or "b" face down.
std::string CardBgRes(int style, int seat, int type, bool faceUp);
std::string CardFrontRes(uint8_t t);
// The cover of a closed tile: the seat-0 meld back, whatever the seat.
std::string CloseCardRes(int style);

// How the face sits on its background.
struct FacePlacement {
  float scale;
  float rotation;  // degrees, clockwise
  float offsetY;   // from the background's centre
};
FacePlacement GetFacePlacement(int seat, int type);

// How the wild overlay sits on the tile (the face turns with it on seats 1, 3).
struct WildOverlayPlacement {
  float scale;
  float rotation;
  float offsetY;
};
WildOverlayPlacement GetWildOverlayPlacement(int seat, int type);

// Raise distance of a selected tile: 0.15 x background width x vertical scale.
inline float SelectRaise(float bgWidth, float scaleY) { return 0.15f * bgWidth * scaleY; }

// Last-discard marker lift above the tile centre: 18 on seats 0 and 2, 13 on 1 and 3.
inline float LastSignLift(int seat) { return (seat == 1 || seat == 3) ? 13.f : 18.f; }

// The tiles a meld shows for an operation, in placing order; empty for an
// operation that has no meld (then no meld is made). Four winds (Renqiu op 256)
// come from a rule set's hook, not from here.
std::vector<uint8_t> MeldTiles(int op, uint8_t t);
// The four-winds meld of op 256 where a rule set has it.
std::vector<uint8_t> FourWindsMeldTiles();

// Where tile `index` of a meld is placed and with which z-order; a gang's
// fourth tile lies on the second.
struct MeldSlot {
  float x, y;
  int z;
};
std::vector<MeldSlot> MeldSlots(int seat, int count);

// The hand tiles an operation takes, in the order they are removed; op 256
// takes the four winds only where the rule set has the four-winds gang.
std::vector<uint8_t> TilesTakenByOperation(int op, uint8_t t, bool fourWindsGang);

// Decoy tiles of the wild-tile reveal: suit = r % 4, rank = r % 7 + 1 for the
// honours and r % 9 + 1 otherwise, two draws of the given source per tile.
template <class Random>
uint8_t RandomDecoyTile(Random&& next) {
  int suit = static_cast<int>(next() % 4);
  int rank = suit == 3 ? static_cast<int>(next() % 7) + 1 : static_cast<int>(next() % 9) + 1;
  return static_cast<uint8_t>(suit << 4 | rank);
}

// Sort key order of hand tiles: wild tiles carry key 0 and come first.
inline bool SortKeyLess(int a, int b) { return a < b; }

}  // namespace MJCore
