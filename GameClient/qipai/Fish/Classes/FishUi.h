// What the game's widgets share: the table's stretched size from the layout
// traits, pictures taken from the game's frame sheets, and buttons that shrink
// to 0.9 while pressed.
#pragma once

#include "GameEngine/LayoutTraits.h"
#include "UI/Button.h"
#include "engine/Sprite.h"
#include "util/SingletonObject.h"

namespace Fish {

inline const LayoutTraits& Layout() { return Kestov::SingletonObjectT<LayoutTraits>::instance(); }

inline engine::Sprite* FrameSprite(const char* frame) {
  return engine::Sprite::createWithSpriteFrameName(frame);
}

inline CButton* FrameButton(const char* frame) {
  CButton* button = CButton::createWithSpriteFrameName(frame);
  button->m_nPressStyle = 2;
  return button;
}

}  // namespace Fish
