/*
 * Makes card sprites whose picture name comes from LordCardImageName; a sprite that fails to
 * initialise is deleted, not autoreleased.
 */
#include "LordCardSprite.h"

#include "LordCard.h"

CLordCard* CLordCard::CreateCard(uint8_t card) {
  CLordCard* created = new CLordCard();
  if (created->initWithCard(card, LordCardImageName(card))) {
    created->autorelease();
    return created;
  }
  delete created;
  return nullptr;
}

std::string CLordCard::GetResId() const { return LordCardImageName(m_card); }
