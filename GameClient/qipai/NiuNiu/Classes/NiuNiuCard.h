// The NiuNiu card sprite: the family's card with the NiuNiu back picture; a picked
// card rises by GetSelectYPos.
#pragma once

#include "BankerCardSprite.h"

class CNiuNiuCard : public nnfamily::CBankerCard {
 public:
  static const nnfamily::CardStyle kStyle;  // back "poker/PokerCard_0.png", raised when picked

  static CNiuNiuCard* CreateCard(uint8_t card, bool flag) {
    return nnfamily::CreateBankerCard<CNiuNiuCard>(card, flag);
  }
  explicit CNiuNiuCard(uint8_t card) : nnfamily::CBankerCard(card, kStyle) {}
  const char* typeName() const override { return "CNiuNiuCard"; }
};
