// CKMatchRulePanel: the table's rules panel of the running knock-out match: the
// match name, the prize table, the advancement condition of the current round,
// the match system and the current stage, as they were when it opened.
//
// Use (the table base, on a tap of CKMatchStatusPanel):
//   if (CKMatchRulePanel* panel = CKMatchRulePanel::create(rule, state))
//     table->addChild(panel, 1000);
// Modal; its close button and the back key remove it.
#pragma once

#include "UI/BaseLayer.h"
#include "UI/util/KeyBackLayer.h"
#include "component/KMatch/KMatchRecords.h"
#include "engine/extensions.h"

class CKMatchRulePanel : public KeyBackLayerT<CBaseLayer> {
 public:
  static CKMatchRulePanel* create(const KMATCH_RULE& rule, const KMATCH_STATE& state);
  virtual bool init(const KMATCH_RULE& rule, const KMATCH_STATE& state);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch*, engine::Event*) override {}

  // The content node of the scroll view, the four blocks stacked in it.
  engine::Node* getContent() const { return m_pContent; }
  engine::ScrollView* getScrollView() const { return m_pScroll; }

  // Each block returns its height; its labels sit above bottom.
  float CreateAward(engine::Node* parent, float bottom, const KMATCH_RULE& rule);
  float CreateJinjiTiaoJian(engine::Node* parent, float bottom, const KMATCH_STATE& state);
  float CreateSaizhi(engine::Node* parent, float bottom, const KMATCH_STATE& state);
  float CreateJieDuan(engine::Node* parent, float bottom, const KMATCH_STATE& state);

 private:
  using CBaseLayer::init;
  engine::Node* m_pContent = nullptr;
  engine::ScrollView* m_pScroll = nullptr;
};
