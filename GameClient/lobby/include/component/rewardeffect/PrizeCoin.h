// CPrizeCoin: the full-window reward pop-up raised when the server drops a reward
// on the player (MSG_LOBBY_DROP_COIN_NOTIFY): a rain of gold coins or the coupon
// animation under a congratulation text; it removes itself after 3.2 s and blocks
// the screen under it until then.
//
// Use (the lobby and the tables):
//   if (CPrizeCoin* prize = CPrizeCoin::create(type, amount, nullptr))
//     engine::Director::getInstance()->getRunningScene()->addChild(prize, 1000);
// Types: 1 gold, 100 coupons (amount in hundredths), 101 red packets, 102 VIP
// days. A non-empty text replaces the type's own.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

class CPrizeCoin : public engine::LayerColor {
 public:
  static CPrizeCoin* create(int type, int amount, const char* text);
  virtual bool init(int type, int amount, const char* text);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

  void createGoldAni();
  void createLanheTicketAni();
  // The type's own congratulation text.
  static std::string DefaultText(int type, int amount);
  engine::LabelTTF* getText() const { return m_pText; }

 private:
  using engine::LayerColor::init;
  engine::LabelTTF* m_pText = nullptr;
};
