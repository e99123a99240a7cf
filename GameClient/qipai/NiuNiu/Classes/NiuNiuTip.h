// The NiuNiu phase banner: a picture of what the table waits for and a two-digit
// countdown. The countdown is one value shared by all tips (m_leastTime): a tip that
// does not set it continues the previous tip's count, and it outlives the tips.
//
//   type 0 rob the banker      countdown 8           digits at +68
//   type 1 wait for the bids   unchanged             +136
//   type 2 place a bet         10                    +120
//   type 3 wait for the bets   10 with the flag, else unchanged   +136
//   type 4 choose the niu      10                    +68
//
// Every frame a positive countdown falls by the frame time, stopping at 0; the label
// shows its whole seconds ("%02d") whenever they change, and "00" until the first
// change.
#pragma once

#include "engine/Label.h"
#include "engine/Layer.h"

class CNiuNiuTip : public engine::Layer {
 public:
  enum NN_TIP_TYPE {
    NN_TIP_QIANG = 0,
    NN_TIP_QIANG_WAIT = 1,
    NN_TIP_DOWNCHIP = 2,
    NN_TIP_DOWNCHIP_WAIT = 3,
    NN_TIP_SELNIU = 4,
  };

  // Null when the type is not 0..4.
  static CNiuNiuTip* create(int type, bool flag);

  static float m_leastTime;

  bool initWithType(int type, bool flag);
  void update(float dt) override;

  NN_TIP_TYPE GetTipType() const { return m_type; }
  engine::LabelAtlas* GetDigits() const { return m_pDigits; }

 private:
  engine::LabelAtlas* m_pDigits = nullptr;
  NN_TIP_TYPE m_type = NN_TIP_QIANG;
  int m_nShownSeconds = 0;
};
