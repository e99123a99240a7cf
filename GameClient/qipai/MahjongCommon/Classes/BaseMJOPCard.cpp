/*
 * Builds a meld sprite: tile codes come from the operation and its tile, pass through
 * ProcessOpCard, and are placed by the slots for the seat.
 */
#include "BaseMJOPCard.h"

using namespace engine;

void BaseMJOPCard::ProcessOpCard(std::vector<uint8_t>&) {}
void BaseMJOPCard::ApplyCardEffect(BaseMJCard*) {}

std::vector<MJCore::MeldSlot> BaseMJOPCard::GetMeldSlots(int count) const {
  return MJCore::MeldSlots(seat_, count);
}

bool BaseMJOPCard::init(int seat, uint8_t card, int op) {
  if (!Sprite::init()) return false;
  seat_ = seat;
  card_ = card;
  op_ = op;
  std::vector<uint8_t> tiles = MJCore::MeldTiles(op, card);
  ProcessOpCard(tiles);
  if (tiles.empty()) return false;
  std::vector<MJCore::MeldSlot> slots = GetMeldSlots(static_cast<int>(tiles.size()));
  // slots is indexed by tile, so an override of GetMeldSlots must return at least count entries; a
  // tile that cannot be made leaves its slot empty.
  for (size_t i = 0; i < tiles.size(); ++i) {
    BaseMJCard* tile = CreateMJCard(tiles[i], seat, MJCore::kOper);
    if (tile == nullptr) continue;
    tile->setAnchorPoint(Point(0, 0));
    tile->setPosition(Point(slots[i].x, slots[i].y));
    ApplyCardEffect(tile);
    addChild(tile, slots[i].z);
    cards_.push_back(tile);
  }
  if (cards_.empty()) return false;
  setContentSize(cards_[0]->getContentSize());
  return true;
}
