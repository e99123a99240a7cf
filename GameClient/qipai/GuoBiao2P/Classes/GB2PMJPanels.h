// The two-player game's own panels: the fan badge of a player who doubled and
// the hand's mission.
#pragma once

#include <cstdint>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace GB2PMJ {

// The fan count of a player who doubled: number and fan word centred on the
// badge; a later value replaces both.
class GB2PMJFanPanel : public engine::Sprite {
 public:
  static GB2PMJFanPanel* create();
  bool init() override;
  void SetValue(int fans);
  engine::LabelAtlas* GetNumber() const { return number_; }
  engine::Sprite* GetFanWord() const { return word_; }

 private:
  engine::Sprite* bg_ = nullptr;
  engine::LabelAtlas* number_ = nullptr;
  engine::Sprite* word_ = nullptr;
};

// The hand's mission: the tile, the multiple and the operation's image; null
// from create for an operation other than 1 chi, 8 peng, 16 gang, 256 ting.
class GB2PMJMissionPanel : public engine::Sprite {
 public:
  static GB2PMJMissionPanel* create(int op, uint8_t card, int multiple);
  bool init(int op, uint8_t card, int multiple);
  // A stamp (shrinking from 3x in 0.5 s unless `atOnce`) and an arrow
  // pointing at the seat that met the mission, added for each time it is met.
  void SetComplete(bool byLocal, bool atOnce);
  // The latest stamp and arrow.
  engine::Sprite* GetStamp() const { return stamp_; }
  engine::Sprite* GetArrow() const { return arrow_; }
  engine::LabelAtlas* GetMultiple() const { return multiple_; }

 private:
  engine::Sprite* stamp_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  engine::LabelAtlas* multiple_ = nullptr;
};

}  // namespace GB2PMJ
