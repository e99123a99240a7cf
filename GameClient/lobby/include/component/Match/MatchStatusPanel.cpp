/*
 * Turns match messages and a one-second timer into what the table shows. The rules, round-begin
 * and round-end handlers set the state and call UpdateMatchState, which removes the old children
 * and builds new ones from the stored counters, rank and profile. A score message stores new
 * numbers and leaves the drawing to the next tick, which rewrites the label's text in place. The
 * state changes through messages; a counter that reaches 0 does not change it.
 */
#include "component/Match/MatchStatusPanel.h"

#include <algorithm>

#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "component/Match/MatchDetailPanel.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

using engine::Point;

// An empty resource set is enough here, because init fills it through WithDefaults.
CMatchStatusPanel* CMatchStatusPanel::create() { return create(MatchResData()); }

CMatchStatusPanel* CMatchStatusPanel::create(const MatchResData& res) {
  using Init = bool (CMatchStatusPanel::*)(const MatchResData&);
  // init is overloaded with the layer's own version, so the cast picks the one that takes the
  // resources.
  return engine::createWith<CMatchStatusPanel>(static_cast<Init>(&CMatchStatusPanel::init), res);
}

CMatchStatusPanel::CMatchStatusPanel() {
  gameengine::ListenTyped<trelon::MSG_MATCH_NOTIFY_RULES>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_MATCH_NOTIFY_RULES& m) { OnMatchStateChanged(m); });
  gameengine::ListenTyped<trelon::MSG_MATCH_NOTIFY_SCORE>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_MATCH_NOTIFY_SCORE& m) { OnMatchScoreChanged(m); });
  gameengine::ListenTyped<trelon::MSG_MATCH_NOTIFY_ROUND_BEGIN>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_MATCH_NOTIFY_ROUND_BEGIN& m) { OnMatchRoundBegin(m); });
  gameengine::ListenTyped<trelon::MSG_MATCH_NOTIFY_ROUND_END>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_MATCH_NOTIFY_ROUND_END& m) { OnMatchRoundEnd(m); });
}

// The handlers capture this, so they must be detached before the panel's members go.
CMatchStatusPanel::~CMatchStatusPanel() { m_weakHost.Unlink(); }

bool CMatchStatusPanel::init(const MatchResData& res) {
  // The picture names are stored first because the panel draws nothing yet: the first picture is
  // made when a message sets a state.
  m_res = res.WithDefaults();
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  // With an empty content size, the hit test measures the background picture instead, see
  // isInsideBackground.
  setContentSize(engine::Size(0, 0));
  schedule(schedule_selector(CMatchStatusPanel::OnTimerUpdate), 1.0f);
  return true;
}

void CMatchStatusPanel::OnMatchStateChanged(const trelon::MSG_MATCH_NOTIFY_RULES& rules) {
  m_profile = match::ProfileFrom(*rules.profile);
  m_personal = match::StateFrom(*rules.state);
  const int secondsLeft = rules.state->secondsLeft;
  // Hidden is tested before the time, so a hidden match shows nothing even with seconds left.
  // Otherwise 0 or fewer seconds mean waiting, with a fresh 100-second countdown, and 1 or more
  // mean a running match.
  if (m_profile.hidden) {
    m_state = Nothing;
  } else if (secondsLeft < 1) {
    m_state = Waiting;
    m_waitSeconds = GetNextMatchWaitTm();
    m_secondsLeft = 0;
  } else {
    m_state = Running;
    m_secondsLeft = static_cast<float>(secondsLeft);
    m_waitSeconds = 0;
  }
  UpdateMatchState();
}

void CMatchStatusPanel::OnMatchRoundBegin(const trelon::MSG_MATCH_NOTIFY_ROUND_BEGIN& begin) {
  m_personal = match::StateFrom(*begin.state);
  m_state = Running;
  m_secondsLeft = static_cast<float>(begin.state->secondsLeft.Get());
  UpdateMatchState();
}

void CMatchStatusPanel::OnMatchRoundEnd(const trelon::MSG_MATCH_NOTIFY_ROUND_END&) {
  // The waiting countdown goes on from where it stands (0 once it ran out).
  m_state = Waiting;
  UpdateMatchState();
}

void CMatchStatusPanel::OnMatchScoreChanged(const trelon::MSG_MATCH_NOTIFY_SCORE& score) {
  m_personal = match::StateFrom(*score.state);
  // The server's value replaces the locally counted one, which corrects the drift of the timer.
  m_secondsLeft = static_cast<float>(score.state->secondsLeft.Get());
  // An open ranking is asked for again, since the new score may have changed it.
  if (m_pRanking) match::SendRankRequest();
}

