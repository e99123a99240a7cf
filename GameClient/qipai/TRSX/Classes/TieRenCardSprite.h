// The TRSX card sprite: the family's card with the TRSX back picture; a picked card
// stays where it is (the arrangement board moves cards by slots instead). The sort
// key starts as the creation byte; CTieRenPlayer::SortCard orders by it.
#pragma once

#include "BankerCardSprite.h"

namespace TRSX {

class CTieRenCard : public nnfamily::CBankerCard {
 public:
  static const nnfamily::CardStyle kStyle;  // back "game/tierensanxiang/Pokerbei.png", never raised

  static CTieRenCard* CreateCard(uint8_t card, bool flag) {
    return nnfamily::CreateBankerCard<CTieRenCard>(card, flag);
  }
  explicit CTieRenCard(uint8_t card) : nnfamily::CBankerCard(card, kStyle) {}
  const char* typeName() const override { return "CTieRenCard"; }
};

}  // namespace TRSX
