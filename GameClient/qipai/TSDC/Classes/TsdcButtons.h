// The Tangshan button rows of the local seat, each at (w / 2, 230 s), scaled by s,
// made for one declaring step or turn and removed by the seat:
//   CTsdcCallBtn  declare with the stage's picture, or decline (stages 1..5);
//   CTsdcChuaiBtn the kick answers: play on / decline, kick / follow, surrender;
//   CTsdcPushBtn  pass, hint, play.
// A button calls the callback of its type with the row, whose tag is its stage
// (the seat reads the stage from it).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Layer.h"

class CButton;

namespace TSDC {

class CTsdcCallBtn : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_CALL = 0, BTN_PASS = 1 };
  typedef std::function<void(CTsdcCallBtn*)> Callback;

  // The declare button is disabled when enabled is false. Null when a picture is
  // missing or the stage has no declare picture.
  static CTsdcCallBtn* Create(int stage, bool enabled);
  bool initWithStage(int stage, bool enabled);
  void SetCallBack(BTN_TYPE type, const Callback& callback);
  void OnCall();
  void OnCancel();
  int GetStage() const { return m_stage; }
  CButton* GetButton(BTN_TYPE type) const { return m_buttons[type]; }

 private:
  bool m_enabled = false;
  uint8_t m_stage = 0;
  CButton* m_buttons[2] = {nullptr, nullptr};
  std::function<void()> m_clicks[2];
  Callback m_callbacks[2];
};

class CTsdcChuaiBtn : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_PING = 0, BTN_CHUAI = 1, BTN_TOU = 2 };
  typedef std::function<void(CTsdcChuaiBtn*)> Callback;

  // count 3: all three buttons; 2: no second button. Null when a picture is missing.
  static CTsdcChuaiBtn* Create(int stage, bool flag, int count);
  bool initWithStage(int stage, bool flag, int count);
  void SetCallBack(BTN_TYPE type, const Callback& callback);
  // Types above 2 are ignored.
  void SetBtnEnabled(int type, bool enabled);
  void OnPingClick();
  void OnChuaiClick();
  void OnTouClick();
  int GetStage() const { return m_stage; }
  int GetCount() const { return m_count; }
  // Null for the second button of a row of two.
  CButton* GetButton(BTN_TYPE type) const { return m_buttons[type]; }

 private:
  void Raise(BTN_TYPE type);

  CButton* m_buttons[3] = {nullptr, nullptr, nullptr};
  bool m_flag = false;
  uint8_t m_stage = 0;
  int m_count = 3;
  std::function<void()> m_clicks[3];
  Callback m_callbacks[3];
};

class CTsdcPushBtn : public engine::Layer {
 public:
  enum BTN_TYPE { BTN_PASS = 0, BTN_TIP = 1, BTN_PUSH = 2 };
  typedef std::function<void(CTsdcPushBtn*)> Callback;

  // Null when a picture is missing.
  static CTsdcPushBtn* Create();
  bool init() override;
  void SetCallBack(BTN_TYPE type, const Callback& callback);
  // Types above 2 are ignored.
  void SetBtnEnabled(int type, bool enabled);
  void OnPassClick();
  void OnTipClick();
  void OnPushClick();
  CButton* GetButton(BTN_TYPE type) const { return m_buttons[type]; }

 private:
  void Raise(BTN_TYPE type);

  CButton* m_buttons[3] = {nullptr, nullptr, nullptr};
  std::function<void()> m_clicks[3];
  Callback m_callbacks[3];
};

}  // namespace TSDC
