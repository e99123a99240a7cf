/*
 * Maps tile bytes, seats, card types and operation bits to image paths, placements and tile lists.
 * A meld is described by two matching lists: MeldTiles or FourWindsMeldTiles gives the faces and
 * MeldSlots the position for the same index, so their order must agree. TilesTakenByOperation
 * answers the other half, what leaves the hand for that meld. The functions are pure lookups that
 * hold no state.
 */
#include "MJTile.h"

#include "util/StringFormat.h"

namespace MJCore {

bool IsRealTile(uint8_t t) {
  // Three suits of nine and seven honours make the 34. The face-down 0 fails on rank 0, and a
  // stepped 0x1A fails on rank 10.
  uint8_t suit = TileSuit(t), rank = TileRank(t);
  if (suit <= 2) return rank >= 1 && rank <= 9;
  return suit == 3 && rank >= 1 && rank <= 7;
}

std::string CardStyleResPath(int style) {
  switch (style) {
    case 0:
      return "game/common/mahjong/MJCard/Back/Red/";
    case 1:
      return "game/common/mahjong/MJCard/Back/Green/";
    case 2:
      return "game/common/mahjong/MJCard/Back/Blue/";
    case 3:
      return "game/common/mahjong/MJCard/Back/Purple/";
    default:
      return "game/common/mahjong/MJCard/Back/Yellow/";
  }
}

const char* CardTypeWord(int type) {
  switch (type) {
    case kHand:
      return "hand";
    case kPush:
      return "push";
    case kOper:
      return "oper";
    default:
      return "";
  }
}

std::string CardBgRes(int style, int seat, int type, bool faceUp) {
  return CardStyleResPath(style) +
         Kestov::string_format2_t("bg_p%d_%s_%s.png", seat, CardTypeWord(type), faceUp ? "f" : "b");
}

std::string CardFrontRes(uint8_t t) {
  // Suit and rank print as decimals, so 0x35 gives card_35.png.
  return Kestov::string_format2_t("game/common/mahjong/MJCard/Front/card_%d%d.png", TileSuit(t), TileRank(t));
}

std::string CloseCardRes(int style) { return CardStyleResPath(style) + "bg_p0_oper_b.png"; }

FacePlacement GetFacePlacement(int seat, int type) {
  FacePlacement p{0.5f, 0.f, 0.f};
  // Only the local seat's hand and meld tiles show the face at full size; its discards and the
  // other seats' tiles keep one half.
  if (seat == 0 && (type == kHand || type == kOper)) p.scale = 1.f;
  switch (seat) {
    case 1:
      p.rotation = -90.f;
      p.offsetY = 8.f;
      break;
    case 2:
      p.rotation = 180.f;
      p.offsetY = 7.f;
      break;
    case 3:
      p.rotation = 90.f;
      p.offsetY = 8.f;
      break;
    default:
      p.offsetY = type == kHand ? -9.f : type == kPush ? 7.f : type == kOper ? 12.f : 0.f;
      break;
  }
  return p;
}

WildOverlayPlacement GetWildOverlayPlacement(int seat, int type) {
  switch (seat) {
    case 0:
      return {(type == kHand || type == kOper) ? 1.f : 0.5f, 0.f, 0.f};
    case 1:
      return {0.5f, -90.f, 4.f};
    case 3:
      return {0.5f, 90.f, 4.f};
    default:
      return {0.5f, 0.f, 0.f};
  }
}

std::vector<uint8_t> MeldTiles(int op, uint8_t t) {
  switch (op) {
    case kOpChiLow:
      // The bit tells where t sits in the run: for 0x14, low gives 14 15 16, mid 13 14 15 and high
      // 12 13 14 (hex).
      return {t, TileStep(t, 1), TileStep(t, 2)};
    case kOpChiMid:
      return {TileStep(t, -1), t, TileStep(t, 1)};
    case kOpChiHigh:
      return {TileStep(t, -2), TileStep(t, -1), t};
    case kOpPeng:
      return {t, t, t};
    case kOpGang:
    case kOpAddGang:
      return {t, t, t, t};
    case kOpConcealedGang:
      // The one open tile is last, so it takes the fourth slot, on top of the three closed ones.
      return {0, 0, 0, t};
    default:
      return {};
  }
}

// East (0x31) comes last and so lies on the second tile, 0x33.
std::vector<uint8_t> FourWindsMeldTiles() { return {0x32, 0x33, 0x34, 0x31}; }

std::vector<MeldSlot> MeldSlots(int seat, int count) {
  std::vector<MeldSlot> slots;
  float x = 0, y = 0;
  int z = 10;
  for (int i = 0; i < count; ++i) {
    MeldSlot slot{x, y, z};
    // Seat 0 places three tiles at x 0, 70 and 140; the fourth goes back to x 70, the second
    // tile's, raised by 22. Only this slot is changed, not the running x, y and z.
    if (i == 3) {
      switch (seat) {
        case 0:
          slot.x = 70;
          slot.y = 22;
          break;
        case 1:
          slot.y = 44;
          slot.z = 11;
          // On seat 1 z falls 10, 9, 8 along the meld, so the fourth tile needs 11 to stand above
          // them all.
          break;
        case 2:
          slot.x = -37;
          slot.y = 13;
          break;
        case 3:
          slot.y = -18;
          break;
        default:
          break;
      }
    }
    slots.push_back(slot);
    switch (seat) {
      case 0:
        x += 70;
        break;
      case 1:
        y += 30;
        z -= 1;
        break;
      case 2:
        x -= 37;
        break;
      case 3:
        y -= 30;
        break;
      default:
        break;
    }
  }
  return slots;
}

std::vector<uint8_t> TilesTakenByOperation(int op, uint8_t t, bool fourWindsGang) {
  // A chi, peng or gang leaves out t itself, as that tile is the claimed one: low chi on 0x14
  // takes 0x15 and 0x16. An added gang takes just t, and a concealed gang takes all four copies
  // from the hand.
  switch (op) {
    case kOpChiLow:
      return {TileStep(t, 1), TileStep(t, 2)};
    case kOpChiMid:
      return {TileStep(t, -1), TileStep(t, 1)};
    case kOpChiHigh:
      return {TileStep(t, -1), TileStep(t, -2)};
    case kOpPeng:
      return {t, t};
    case kOpGang:
      return {t, t, t};
    case kOpAddGang:
      return {t};
    case kOpConcealedGang:
      return {t, t, t, t};
    case kOpTing:
      if (fourWindsGang) return {0x31, 0x32, 0x33, 0x34};
      return {};
    default:
      return {};
  }
}

}  // namespace MJCore
