/*
 * Keeps the player's cards in two lists, the hand and the dragged cards, and moves sprites between
 * them as a touch begins, moves and ends. A touch is remembered as a start and a current point;
 * the cards between them are looked up afresh from where the sprites stand, so the layout has to
 * be up to date when a touch is read. Leaving the cards shifts the selection into the dragged
 * list, and TouchEnded or CleanCatchCard brings it back.
 */
#include "CardHand.h"

#include <algorithm>
#include <cmath>

CardHand::CardHand(engine::Node* view, Factory factory, float s, float w)
    : m_view(view), m_factory(std::move(factory)), m_scale(s), m_width(w) {}

void CardHand::Add(const Cards& bytes) {
  for (uint8_t byte : bytes) {
    CCardSprite* card = m_factory(byte);
    // A byte without a sprite is skipped, so the hand can end up with fewer cards than bytes
    // passed in.
    if (card == nullptr) continue;
    card->setScale(m_scale);
    m_view->addChild(card);
    m_hand.push_back(card);
  }
  SortHandCard();
}

void CardHand::Clear() {
  for (CCardSprite* card : m_hand) card->removeFromParent();
  for (CCardSprite* card : m_dragged) card->removeFromParent();
  m_hand.clear();
  m_dragged.clear();
  m_dragging = false;
}

// Searches the hand only: a card still being dragged is not found until TouchEnded or
// CleanCatchCard has put it back.
CCardSprite* CardHand::Remove(uint8_t byte) {
  for (auto it = m_hand.begin(); it != m_hand.end(); ++it) {
    if ((*it)->GetCard() == byte) {
      CCardSprite* card = *it;
      m_hand.erase(it);
      return card;
    }
  }
  return nullptr;
}

CardHand::Cards CardHand::Bytes() const {
  Cards out;
  for (CCardSprite* card : m_hand) out.push_back(card->GetCard());
  for (CCardSprite* card : m_dragged) out.push_back(card->GetCard());
  return out;
}

CardHand::Cards CardHand::SelectedBytes() const {
  Cards out;
  for (CCardSprite* card : m_hand) {
    if (card->IsSelect()) out.push_back(card->GetCard());
  }
  for (CCardSprite* card : m_dragged) {
    if (card->IsSelect()) out.push_back(card->GetCard());
  }
  return out;
}

CardRows::Sprites CardHand::SelectedSprites() const {
  CardRows::Sprites out;
  for (CCardSprite* card : m_hand) {
    if (card->IsSelect()) out.push_back(card);
  }
  return out;
}

void CardHand::SelectCards(const Cards& bytes) {
  for (uint8_t byte : bytes) {
    for (CCardSprite* card : m_hand) {
      // Passing over cards already selected lets a byte listed twice select two equal cards
      // instead of the same one twice.
      if (card->GetCard() == byte && !card->IsSelect()) {
        card->SetIsSelect(true);
        break;
      }
    }
  }
}

void CardHand::UnSelectCard() {
  for (CCardSprite* card : m_hand) card->SetIsSelect(false);
}

void CardHand::UnShadowCard() {
  for (CCardSprite* card : m_hand) card->hideShadow();
  for (CCardSprite* card : m_dragged) card->hideShadow();
}

void CardHand::SortHandCard() {
  CardRows::SortCard(m_hand, CARD_SORT_BY_CARD);
  ResetHandCardPos();
}

// The lift passed here, 22.5 at scale 1, equals the distance SetIsSelect moves a card of that
// scale, so a new layout leaves selected cards at the height they had.
void CardHand::ResetHandCardPos() {
  const float k = m_scale;
  CardRows::LayoutCentred(m_hand, m_width, 75.0f * k, CardRows::HandStep(m_hand.size(), m_width, k), k,
                          0.15f * 150.0f * k);
}

CCardSprite* CardHand::GetHandCardFromPt(const engine::Point& point) const {
  // Later cards lie over earlier ones, so going from the back finds the card the player sees at
  // that point.
  for (auto it = m_hand.rbegin(); it != m_hand.rend(); ++it) {
    if ((*it)->IsTouchInside(point)) return *it;
  }
  return nullptr;
}

bool CardHand::TouchBegan(const engine::Point& point) {
  CCardSprite* card = GetHandCardFromPt(point);
  if (card == nullptr) return false;
  card->showShadow();
  m_start = point;
  m_current = point;
  return true;
}

