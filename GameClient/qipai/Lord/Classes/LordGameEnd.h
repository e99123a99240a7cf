// CLordGameEnd: the modal panel shown at the end of a Dou Di Zhu hand: a win or
// lose picture, each view's score change floating up by its seat, and four
// buttons (share, back, change table, continue) reported through one callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Touch.h"

// What the table hands to the panel, by view (0 local, 1 right, 2 left). The
// nicknames are carried but not shown.
struct GameEndData {
  std::string nickNames[3];
  int32_t scores[3] = {0, 0, 0};
  float delay = 0;  // seconds before the panel's animations start
};

class CLordGameEnd : public engine::LayerColor {
 public:
  enum EventType { EVENT_CONTINUE = 0, EVENT_BACK = 1, EVENT_CHANGE_TABLE = 2, EVENT_SHARE = 3 };
  typedef std::function<void(EventType)> Callback;

  ENGINE_CREATE_FUNC(CLordGameEnd)
  bool init() override;

  // The local player won when the score change of view 0 is at least 1.
  void SetGameEnd(const GameEndData& data, const Callback& callback);
  void CreateWin(float delay);
  void CreateLose(float delay);

  void OnShareClick();
  void OnBackClick();
  void OnChangeTableClick();
  void OnContinueClick();

  // A modal panel: every touch that reaches it is claimed, also while it waits
  // hidden for its delay.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 private:
  void Raise(EventType type);
  engine::Node* CreateScoreItem(int32_t score);
  // The background growing in and the title dropping in, after the delay.
  void AddBanner(const char* background, const char* title, float delay);

  Callback m_callback;
};
