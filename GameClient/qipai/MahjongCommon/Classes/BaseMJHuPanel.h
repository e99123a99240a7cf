// BaseMJHuPanel: the waiting-tiles panel: the tiles a hand waits on after one
// discard, each with its fan value (the rule set's unit word, "番" by default;
// an empty word hides it) and the number still unseen. Modal, it takes every
// touch and reports a touch ending outside its frame; otherwise it takes only
// touches on its frame and its close button hides it. Hint lists shorter than
// the tile string read 0.
#pragma once

#include <functional>
#include <string>

#include "BaseMJCard.h"
#include "MJLayout.h"
#include "MJRecords.h"
#include "MJCreate.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "engine/extensions.h"

class CSprite9;

class BaseMJHuPanel : public engine::Layer {
 public:
  using TingParam = MJTingParam;

  using engine::Layer::init;
  virtual bool init(const TingParam& param, bool modal);
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  virtual BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) = 0;
  virtual std::string GetFanName() const { return "番"; }
  // The scale of the waiting tiles.
  virtual float GetTileScale() const { return 0.8f; }

  void SetCallback(const std::function<void()>& callback) { callback_ = callback; }
  void OnLeftArrow();
  void OnRightArrow();

  bool IsModal() const { return modal_; }
  const TingParam& GetParam() const { return param_; }
  CSprite9* GetFrame() const { return frame_; }
  engine::ScrollView* GetScrollView() const { return scroll_; }
  const MJCore::HuPanelGeometry& GetGeometry() const { return geometry_; }

 protected:
  bool InsideFrame(engine::Touch* touch) const;

  std::function<void()> callback_;
  bool modal_ = false;
  CSprite9* frame_ = nullptr;
  CSprite9* inner_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  TingParam param_;
  MJCore::HuPanelGeometry geometry_{};
};
