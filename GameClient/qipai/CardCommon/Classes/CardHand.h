// The local player's hand of a climbing game's table: the cards in display order,
// the cards being dragged, and what a touch does to them.
//
// A touch that begins on a card either taps it, slides across several, or leaves
// the cards and drags the selection:
//   - a tap toggles the tapped card; a slide toggles every card it crossed (the
//     slide set, shadowed while the finger moves), whatever the direction;
//   - leaving the cards starts a drag of the selected cards plus the touched one
//     (or of the slide set when nothing is selected); dropped higher than 150 s
//     they are offered as a play (TouchEnded returns kDropToPlay), otherwise they go
//     back into the hand.
// The seat decides whether touches reach the hand at all (automatic play, a hand not
// yet enabled) and what a play is; the hand only knows cards. Cards are children of
// the seat's view, which is laid over the whole window (view space = window space).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "CardRows.h"

class CardHand {
 public:
  typedef std::vector<uint8_t> Cards;
  // Makes the sprite of a byte (null when its picture is missing).
  typedef std::function<CCardSprite*(uint8_t)> Factory;

  enum TouchEnd { kNothing = 0, kToggled = 1, kDropToPlay = 2, kDropped = 3 };

  // s is the screen scale; w the window width.
  CardHand(engine::Node* view, Factory factory, float s, float w);

  // Creates a sprite per byte at scale s, then sorts and lays out the hand.
  void Add(const Cards& bytes);
  // Removes every card of the hand and every dragged card from the view.
  void Clear();
  // Takes the first hand card of this byte out of the hand (it stays in the view);
  // null when the hand has none.
  CCardSprite* Remove(uint8_t card);

  const CardRows::Sprites& Sprites() const { return m_hand; }
  const CardRows::Sprites& Dragged() const { return m_dragged; }
  // Hand order, then the dragged cards.
  Cards Bytes() const;
  // The selected hand cards, then the selected dragged cards.
  Cards SelectedBytes() const;
  CardRows::Sprites SelectedSprites() const;
  // Selects the first unselected hand card of each byte.
  void SelectCards(const Cards& bytes);
  void UnSelectCard();
  void UnShadowCard();

  // SortCard (by card) and the layout.
  void SortHandCard();
  void ResetHandCardPos();
  // The topmost hand card under a window point (searching from the last), or null.
  CCardSprite* GetHandCardFromPt(const engine::Point& point) const;

  // Touches, after the seat's own tests. Began claims the touch when it lies on a
  // card.
  bool TouchBegan(const engine::Point& point);
  void TouchMoved(const engine::Point& point);
  TouchEnd TouchEnded(const engine::Point& point);
  bool IsDragging() const { return m_dragging; }
  // Puts the dragged cards back into the hand (sorted or not) and ends the drag.
  void CleanCatchCard(bool sort);

  // The cards a slide from the start point to the current point crossed.
  CardRows::Sprites GetSlideCard() const;

 private:
  void StartDragCard(const engine::Point& point);
  void SetCatchCardsFollow(const engine::Point& point);
  void ShadowSlide();

  engine::Node* m_view;
  Factory m_factory;
  float m_scale;
  float m_width;
  CardRows::Sprites m_hand;
  CardRows::Sprites m_dragged;
  engine::Point m_start;
  engine::Point m_current;
  bool m_dragging = false;
};
