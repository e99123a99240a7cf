// CMatchRulePanel: the rules of the timed match room: the match length and the
// daily periods.
//
// Use (the table base, from the status panel's rules callback or once a day):
//   if (CMatchRulePanel* rules = CMatchRulePanel::create(profile)) table->addChild(rules, 1000);
// Modal; its button, the back key and a tap outside the sheet remove it.
#pragma once

#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "component/Match/MatchRecords.h"
#include "engine/Label.h"
#include "engine/Touch.h"

class CMatchRulePanel : public KeyBackLayerT<CBaseLayer> {
 public:
  static CMatchRulePanel* create(const MATCH_PROFILE& profile);
  virtual bool init(const MATCH_PROFILE& profile);
  void OnCloseClick();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  engine::LabelTTF* getRuleLabel() const { return m_pRule; }

 private:
  using CBaseLayer::init;
  engine::LabelTTF* m_pRule = nullptr;
  float m_scale = 1;
};
