// CShouChongLayer: the first-charge offer, an animated promotion whose one pay
// button goes to the host's VIP payment. A tap that ends outside its frame
// (790 x 580 x s, centred) closes it, and so does the back key, also while
// another back-key layer is above it: the offer never outlives a back press.
// Closing calls the closed callback once.
#pragma once

#include "LobbyPanel.h"

class CShouChongLayer : public CLobbyDialog {
 public:
  ENGINE_CREATE_FUNC(CShouChongLayer)
  bool init() override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // Not only as the top back-key layer (see above).
  void keyBackClicked() override { DoClose(); }

  void OnPayClick();
  // a plus a random integer from 0 up to but not including |b - a|.
  static int RandA2B(int a, int b);

 protected:
  engine::Point ClosePoint() const override;
};
