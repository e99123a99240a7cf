// CGameRulePanel: the modal, scrollable rules sheet behind every game's rules
// button. It claims every touch while shown; the close button and the back
// key remove it. A tap outside the sheet does nothing.
#pragma once

#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "engine/extensions.h"

class CGameRulePanel : public KeyBackLayerT<CBaseLayer> {
 public:
  // Null when either text is null.
  static CGameRulePanel* create(const char* title, const char* text);

  using CBaseLayer::init;
  virtual bool init(const char* title, const char* text);
  virtual void OnCloseClick();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::ScrollView* GetScrollView() const { return m_pScrollView; }

 private:
  engine::ScrollView* m_pScrollView = nullptr;
};
