// BaseMJBK: the table background of a mahjong rule set: felt, logo, corners,
// the centre plate with the turn countdown, the four seat lights, the four
// chair markers, the base gold and, during a game, the wall tile with its
// counter and the wild-tile plate. A rule set supplies the images and its
// tile factory; it may turn the chair markers its own way (SetDirect).
//
// The countdown runs on the engine's per-frame tick: StartTimer(10.5) shows
// "10" until half a second has passed, then "09" ... "00", and stops there.
#pragma once

#include <cstdint>

#include "BaseMJCard.h"
#include "MJLayout.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class BaseMJBK : public engine::Layer {
 public:
  void update(float dt) override;
  bool init() override;

  virtual BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) = 0;
  virtual const char* ResTableBK() const = 0;
  virtual const char* ResTableLogo() const = 0;
  virtual const char* ResTableSide() const { return nullptr; }
  virtual const char* ResTableTimerBK() const = 0;
  virtual const char* ResTableTopLeft() const = 0;
  virtual const char* ResTableTopRight() const = 0;
  virtual const char* ResTableBaseGold() const = 0;
  virtual const char* ResTableTimerRes() const = 0;
  virtual const char* ResLight0() const = 0;
  virtual const char* ResLight1() const = 0;
  virtual const char* ResLight2() const = 0;
  virtual const char* ResLight3() const = 0;
  virtual const char* ResChair0() const = 0;
  virtual const char* ResChair1() const = 0;
  virtual const char* ResChair2() const = 0;
  virtual const char* ResChair3() const = 0;
  virtual const char* ResLaiZiBG() const { return nullptr; }
  // The wall counter's digits (16 x 19 from '0').
  virtual const char* ResRemainNum() const { return "game/common/mahjong/MJCard/remainCardNum.png"; }
  virtual int BaseGoldItemWidth() const = 0;
  virtual int BaseGoldItemHeight() const = 0;
  virtual engine::Point PosBaseGold() const = 0;

  virtual void SetBaseGold(int gold);
  // Chair (v + d) mod 4 at view position v.
  virtual void SetDirect(int d);
  // Shows the light of that view; any value outside 0..3 hides all.
  virtual void SetCurPlayer(int view);
  virtual void StartTimer(float seconds);
  virtual void OnStartGame(int remain, uint8_t wild);
  virtual void UpdateRemainCard(int remain);
  virtual void OnGameEnd();

  static int CalcChairId(int a, int b) { return MJCore::CalcChairId(a, b); }

  engine::LabelAtlas* GetTimerLabel() const { return timer_; }
  engine::LabelAtlas* GetBaseGoldLabel() const { return baseGold_; }
  engine::LabelAtlas* GetRemainLabel() const { return remainLabel_; }
  engine::Sprite* GetLight(int view) const { return view >= 0 && view < 4 ? lights_[view] : nullptr; }
  engine::Sprite* GetChair(int chair) const { return chair >= 0 && chair < 4 ? chairs_[chair] : nullptr; }
  engine::Node* GetWallCard() const { return wallCard_; }
  engine::Sprite* GetLaiZiPlate() const { return laiZiPlate_; }
  BaseMJCard* GetLaiZiCard() const { return laiZiCard_; }
  float GetRemainTime() const { return remainTime_; }

 protected:
  // The tiled felt over the whole window and the logo at its centre.
  void AddFeltAndLogo();
  // The ring of chair markers around the timer plate.
  engine::Point RingPoint(int i) const;

  engine::LabelAtlas* baseGold_ = nullptr;
  engine::LabelAtlas* timer_ = nullptr;
  engine::Sprite* lights_[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::Sprite* chairs_[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::Node* wallCard_ = nullptr;
  engine::LabelAtlas* remainLabel_ = nullptr;
  engine::Sprite* laiZiPlate_ = nullptr;
  BaseMJCard* laiZiCard_ = nullptr;
  float remainTime_ = 0;
};
