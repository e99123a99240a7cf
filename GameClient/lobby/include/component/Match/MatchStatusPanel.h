// CMatchStatusPanel: the timed-match panel every table of a match room shows:
// the time left and the rank during a match (state 1), a countdown to the next
// match while waiting (state 2), or nothing (state 0).
//
// Use (the table base):
//   CMatchStatusPanel* panel = CMatchStatusPanel::create();   // or create(res)
//   panel->setScale(screenScale);
//   panel->setRuleCallback([table](const MATCH_PROFILE& profile) { /* CMatchRulePanel */ });
//   table->addChild(panel);
// It follows MSG_MATCH_NOTIFY_RULES, _SCORE, _ROUND_BEGIN and _ROUND_END by
// itself and ticks every second. A tap opens or closes the ranking during a
// match and asks for the rules while waiting.
#pragma once

#include <functional>

#include "component/Match/MatchRecords.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "util/EventDispatcher.h"

class CMatchDetailPanel;

class CMatchStatusPanel : public engine::Layer {
 public:
  enum State { Nothing = 0, Running = 1, Waiting = 2 };

  static CMatchStatusPanel* create();
  static CMatchStatusPanel* create(const MatchResData& res);
  CMatchStatusPanel();
  ~CMatchStatusPanel() override;
  virtual bool init(const MatchResData& res);
  void setRuleCallback(const std::function<void(const MATCH_PROFILE&)>& callback) {
    m_ruleCallback = callback;
  }

  void OnMatchStateChanged(const trelon::MSG_MATCH_NOTIFY_RULES& rules);
  void OnMatchScoreChanged(const trelon::MSG_MATCH_NOTIFY_SCORE& score);
  void OnMatchRoundBegin(const trelon::MSG_MATCH_NOTIFY_ROUND_BEGIN& begin);
  void OnMatchRoundEnd(const trelon::MSG_MATCH_NOTIFY_ROUND_END& end);
  void UpdateMatchState();
  void UpdateMatchStateText();
  void ImplWithMatchStart();
  void ImplWithMatchWait();
  void OnTimerUpdate(float dt);
  void OnPumpDetailPanel();
  void OnPumpRulePanel();
  // The wait between two matches.
  float GetNextMatchWaitTm() const { return 100.0f; }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  int getState() const { return m_state; }
  engine::Sprite* getBackground() const { return m_pBg; }
  engine::LabelTTF* getStateLabel() const { return m_pLabel; }
  CMatchDetailPanel* getRanking() const { return m_pRanking; }
  const MATCH_PROFILE& getProfile() const { return m_profile; }
  float getWaitSeconds() const { return m_waitSeconds; }
  float getSecondsLeft() const { return m_secondsLeft; }

 private:
  using engine::Layer::init;
  bool isInsideBackground(engine::Touch* touch) const;

  MatchResData m_res;
  MATCH_PROFILE m_profile;
  MATCH_PERSONAL_STATE m_personal;
  std::function<void(const MATCH_PROFILE&)> m_ruleCallback;
  int m_state = Nothing;
  engine::Sprite* m_pBg = nullptr;
  engine::LabelTTF* m_pLabel = nullptr;
  CMatchDetailPanel* m_pRanking = nullptr;
  float m_waitSeconds = 0;
  float m_secondsLeft = 0;
  Kestov::WeakHost m_weakHost;
};
