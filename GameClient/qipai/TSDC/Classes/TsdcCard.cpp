/*
 * Builds card sprites from the picture named by CardImageName, handing out autoreleased ones and
 * deleting any whose initialisation fails.
 */
#include "TsdcCard.h"

#include "TsdcTipHelp.h"

namespace TSDC {

CTsdcCard* CTsdcCard::CreateCard(uint8_t card, bool flag) {
  CTsdcCard* created = new CTsdcCard();
  if (created->initWithCard(card, CardImageName(card))) {
    created->m_flag = flag;
    created->autorelease();
    return created;
  }
  delete created;
  return nullptr;
}

std::string CTsdcCard::GetResId() const { return CardImageName(m_card); }

}  // namespace TSDC
