// The Dou Di Zhu button rows of the local seat: CLordCallBtn (call or grab the
// lord, or pass) and CLordPushBtn (pass, hint, play). Both stand at (w / 2, 230 s),
// scaled by s, and are made for one turn and removed by the seat.
#pragma once

#include <functional>

#include "engine/Layer.h"

class CButton;

class CLordCallBtn : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_CALL = 0, BTN_PASS = 1 };
  typedef std::function<void()> Callback;

  // Phase 1 calls the lord, any other phase grabs it.
  static CLordCallBtn* Create(int phase);
  bool initWithPhase(int phase);
  void SetCallBack(BTN_TYPE type, const Callback& callback);
  int GetPhase() const { return m_phase; }
  CButton* GetButton(BTN_TYPE type) const { return m_buttons[type]; }

 private:
  int m_phase = 0;
  CButton* m_buttons[2] = {nullptr, nullptr};
  Callback m_callbacks[2];
};

class CLordPushBtn : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_PASS = 0, BTN_TIP = 1, BTN_PUSH = 2 };
  typedef std::function<void()> Callback;

  // Null when a button's picture cannot be loaded.
  static CLordPushBtn* Create();
  bool init() override;
  void SetCallBack(BTN_TYPE type, const Callback& callback);
  // Types above 2 are ignored.
  void SetBtnEnabled(int type, bool enabled);
  CButton* GetButton(BTN_TYPE type) const { return m_buttons[type]; }

 private:
  CButton* m_buttons[3] = {nullptr, nullptr, nullptr};
  Callback m_callbacks[3];
};
