// Sorting and laying out rows of card sprites, as every seat of the climbing games
// shows them. With k the scale of the cards concerned, a card is c = 110 k wide and
// the step between two neighbours is e = 40 k unless stated; sprites are re-added
// left to right so that each lies over its left neighbour.
#pragma once

#include <cstddef>
#include <vector>

#include "CardSprite.h"

// How SortCard orders; the key used is stored in each card.
enum CARD_SORT_TYPE {
  CARD_SORT_BY_CARD = 0,   // by card byte, highest first
  CARD_SORT_BY_COUNT = 1,  // key = byte + 1000 x cards of its value in the list, highest first
  CARD_SORT_BY_KEY = 2,    // by the key already stored
};

namespace CardRows {

typedef std::vector<CCardSprite*> Sprites;

void SortCard(Sprites& cards, int type);

// The step of the local hand across a window of width w: 40 k for one card,
// else the smaller of (w - c) / (n - 1) and 0.75 c, so that any hand fits.
float HandStep(size_t n, float w, float k);

// One row centred in a window of width w at height y with the given step; selected
// cards stand `lift` higher.
void LayoutCentred(const Sprites& cards, float w, float y, float step, float k, float lift);

// Rows of up to ten from x0 (the centre of the first card): card i at
// x0 + (i mod 10) x e, at y for the first ten and y - rowGap for the rest.
void LayoutRowsOfTen(const Sprites& cards, float x0, float y, float rowGap, float k);

// Cards centred horizontally on a point, at its height (the dragged cards).
void LayoutAround(const Sprites& cards, const engine::Point& point, float k);

// Moves a node to the top of its parent's children (taken out without cleanup,
// added again with its z-order).
void ReAddChild(engine::Node* node);

}  // namespace CardRows
