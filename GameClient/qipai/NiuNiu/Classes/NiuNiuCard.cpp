/*
 * Holds the style that every NiuNiu card passes to its base.
 */
#include "NiuNiuCard.h"

const nnfamily::CardStyle CNiuNiuCard::kStyle = {"poker/PokerCard_0.png", true};
