// The card sprite of the climbing games' tables (Dou Di Zhu, Tangshan): one card
// byte shown by its picture, with a sort key, a selected state that lifts the card
// and a black shadow laid over it while a slide passes across it.
//
// The lift is GetSelectYPos () = vertical scale x 150 x 0.15: the picture is 150
// high, so a selected card rises by 15 % of its shown height. The games derive
// their own card class only to name the picture of a byte (GetResId).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class CCardSprite : public engine::Sprite {
 public:
  // Initialises from the picture of `card` (image), with the shadow hidden.
  bool initWithCard(uint8_t card, const std::string& image);

  uint8_t GetCard() const { return m_card; }
  // Starts as the card byte; written by the seats' sorting.
  int GetSortKey() const { return m_sortKey; }
  void SetSortKey(int key) { m_sortKey = key; }

  bool IsSelect() const { return m_selected; }
  // Records the state and moves the card up (selected) or down by the lift;
  // false, and nothing moves, when the state is unchanged.
  bool SetIsSelect(bool selected);
  float GetSelectYPos() const;

  // (0, 0, content size): the card in its own space.
  engine::Rect rect() const;
  // Whether a window point lies on the card.
  bool IsTouchInside(const engine::Point& point) const;

  void showShadow();
  void hideShadow();
  bool isShadowShown() const;

 protected:
  uint8_t m_card = 0;
  int m_sortKey = 0;
  bool m_selected = false;
  engine::LayerColor* m_shadow = nullptr;
};
