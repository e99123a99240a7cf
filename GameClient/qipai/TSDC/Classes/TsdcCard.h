// TSDC::CTsdcCard: the card sprite of every Tangshan view (hand, plays, declared
// cards). The shared card sprite of the climbing games, with the Tangshan pictures.
#pragma once

#include <cstdint>
#include <string>

#include "CardSprite.h"

namespace TSDC {

class CTsdcCard : public CCardSprite {
 public:
  // Null when the picture cannot be loaded; flag is kept and never read.
  static CTsdcCard* CreateCard(uint8_t card, bool flag = false);
  // "poker/PokerCard_<suit><face>.png"; 0 (face down) is "game/tsdc/background.png".
  std::string GetResId() const;

 private:
  bool m_flag = false;
};

}  // namespace TSDC
