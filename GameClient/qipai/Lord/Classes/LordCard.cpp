/*
 * Names a card's picture by the family's shared rule, with this game's own card back.
 */
#include "LordCard.h"

std::string LordCardImageName(uint8_t card) { return PokerCardImageName(card, "game/Lord/background.png"); }
