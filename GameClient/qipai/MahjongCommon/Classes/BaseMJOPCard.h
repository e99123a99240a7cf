// BaseMJOPCard: one meld (chi, peng, gang, concealed gang) laid out for a seat
// position. A meld is never changed after init; a changed meld is a new one.
// An operation without a meld (hu, a 0x8000 turn, 256 where the rule set has
// no four-winds gang, a bad server value) makes no object: create gives null
// and the caller adds nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "BaseMJCard.h"
#include "MJTile.h"
#include "MJCreate.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class BaseMJOPCard : public engine::Sprite {
 public:
  BaseMJOPCard() = default;

  using engine::Sprite::init;
  virtual bool init(int seat, uint8_t card, int op);

  virtual BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) = 0;
  // May change the tile list before the sprites are made.
  virtual void ProcessOpCard(std::vector<uint8_t>& tiles);
  virtual void ApplyCardEffect(BaseMJCard* tile);
  // Where each tile goes; rule sets with other tiles step differently.
  virtual std::vector<MJCore::MeldSlot> GetMeldSlots(int count) const;

  int GetSeat() const { return seat_; }
  uint8_t GetCard() const { return card_; }
  int GetOperate() const { return op_; }
  const std::vector<BaseMJCard*>& GetCards() const { return cards_; }

 protected:
  int seat_ = -1;
  uint8_t card_ = 0;
  int op_ = 0;
  std::vector<BaseMJCard*> cards_;
};

// Meld factory a widget is given by its rule set: a plain node, so a rule set
// may draw its melds with a class of its own.
using MJMeldFactory = engine::Node* (*)(int seat, uint8_t card, int op);
