// CPressableItem: a list item of the lobby that reacts to a tap without taking
// the touch away from the scroll view it sits in.
//
// A touch that begins inside the item (0, 0 to its size, in its own space, the
// item and its ancestors visible) presses it: the picture shrinks to 0.95. A
// press is cancelled (scale 1) once the touch has moved further than the cancel
// distance from where it began along the list's axis (the player is scrolling).
// A touch that ends while pressed is a click. The item's size is its picture's,
// its anchor the centre.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class CPressableItem : public engine::LayerColor {
 public:
  enum Axis { Horizontal, Vertical };

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  bool isPressed() const { return m_bPressed; }
  engine::Sprite* getPicture() const { return m_pPicture; }

 protected:
  // Makes the picture the item's background: the item takes its size, is
  // anchored at its centre and listens to touches one at a time, unswallowed.
  bool initWithPicture(const char* file, Axis axis, float cancelDistance);
  virtual void onClick() = 0;

  engine::Sprite* m_pPicture = nullptr;
  bool m_bPressed = false;

 private:
  void cancelPress();
  Axis m_axis = Horizontal;
  float m_fCancelDistance = 20;
};
