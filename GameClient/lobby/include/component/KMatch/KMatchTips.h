// The full-window pop-ups of a running knock-out match. The table base creates
// each one at a turning point of the match, adds it at z-order 1000 and decides
// what happens on its callback:
//
//   CKMatchStart::create()                       the match begins; removes itself
//   CKMatchFinalStart::create(state)             the final begins; removes itself
//   CKMatchTipNext::create(state)                the next round; callback(pop-up)
//   CKMatchTipWin::create(state, previousRank)   a round won; callback(pop-up) after 2 s
//   CKMatchTipLose::create(state, finalRank, previousRank)
//                                                knocked out; callback(event, pop-up)
//
// The callbacks of CKMatchTipNext, CKMatchTipWin and CKMatchTipLose leave the
// pop-up in place: the table base removes it. Every pop-up but CKMatchStart is
// dimmed and swallows the touches that reach it. Each shows a stage ladder: up to
// five qualifier counts around the current round.
#pragma once

#include <functional>

#include "UI/BaseLayer.h"
#include "component/KMatch/KMatchRecords.h"
#include "engine/Layer.h"
#include "engine/Node.h"

class CButton;

// The match begins: two halves fly together over the table; touches pass.
class CKMatchStart : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CKMatchStart)
  bool init() override;
  void setCallback(const std::function<void()>& callback) { m_callback = callback; }
  void OnAniFinished();

 private:
  std::function<void()> m_callback;
};

class CKMatchFinalStart : public CBaseLayer {
 public:
  static CKMatchFinalStart* create(const KMATCH_STATE& state);
  virtual bool init(const KMATCH_STATE& state);
  void setCallback(const std::function<void()>& callback) { m_callback = callback; }
  void OnAniFinished();

 private:
  using CBaseLayer::init;
  std::function<void()> m_callback;
};

class CKMatchTipNext : public CBaseLayer {
 public:
  static CKMatchTipNext* create(const KMATCH_STATE& state);
  virtual bool init(const KMATCH_STATE& state);
  void setCallback(const std::function<void(CKMatchTipNext*)>& callback) { m_callback = callback; }
  void OnAniFinished();
  // The players who advance after the current round, as shown.
  int32_t getAdvancing() const { return m_advancing; }

 private:
  using CBaseLayer::init;
  std::function<void(CKMatchTipNext*)> m_callback;
  int32_t m_advancing = 0;
};

class CKMatchTipWin : public CBaseLayer {
 public:
  static CKMatchTipWin* create(const KMATCH_STATE& state, int32_t previousRank);
  virtual bool init(const KMATCH_STATE& state, int32_t previousRank);
  void setCallback(const std::function<void(CKMatchTipWin*)>& callback) { m_callback = callback; }
  void OnHideTimer(float dt);

 private:
  using CBaseLayer::init;
  std::function<void(CKMatchTipWin*)> m_callback;
};

class CKMatchTipLose : public CBaseLayer {
 public:
  enum Event { BackToLobby = 0, Share = 1, PlayAgain = 2, Timer = 3 };
  static CKMatchTipLose* create(const KMATCH_STATE& state, int32_t finalRank, int32_t previousRank);
  virtual bool init(const KMATCH_STATE& state, int32_t finalRank, int32_t previousRank);
  void setCallback(const std::function<void(Event, CKMatchTipLose*)>& callback) { m_callback = callback; }
  void OnHideTimer(float dt);
  // The qualifier count shown beside the rank.
  int32_t getQualifierShown() const { return m_qualifier; }

 private:
  using CBaseLayer::init;
  void send(Event event);
  std::function<void(Event, CKMatchTipLose*)> m_callback;
  int32_t m_qualifier = 0;
};

namespace kmatch {

// Modal table panels take touches at this priority, their buttons one less.
constexpr int kPopupTouchPriority = -1000;

// Dims a full-window pop-up (black at 127) at the modal touch priority.
void DimPopup(engine::LayerColor* layer);
// The previous rank rolls up and out while the new one rolls in (both anchored
// at their right middle left of the centre), as the win and lose screens show.
void AddRankRoll(engine::Node* parent, const char* atlas, int32_t previousRank, int32_t newRank);
// One of the three buttons of the end screens at (x, y), calling onClick.
CButton* AddEndButton(engine::Node* parent, const char* picture, float x, float y, int priority,
                      const std::function<void()>& onClick);

}  // namespace kmatch
