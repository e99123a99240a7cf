// CMatchDetailPanel: the ranking of the running timed match, opened under the
// status panel by a tap; the first four rows and a rules button.
//
// Use (CMatchStatusPanel does it):
//   if (CMatchDetailPanel* rank = CMatchDetailPanel::create(state, res)) { ... addChild(rank); }
// create returns null when the ranking background cannot be loaded. While it
// lives it asks for the ranking every 20 s and shows each MSG_MATCH_RANK_REPLY.
#pragma once

#include <functional>
#include <vector>

#include "component/Match/MatchRecords.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "util/EventDispatcher.h"

class CMatchDetailItem : public engine::Sprite {
 public:
  ENGINE_CREATE_FUNC(CMatchDetailItem)
  bool init() override;
  void reset();
  void update(const MATCH_PERSONAL_STATE& state);
  engine::LabelTTF* getRank() const { return m_pRank; }
  engine::LabelTTF* getName() const { return m_pName; }
  engine::LabelTTF* getScore() const { return m_pScore; }

 private:
  using engine::Sprite::update;
  engine::LabelTTF* m_pRank = nullptr;
  engine::LabelTTF* m_pName = nullptr;
  engine::LabelTTF* m_pScore = nullptr;
};

class CMatchDetailPanel : public engine::Sprite {
 public:
  static CMatchDetailPanel* create(const MATCH_PERSONAL_STATE& state, const MatchResData& res);
  CMatchDetailPanel();
  ~CMatchDetailPanel() override;
  virtual bool init(const MATCH_PERSONAL_STATE& state, const MatchResData& res);
  void setRuleCallback(const std::function<void()>& callback) { m_ruleCallback = callback; }

  void OnMatchRankReply(const trelon::MSG_MATCH_RANK_REPLY& reply);
  void OnUpdateMineRank(const MATCH_PERSONAL_STATE& state);
  void UpdateRankSp();
  void OnUpdateRankTimer(float dt);
  void OnRuleClick();

  CMatchDetailItem* getRow(int k) const { return k >= 0 && k < 4 ? m_rows[k] : nullptr; }
  engine::LabelTTF* getHint() const { return m_pHint; }

 private:
  using engine::Sprite::init;
  CMatchDetailItem* m_rows[4] = {};
  engine::LabelTTF* m_pHint = nullptr;
  std::vector<MATCH_PERSONAL_STATE> m_ranking;
  MATCH_PERSONAL_STATE m_mine;
  std::function<void()> m_ruleCallback;
  Kestov::WeakHost m_weakHost;
};

namespace match {
// Asks the scene for the ranking.
void SendRankRequest();
}  // namespace match
