// CBaseLayer: the full-window layer under every modal panel. While it and all
// its ancestors are visible it claims every touch inside the window, so that
// nothing of lower priority reacts; hidden (or under a hidden parent) it lets
// every touch pass.
#pragma once

#include "engine/Layer.h"
#include "engine/Touch.h"

class CBaseLayer : public engine::LayerColor {
 public:
  ENGINE_CREATE_FUNC(CBaseLayer)

  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
};
