// CLordCard: the card sprite of every Dou Di Zhu view (hand, plays, bottom cards).
#pragma once

#include <cstdint>
#include <string>

#include "CardSprite.h"

class CLordCard : public CCardSprite {
 public:
  // Null when the picture cannot be loaded.
  static CLordCard* CreateCard(uint8_t card);
  // The picture of the byte; 0 (face down) is the card back.
  std::string GetResId() const;
};