void CMatchStatusPanel::UpdateMatchState() {
  // The label is a child of the background and goes with it, so both pointers are cleared
  // together. A stale label pointer would be written to by the next tick.
  if (m_pBg) {
    m_pBg->removeFromParentAndCleanup(true);
    m_pBg = nullptr;
    m_pLabel = nullptr;
  }
  // An open ranking is closed too, so it does not outlast the state it was opened in.
  if (m_pRanking) {
    m_pRanking->removeFromParentAndCleanup(true);
    m_pRanking = nullptr;
  }
  if (m_state == Running) {
    ImplWithMatchStart();
  } else if (m_state == Waiting) {
    ImplWithMatchWait();
  }
}

void CMatchStatusPanel::ImplWithMatchStart() {
  m_pBg = engine::Sprite::create(m_res.statusBackground);
  // Without a background there is no label either, and the timer then skips the text.
  if (!m_pBg) return;
  addChild(m_pBg);
  if (engine::Sprite* arrow = engine::Sprite::create(m_res.statusArrow)) {
    arrow->setAnchorPoint(Point(0, 0));
    m_pBg->addChild(arrow);
  }
  m_pLabel = engine::LabelTTF::create(match::RunningText(m_secondsLeft, m_personal.rank, m_profile.players),
                                      "arial", 20, engine::Size(), engine::TextHAlignment::LEFT);
  m_pLabel->setColor(engine::Color3B(231, 221, 176));
  m_pLabel->setAnchorPoint(Point(0, 0.5f));
  m_pLabel->setPosition(Point(20, 33));
  m_pBg->addChild(m_pLabel);
}

void CMatchStatusPanel::ImplWithMatchWait() {
  m_pBg = engine::Sprite::create(m_res.statusBackground);
  if (!m_pBg) return;
  addChild(m_pBg);
  m_pLabel = engine::LabelTTF::create(match::WaitingText(m_waitSeconds), "arial", 20);
  m_pLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  m_pLabel->setPosition(Point(100, 33));
  m_pBg->addChild(m_pLabel);
}

void CMatchStatusPanel::OnTimerUpdate(float dt) {
  // Both counters run in each state and stop at 0: with 0.4 s left, a tick of 1 s gives 0, not
  // -0.6.
  m_waitSeconds = std::max(0.0f, m_waitSeconds - dt);
  m_secondsLeft = std::max(0.0f, m_secondsLeft - dt);
  UpdateMatchStateText();
}

void CMatchStatusPanel::UpdateMatchStateText() {
  if (!m_pLabel) return;
  if (m_state == Running) {
    m_pLabel->setString(match::RunningText(m_secondsLeft, m_personal.rank, m_profile.players));
  } else if (m_state == Waiting) {
    m_pLabel->setString(match::WaitingText(m_waitSeconds));
  }
}

void CMatchStatusPanel::OnPumpDetailPanel() {
  // A second tap closes the ranking and sends no request.
  if (m_pRanking) {
    m_pRanking->removeFromParentAndCleanup(true);
    m_pRanking = nullptr;
    return;
  }
  // The request goes out before the ranking is built, which starts from the last known personal
  // state.
  match::SendRankRequest();
  CMatchDetailPanel* ranking = CMatchDetailPanel::create(m_personal, m_res);
  if (!ranking) {
    engine::log("CMatchStatusPanel: the ranking could not be built");
    return;
  }
  m_pRanking = ranking;
  // Anchored at its top centre, the ranking hangs down from 25 below the panel's origin.
  m_pRanking->setAnchorPoint(Point(0.5f, 1));
  m_pRanking->setPosition(Point(0, -25));
  m_pRanking->setRuleCallback([this] { OnPumpRulePanel(); });
  addChild(m_pRanking);
}

void CMatchStatusPanel::OnPumpRulePanel() {
  if (m_ruleCallback) m_ruleCallback(m_profile);
}

bool CMatchStatusPanel::isInsideBackground(engine::Touch* touch) const {
  if (!m_pBg) return false;
  const Point p = convertTouchToNodeSpace(touch);
  const engine::Size& size = m_pBg->getContentSize();
  // The area is centred on the panel's origin: a picture of 200 by 60 covers x from -100 to 100
  // and y from -30 to 30.
  return engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height).containsPoint(p);
}

bool CMatchStatusPanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  return isVisibleInHierarchy() && isInsideBackground(touch);
}

void CMatchStatusPanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // The position is tested again on release, so sliding off the panel cancels the tap.
  if (!isInsideBackground(touch)) return;
  if (m_state == Running) {
    OnPumpDetailPanel();
  } else if (m_state == Waiting) {
    OnPumpRulePanel();
  }
}
