/*
 * Orders card sprites and places them in rows, writing keys, scales and positions into the sprites
 * themselves. A layout takes the list in its present order, so sorting comes first; it works out
 * the first card's centre, then steps along the list.
 */
#include "CardRows.h"

#include <algorithm>
#include <map>

namespace CardRows {
namespace {

float Width(float k) { return 110.0f * k; }
float Step(float k) { return 40.0f * k; }

}  // namespace

void SortCard(Sprites& cards, int type) {
  if (type == CARD_SORT_BY_CARD) {
    for (CCardSprite* card : cards) card->SetSortKey(card->GetCard());
  } else if (type == CARD_SORT_BY_COUNT) {
    // Counting has to finish before the keys are set. Bytes 0x10, 0x11 and 0x20 get keys 2016,
    // 2017 and 1032, so the pair precedes the higher single card.
    std::map<int, int> countByValue;
    for (CCardSprite* card : cards) ++countByValue[card->GetCard() >> 4];
    for (CCardSprite* card : cards)
      card->SetSortKey(card->GetCard() + 1000 * countByValue[card->GetCard() >> 4]);
  }
  std::stable_sort(cards.begin(), cards.end(), [](const CCardSprite* a, const CCardSprite* b) {
    return a->GetSortKey() > b->GetSortKey();
  });
}

float HandStep(size_t n, float w, float k) {
  const float c = Width(k);
  // Also keeps n - 1 from being 0 below. At scale 1 and width 960, 17 cards step by 53.125, while
  // 5 cards are held to 82.5.
  if (n <= 1) return Step(k);
  return std::min((w - c) / static_cast<float>(n - 1), 0.75f * c);
}

void LayoutCentred(const Sprites& cards, float w, float y, float step, float k, float lift) {
  const float c = Width(k);
  const size_t n = cards.size();
  // n is unsigned, so 0 - 1 would wrap round. At width 960, scale 1 and step 50, five cards run
  // from 380 to 580, centred on 480.
  const float left = c / 2 + (w - static_cast<float>(n == 0 ? 0 : n - 1) * step - c) / 2;
  for (size_t i = 0; i < n; ++i) {
    CCardSprite* card = cards[i];
    card->setScale(k);
    card->setPosition(left + static_cast<float>(i) * step, y + (card->IsSelect() ? lift : 0.0f));
    ReAddChild(card);
  }
}

void LayoutRowsOfTen(const Sprites& cards, float x0, float y, float rowGap, float k) {
  const float e = Step(k);
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i]->setScale(k);
    cards[i]->setPosition(x0 + static_cast<float>(i % 10) * e, i < 10 ? y : y - rowGap);
    ReAddChild(cards[i]);
  }
}

void LayoutAround(const Sprites& cards, const engine::Point& point, float k) {
  const float c = Width(k);
  const float e = Step(k);
  const size_t n = cards.size();
  const float left = point.x - (c + e * static_cast<float>(n == 0 ? 0 : n - 1)) / 2 + c / 2;
  for (size_t i = 0; i < n; ++i) {
    cards[i]->setPosition(left + static_cast<float>(i) * e, point.y);
    ReAddChild(cards[i]);
  }
}

void ReAddChild(engine::Node* node) {
  engine::Node* parent = node->getParent();
  if (parent == nullptr) return;
  // Holds a reference across the removal, since the parent's may be the last one and the node
  // would be freed before it is added again.
  node->retain();
  const int z = node->getZOrder();
  parent->removeChild(node, false);
  parent->addChild(node, z);
  node->release();
}

}  // namespace CardRows
