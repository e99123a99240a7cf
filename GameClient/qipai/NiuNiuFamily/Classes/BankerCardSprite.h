// The card sprite of NiuNiu and TRSX: shows one card byte, turns over once, can be
// picked (raised in NiuNiu, left in place in TRSX) and flies from the deal pile to
// its place in the hand layer. Each game derives its own class with its style: the
// picture of a face-down card and whether a picked card rises.
//
// Layout: the card's content size is its picture's, anchor (0.5, 0.5) kept in
// position computations, the picture at the centre.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "engine/extensions.h"

namespace nnfamily {

struct CardStyle {
  const char* backImage;  // the picture of byte 0 (and of a byte that is no card)
  bool raiseOnSelect;     // a picked card moves up by GetSelectYPos
};

class CBankerCard : public engine::Layer {
 public:
  // REQUIRES: style outlives the card (the games pass static styles).
  CBankerCard(uint8_t card, const CardStyle& style);

  // Places the picture of the creation byte; the flag is kept.
  virtual bool Init(bool flag);

  // The card turns over to `card`: the picture turns away in 0.3 s and hides, then
  // the new face shows and turns in over 0.3 s.
  void ShowCard(uint8_t card);
  // false (nothing happens) when the card already is in that state.
  bool SetIsSelect(bool on, bool flag);
  bool IsSelected() const { return m_bSelected; }
  float GetSelectYPos() const;
  // A point in window coordinates lies on the card.
  bool IsTouchInside(const engine::Point& point) const;
  engine::Rect rect() const;
  // Waits `delay`, joins `layer` (ReaddCard), then moves to `target` and scales to
  // `scale` together over 0.15 s. The layer is not owned: the table keeps it.
  void Move(const engine::Point& target, float scale, float delay, engine::Layer* layer);
  // A Move still under way ends at once: the card joins its layer at the target and
  // scale. Nothing happens when no Move is under way.
  void Land();
  bool IsMoving() const { return m_bMoving; }
  // Leaves its parent without stopping its actions and joins the home layer at z 0.
  void ReaddCard();

  std::string GetResId(uint8_t card) const;

  uint8_t GetCard() const { return m_cCard; }
  int GetSortKey() const { return m_nSortKey; }
  void SetSortKey(int key) { m_nSortKey = key; }
  bool GetFlag() const { return m_bFlag; }
  engine::Sprite* GetPicture() const { return m_pPicture; }
  engine::Sprite* GetFace() const { return m_pFace; }
  engine::Layer* GetHomeLayer() const { return m_pHomeLayer; }

  const char* typeName() const override { return "BankerCard"; }

 protected:
  uint8_t m_cCard;
  int m_nSortKey;
  bool m_bSelected = false;
  bool m_bFlag = false;
  engine::Layer* m_pHomeLayer = nullptr;
  bool m_bMoving = false;
  engine::Point m_moveTarget;
  float m_moveScale = 1;
  engine::Sprite* m_pPicture = nullptr;
  engine::Sprite* m_pFace = nullptr;
  const CardStyle& m_style;
};

// The games' `CreateCard`: builds the card of a byte and runs Init, null on failure.
template <class Card>
Card* CreateBankerCard(uint8_t card, bool flag) {
  Card* created = new Card(card);
  if (created->Init(flag)) {
    created->autorelease();
    return created;
  }
  delete created;
  return nullptr;
}

}  // namespace nnfamily