void CardHand::TouchMoved(const engine::Point& point) {
  if (m_dragging) {
    SetCatchCardsFollow(point);
    return;
  }
  if (GetHandCardFromPt(point) != nullptr) {
    // Advances only while the finger is on a card, so a drag that starts from the slide set ends
    // it at the last card touched.
    m_current = point;
    ShadowSlide();
    return;
  }
  StartDragCard(point);
}

CardHand::TouchEnd CardHand::TouchEnded(const engine::Point& point) {
  if (m_dragging) {
    // Back into the hand at the hand's scale, unsorted: a play keeps them where
    // they are until the server's play message takes them.
    for (CCardSprite* card : m_dragged) {
      card->setScale(m_scale);
      m_hand.push_back(card);
    }
    m_dragged.clear();
    m_dragging = false;
    // At scale 1 a drop at height 151 is offered as a play and one at 150 goes back. The cards
    // stay selected, so SelectedBytes still lists them for the play.
    if (point.y > 150.0f * m_scale) return kDropToPlay;
    SortHandCard();
    return kDropped;
  }
  UnShadowCard();
  if (GetHandCardFromPt(point) == nullptr) return kNothing;
  m_current = point;
  // The slide set is complete before the first card toggles; otherwise the lift of one card could
  // change which cards the later samples hit.
  for (CCardSprite* card : GetSlideCard()) card->SetIsSelect(!card->IsSelect());
  return kToggled;
}

// Without sorting, the cards stand at the end of the list and where the drag left them until the
// next SortHandCard.
void CardHand::CleanCatchCard(bool sort) {
  for (CCardSprite* card : m_dragged) {
    card->setScale(m_scale);
    m_hand.push_back(card);
  }
  m_dragged.clear();
  m_dragging = false;
  if (sort) SortHandCard();
}

// Samples the row at the height of the start point, from right to left; the current point counts
// only by its x. At scale 1, from x 100 to 145, the samples are 145, 125, 105 and then 100.
CardRows::Sprites CardHand::GetSlideCard() const {
  CardRows::Sprites out;
  auto addOnce = [&out](CCardSprite* card) {
    if (card != nullptr && std::find(out.begin(), out.end(), card) == out.end()) out.push_back(card);
  };
  if (m_start.x == m_current.x) {
    addOnce(GetHandCardFromPt(m_start));
    return out;
  }
  const int high = static_cast<int>(std::max(m_start.x, m_current.x));
  const int low = static_cast<int>(std::min(m_start.x, m_current.x));
  // The minimum of 1 keeps the loop moving when a small scale would round the step down to 0.
  const int step = std::max(1, static_cast<int>(20.0f * m_scale));
  for (int x = high; x > low; x -= step)
    addOnce(GetHandCardFromPt(engine::Point(static_cast<float>(x), m_start.y)));
  addOnce(GetHandCardFromPt(engine::Point(static_cast<float>(low), m_start.y)));
  return out;
}

void CardHand::ShadowSlide() {
  UnShadowCard();
  for (CCardSprite* card : GetSlideCard()) card->showShadow();
}

void CardHand::StartDragCard(const engine::Point& point) {
  UnShadowCard();
  CardRows::Sprites drag = SelectedSprites();
  if (drag.empty()) {
    drag = GetSlideCard();
  } else {
    // Looked up before any card leaves the hand, because the new layout below moves the cards away
    // from the start point.
    CCardSprite* touched = GetHandCardFromPt(m_start);
    if (touched != nullptr && std::find(drag.begin(), drag.end(), touched) == drag.end())
      drag.push_back(touched);
  }
  if (drag.empty()) return;
  for (CCardSprite* card : drag) {
    card->SetIsSelect(true);
    // Every card in drag was taken from m_hand, and only once, so the search finds it.
    m_hand.erase(std::find(m_hand.begin(), m_hand.end(), card));
  }
  CardRows::SortCard(drag, CARD_SORT_BY_CARD);
  // Closes the gap in the hand first. This re-adds the hand's cards, and SetCatchCardsFollow then
  // re-adds the dragged ones, which leaves them on top.
  SortHandCard();
  m_dragged = drag;
  m_dragging = true;
  for (CCardSprite* card : m_dragged) card->setScale(0.7f * m_scale);
  SetCatchCardsFollow(point);
}

void CardHand::SetCatchCardsFollow(const engine::Point& point) {
  // LayoutAround only spaces the cards, so this scale has to match the one StartDragCard set on
  // them.
  CardRows::LayoutAround(m_dragged, point, 0.7f * m_scale);
}
