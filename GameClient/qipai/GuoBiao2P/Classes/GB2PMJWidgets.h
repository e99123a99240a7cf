// The two-player game's widgets: its tile (yellow backs, the opponent's
// tiles drawn as the top seat's "p2"), its meld view (a plain sprite the
// core's bar and seats show through their meld factory), its background (the
// felt, the timer plate, two lights and the wall counter), the operation bar,
// the ting panel, the banner and the win-or-double panel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "BaseMJBK.h"
#include "BaseMJBtn.h"
#include "BaseMJCard.h"
#include "BaseMJEffect.h"
#include "MJCreate.h"
#include "MJRecords.h"
#include "MJRuleWidgets.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class CButton;

namespace GB2PMJ {

// One tile; seat view 0 is the local seat, any other the opponent's (the
// top seat's images, its face turned round).
class GB2PMJCard : public MJStyledCard<4> {
 public:
  using MJStyledCard<4>::MJStyledCard;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<GB2PMJCard>(card, seat, type);
  }
  bool init() override;
  // At the centre on the local seat, 18 above it on the opponent's.
  float GetLastSignLift() const override { return seat_ == 0 ? 0.f : 18.f; }
};

// One meld: its tiles side by side from (0, 0), 70 apart to the right on the
// local seat and 37 to the left on the opponent's, a gang's fourth tile on
// the second. Null from create for an operation that is no meld.
class GB2PMJOPCard : public engine::Sprite {
 public:
  static GB2PMJOPCard* create(int seat, uint8_t card, int op);
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
  bool init(int seat, uint8_t card, int op);
  const std::vector<BaseMJCard*>& GetCards() const { return cards_; }
  int GetOp() const { return op_; }

 private:
  int seat_ = -1;
  uint8_t card_ = 0;
  int op_ = 0;
  std::vector<BaseMJCard*> cards_;
};

// The table background: felt, logo, timer plate, base gold, countdown, the
// two seats' lights; the wall counter during a hand (the base's).
class GB2PMJBK : public BaseMJBK {
 public:
  ENGINE_CREATE_FUNC(GB2PMJBK)
  bool init() override;

  BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) override {
    return GB2PMJCard::create(card, seat, type);
  }
  const char* ResTableBK() const override { return "game/gb2pmj/bk/tableBK.png"; }
  const char* ResTableLogo() const override { return "game/gb2pmj/bk/table_logo.png"; }
  const char* ResTableTimerBK() const override { return "game/gb2pmj/bk/timerBK.png"; }
  // No corners, chairs or side lights: two seats.
  const char* ResTableTopLeft() const override { return nullptr; }
  const char* ResTableTopRight() const override { return nullptr; }
  const char* ResTableBaseGold() const override { return "game/gb2pmj/bk/baseGoldRes.png"; }
  const char* ResTableTimerRes() const override { return "game/gb2pmj/bk/timerRes.png"; }
  const char* ResLight0() const override { return "game/gb2pmj/bk/light_0.png"; }
  const char* ResLight1() const override { return "game/gb2pmj/bk/light_1.png"; }
  const char* ResLight2() const override { return nullptr; }
  const char* ResLight3() const override { return nullptr; }
  const char* ResChair0() const override { return nullptr; }
  const char* ResChair1() const override { return nullptr; }
  const char* ResChair2() const override { return nullptr; }
  const char* ResChair3() const override { return nullptr; }
  int BaseGoldItemWidth() const override { return 13; }
  int BaseGoldItemHeight() const override { return 20; }
  engine::Point PosBaseGold() const override;
  // No chair markers to turn.
  void SetDirect(int) override {}
};

class GB2PMJBtn : public MJRuleBtn {
 public:
  GB2PMJBtn();
  static GB2PMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<GB2PMJBtn>(offers); }
};

class GB2PMJHuPanel : public MJRuleHuPanel {
 public:
  GB2PMJHuPanel();
  static GB2PMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<GB2PMJHuPanel>(param, modal);
  }
};

class GB2PMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static GB2PMJEffect* create(int type) { return MJConstructCreate<GB2PMJEffect>(type); }
};

// The win-or-double offer: the gold the win is worth, and for the local
// player's own offer the question with the fans and the double and win
// buttons (double disabled when not allowed); the opponent's offer is only
// watched. The choice callback takes true for the win, false for the double.
class GB2PMJGuoHuPanel : public engine::Layer {
 public:
  static GB2PMJGuoHuPanel* create(bool own, int gold, int fans, bool noDouble);
  bool init(bool own, int gold, int fans, bool noDouble);
  void SetCallback(const std::function<void(bool)>& callback) { callback_ = callback; }
  void OnHuClicked() {
    if (callback_) callback_(true);
  }
  void OnJiaBeiClicked() {
    if (callback_) callback_(false);
  }

  bool IsOwn() const { return own_; }
  engine::Sprite* GetBackground() const { return bg_; }
  engine::LabelAtlas* GetGoldLabel() const { return gold_; }
  engine::LabelTTF* GetQuestion() const { return question_; }
  CButton* GetHuButton() const { return hu_; }
  CButton* GetJiaBeiButton() const { return jiaBei_; }

 private:
  bool own_ = false;
  std::function<void(bool)> callback_;
  engine::Sprite* bg_ = nullptr;
  engine::LabelAtlas* gold_ = nullptr;
  engine::LabelTTF* question_ = nullptr;
  CButton* hu_ = nullptr;
  CButton* jiaBei_ = nullptr;
};

}  // namespace GB2PMJ
